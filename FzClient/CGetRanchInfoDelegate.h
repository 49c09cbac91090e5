#pragma once
#include "FzClient/protocol/RanchInfoDelegate.h"

namespace GEngine {

// The end of a ranch load. For the first request after login (toWelcomeFrame)
// it shows the login extras on the welcome screen; for every other load it
// brings the main screen onto the loaded ranch after a full load, and always
// hides the waiting view. On the HTTP worker, under the game lock.
class CGetRanchInfoDelegate : public RanchInfoDelegate {
public:
    // Channel and pay-channel state that offer the payment setting dialog.
    static constexpr int kPaymentChannel = 11900;
    static constexpr int kPayChannelOpen = 1;
    // Camera starts for the own ranch and a visited one.
    static constexpr int kCameraOwnRanch = 1;
    static constexpr int kCameraVisitedRanch = 2;

    // Every caller passes false; nothing reads it.
    explicit CGetRanchInfoDelegate(bool unused);

    // The first request's delegate: the welcome step instead of the main-screen
    // step.
    void toWelcomeFrame();
    bool isToWelcomeFrame() const { return m_bWelcome; }

    void didReceiveLScene(RanchUpdateMode, e_whose_ranch, tag_scene_info&, tag_user_info&) override {}
    void didRecevieFinish(RanchUpdateMode mode, e_whose_ranch whose) override;

private:
    void welcomeStep();
    void mainFrameStep(RanchUpdateMode mode, e_whose_ranch whose);

    bool m_bUnused;
    bool m_bWelcome = false;
};

} // namespace GEngine
