/*
 * Passes ranch-information calls from other request families on to RanchInfoRequest's static
 * functions. install registers one object as both the pull service and the reply-section reader,
 * and uninstall clears both pointers again. Apart from working out whose record a user id means,
 * the methods add no logic of their own.
 */
#include "FzClient/CRanchInfoService.h"

#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/RanchInfoRequest.h"

namespace GEngine {

namespace {
CRanchInfoService s_service;
} // namespace

// Both seams point at the same file-level object, so nothing is allocated here and uninstall has
// nothing to delete.
void CRanchInfoService::install() {
    setRanchInfoService(&s_service);
    setReplySections(&s_service);
}

void CRanchInfoService::uninstall() {
    setRanchInfoService(nullptr);
    setReplySections(nullptr);
}

void CRanchInfoService::pullChangedSections(uint32_t farmId, e_whose_ranch whose, unsigned int sections) {
    GENGINE_ASSERT_GAME_LOCK();
    RanchInfoRequest::startChangeRequest(farmId, whose, sections, new CGetRanchInfoDelegate(false));
}

void CRanchInfoService::parseUserInfo(const TiXmlElement* lscene, uint32_t uid) {
    // The record of that user: the player's own, else the visited ranch's.
    const e_whose_ranch whose =
        uid == CDataPool::getInsance()->getLoginUserId() ? WHOSE_OWN_RANCH : WHOSE_FRIEND_RANCH;
    RanchInfoRequest::parseUserInfo(lscene, uid, whose);
}

// Two passes over the same element, the scene values and then the user record. whose comes from
// the caller here and is not worked out from uid.
void CRanchInfoService::parseLScene(const TiXmlElement* lscene, e_whose_ranch whose, uint32_t uid) {
    GENGINE_ASSERT_GAME_LOCK();
    RanchInfoRequest::parseConstSceneInfo(lscene, uid, whose);
    RanchInfoRequest::parseUserInfo(lscene, uid, whose);
}

void CRanchInfoService::parsePack(const TiXmlElement* pack) {
    GENGINE_ASSERT_GAME_LOCK();
    // Every kind the section holds is read.
    RanchInfoRequest::parsePackage(pack, static_cast<e_package_act>(0));
}

void CRanchInfoService::parseBrd(const TiXmlElement* brd) {
    GENGINE_ASSERT_GAME_LOCK();
    RanchInfoRequest::parseSpeaker(brd);
}

} // namespace GEngine
