#include "tools/devserver/lib/InfoActs.h"

#include "tools/devserver/lib/ActTurn.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchWorld.h"

namespace devserver {
namespace {

const int kActSetPhoto = 3003;

// The client reads the new avatar from the result's LScene element: only the
// photo goes back, in place of the whole section.
Reply setPhoto(ActTurn& t) {
    TiXmlElement* lscene = t.own("LScene");
    if (t.has("PhotoID")) {
        RanchWorld::setNumber(lscene, "uPhotoID", t.param("PhotoID", 0));
        t.ownChanged("LScene");
    }
    t.ownSection("LScene", "<LScene>" + element("uPhotoID", RanchWorld::number(lscene, "uPhotoID", 0)) + "</LScene>");
    return t.answer();
}

} // namespace

void installInfoActs(DevServer& server, const std::shared_ptr<RanchWorld>& world) {
    ActTurn::install(server, world, kActSetPhoto, setPhoto);
}

} // namespace devserver
