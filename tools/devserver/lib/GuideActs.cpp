#include "tools/devserver/lib/GuideActs.h"

#include "tools/devserver/lib/ActTurn.h"

namespace devserver {

namespace {

constexpr int kFinishGuide = 1086;

Reply finishGuide(ActTurn& t) {
    t.result("<Visit><Lead>1</Lead></Visit>");
    return t.answer();
}

} // namespace

void installGuideActs(DevServer& server, std::shared_ptr<RanchWorld> world) {
    ActTurn::install(server, world, kFinishGuide, finishGuide);
}

} // namespace devserver
