/*
 * Hands the section elements of a reply to the parsers that store them, RanchInfoRequest for the
 * ranch sections and CommonReply for the tasks, with CDataPool as the shared store.
 * prepareFullLoad comes before the sections, because it clears the mask to which
 * visitedDynamicChange adds its bit. Apart from that bit and its result, nothing is reported back
 * to the caller.
 */
#include "FzClient/protocol/ActSections.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/CommonReply.h"
#include "FzClient/protocol/RanchInfoRequest.h"

#include <tinyxml.h>

namespace GEngine {
namespace {

// Every inventory and shop kind: a reply's sections are parsed whole.
constexpr auto kAllPackKinds = static_cast<e_package_act>(0x1F);
constexpr auto kAllShopKinds = static_cast<e_shop_act>(0x1F);

} // namespace

void ActSections::prepareFullLoad(e_whose_ranch whose, uint32_t farmId, int& visitedMask) {
    visitedMask = 0;
    RanchInfoRequest::enterRanch(*CDataPool::getInsance(), whose, farmId);
}

void ActSections::readPageUrls(const TiXmlElement* result) {
    RanchInfoRequest::parsePageUrls(*CDataPool::getInsance(), result);
}

void ActSections::animals(TiXmlElement* anml, uint32_t farmId, e_whose_ranch whose) {
    if (!anml) return;
    // The mode the parse returns steers the scene update, so the parse must come first, and both
    // must be given the same ranch.
    const int mode = RanchInfoRequest::parseAnimalInfo(anml, farmId, whose);
    RanchInfoRequest::updateAnimalInfo(CDataPool::getInsance()->getAnimalData(whose), mode);
}

void ActSections::lastingScene(TiXmlElement* lscene, uint32_t farmId, e_whose_ranch whose) {
    if (!lscene) return;
    RanchInfoRequest::parseConstSceneInfo(lscene, farmId, whose);
    RanchInfoRequest::parseUserInfo(lscene, farmId, whose);
}

void ActSections::volatileScene(TiXmlElement* vscene, uint32_t farmId, e_whose_ranch whose) {
    RanchInfoRequest::parseVolatileSceneInfo(vscene, farmId, whose);
}

void ActSections::pack(TiXmlElement* pack) { RanchInfoRequest::parsePackage(pack, kAllPackKinds); }

void ActSections::shop(TiXmlElement* mkt) { RanchInfoRequest::parseShop(mkt, kAllShopKinds); }

void ActSections::privateMessages(TiXmlElement* prv, e_whose_ranch whose) {
    RanchInfoRequest::parseLeaveMess(prv, whose);
}

// The list is filed under the own ranch whichever ranch is on show, which is why the method takes
// no whose.
void ActSections::friends(TiXmlElement* fri) { RanchInfoRequest::parseFri(fri, WHOSE_OWN_RANCH); }

void ActSections::systemMessages(TiXmlElement* sys) { RanchInfoRequest::parseSysMess(sys); }

void ActSections::speakerMessages(TiXmlElement* brd) { RanchInfoRequest::parseSpeaker(brd); }

void ActSections::newsMessages(TiXmlElement* news) { RanchInfoRequest::parseNews(news); }

void ActSections::tasks(TiXmlElement* task) { CommonReply::parseTaskInfo(task, *CDataPool::getInsance()); }

bool ActSections::visitedDynamicChange(const TiXmlElement* result, int& visitedMask) {
    if (!result || !result->FirstChildElement("fSttDynMsg")) return false;
    // Added with OR so that bits already marked survive: 0x05 becomes 0x45.
    visitedMask |= STT_BIT_DYNMSG;
    CDataPool::getInsance()->m_messData.setFridDynChange(1);
    return true;
}

} // namespace GEngine
