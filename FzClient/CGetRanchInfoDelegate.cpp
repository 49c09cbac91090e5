/*
 * Decides what the screen does when ranch data has arrived, choosing one of two paths by a flag
 * that must be set before the request starts. The welcome path may open the login gift and the
 * payment dialog; the other switches screens and restarts the camera, but only for a full load.
 */
#include "FzClient/CGetRanchInfoDelegate.h"

#include "FzClient/CCamera.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

CGetRanchInfoDelegate::CGetRanchInfoDelegate(bool unused) : m_bUnused(unused) {}

void CGetRanchInfoDelegate::toWelcomeFrame() {
    m_bUnused = false;
    m_bWelcome = true;
}

void CGetRanchInfoDelegate::didRecevieFinish(RanchUpdateMode mode, e_whose_ranch whose) {
    if (m_bWelcome)
        welcomeStep();
    else
        mainFrameStep(mode, whose);
}

void CGetRanchInfoDelegate::welcomeStep() {
    CDataPool* pool = CDataPool::getInsance();
    if (pool->m_bLoginGift) {
        NavigateAction::showLoginGiftFrame();
        // Cleared after showing, so a later reply does not open the gift again.
        pool->m_bLoginGift = false;
    }
    if (pool->m_nChannel == kPaymentChannel && pool->m_nPayChannelOpen == kPayChannelOpen)
        NavigateAction::showMMPaymentSettingDialog();
}

void CGetRanchInfoDelegate::mainFrameStep(RanchUpdateMode mode, e_whose_ranch whose) {
    if (mode == RANCH_UPDATE_FULL) {
        QvFrame* main = NavigateAction::switchMainFrame(whose);
        // From the welcome screen this replaces it; from screens opened over the
        // main screen it closes all of them, however many.
        if (main && NavigateAction::topQvFrame() != main) NavigateAction::popToFrame(main);
        // The own ranch starts high and sinks; a visited one starts at a random side.
        if (CCamera* camera = CCamera::peekInstance())
            camera->InitCameral(whose == WHOSE_FRIEND_RANCH ? kCameraVisitedRanch : kCameraOwnRanch);
        if (CDataPool::getInsance()->isGuideRunning() && whose == WHOSE_OWN_RANCH) NavigateAction::showNewGuide();
    }
    // Reached for partial loads too, which change nothing else here.
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
}

} // namespace GEngine
