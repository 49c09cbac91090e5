/*
 * Filters a photo change before it costs a request, and gives the request a delegate of its own
 * when the caller brings none, so that the form is refreshed on the reply.
 */
#include "FzClient/messFrame/InfoSetAction.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/protocol/SetInfoDelegate.h"
#include "FzClient/protocol/SetInfoRequest.h"

using namespace GEngine;

namespace {

// The photo was set: a toast, and the form shows it.
class InfoSetActDelegate : public SetInfoDelegate {
public:
    void didSetPhotoObj() override {
        GENGINE_ASSERT_GAME_LOCK();
        showErrCode(InfoSetAction::kDoneText);
        if (auto* centre = dynamic_cast<CMessFrame*>(MainFrameHelper::contentChild(NavigateAction::VIEW_ID_MESS)))
            centre->updataFormInfo();
    }
};

} // namespace

bool InfoSetAction::SetPhoto(uint32_t photoId, SetInfoDelegate* delegate) {
    GENGINE_ASSERT_GAME_LOCK();
    // The no-photo id is let through to this branch without a toast, even if the user record holds
    // the same value.
    if (photoId == kNoPhoto || photoId == CDataPool::getInsance()->m_myUserInfo.uPhotoID) {
        if (photoId != kNoPhoto) showErrCode(kSamePhotoText);
        // The delegate is owned from the call on, so a caller must not use it after false;
        // deleting null does nothing.
        delete delegate;
        return false;
    }
    auto* request = new SetInfoRequest(m_eWhose, m_nUid);
    request->setDelegate(delegate ? delegate : new InfoSetActDelegate());
    request->startSetPhoto(photoId);
    return true;
}
