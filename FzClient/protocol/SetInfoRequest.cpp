/*
 * Sends a new avatar choice and applies the scene section that comes back. startSetPhoto fills in
 * the parameters and stamps before it starts the request; didParseXml then hands the section to
 * the ranch service and afterwards tells the delegate, which the request owns.
 */
#include "FzClient/protocol/SetInfoRequest.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/DataState.h"
#include "FzClient/protocol/IRanchInfoService.h"
#include "FzClient/protocol/OwnedDelegate.h"
#include "FzClient/protocol/SetInfoDelegate.h"
#include "FzCore/base/CAutoLock.h"

#include <tinyxml.h>

namespace GEngine {
namespace {
const e_act_code kActSetPhoto = static_cast<e_act_code>(3003);

int stampOrOne(int stamp) { return stamp == DataState::kUnknown ? 1 : stamp; }
} // namespace

SetInfoRequest::SetInfoRequest(e_whose_ranch whose, unsigned int farmId)
    : IRanchRequest(false), m_eWhose(whose), m_nFarmId(farmId) {
    autoWait(true);
}

SetInfoRequest::~SetInfoRequest() { delete m_pDelegate; }

void SetInfoRequest::setDelegate(SetInfoDelegate* delegate) {
    replaceOwnedDelegate(m_pDelegate, delegate);
}

void SetInfoRequest::commentParamSet(unsigned int photoId, unsigned int objId) {
    // kUnset skips a value: startSetPhoto passes it as objId, so no ObjID is set there.
    if (photoId != kUnset) {
        m_nPhotoId = photoId;
        setParam("PhotoID", static_cast<int>(photoId));
    }
    if (objId != kUnset) {
        m_nObjId = objId;
        setParam("ObjID", static_cast<int>(objId));
    }
}

void SetInfoRequest::commentStateSet(bool anml, bool pack, bool lscene, bool vscene) {
    CDataPool* pool = CDataPool::getInsance();
    // Held across all the reads, so the stamps sent together are read under one lock.
    CAutoLock lock(&CDataPool::s_critSec);
    const DataState& own = pool->getDataState(WHOSE_OWN_RANCH);
    if (anml) setParam("SttAnml", stampOrOne(own.getStt(STT_ANML)));
    if (pack) setParam("SttPack", stampOrOne(own.getStt(STT_PACK)));
    // As stored: an unknown stamp goes out as 4294967295.
    if (vscene) setParam("SttVScene", static_cast<unsigned int>(own.getStt(STT_VSCENE)));
    if (lscene) setParam("SttLScene", static_cast<unsigned int>(own.getStt(STT_LSCENE)));
}

void SetInfoRequest::startSetPhoto(unsigned int photoId) {
    commentParamSet(photoId, kUnset);
    // The third flag is lscene, so SttLScene is the one stamp added.
    commentStateSet(false, false, true, false);
    setActionCode(kActSetPhoto);
    startRequest();
}

void SetInfoRequest::didParseXml(TiXmlElement* result, e_act_code, unsigned int, std::string&) {
    GENGINE_ASSERT_GAME_LOCK();
    // A null result or one without LScene skips the update, but the delegate is still told.
    if (const TiXmlElement* lscene = result ? result->FirstChildElement("LScene") : nullptr) {
        CDataPool* pool = CDataPool::getInsance();
        // The record updated is the logged-in user's, whatever m_eWhose says.
        if (IRanchInfoService* service = getRanchInfoService()) service->parseUserInfo(lscene, pool->getLoginUserId());
    }
    if (m_pDelegate) m_pDelegate->didSetPhotoObj();
}

} // namespace GEngine
