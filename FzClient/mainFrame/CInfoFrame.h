#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CMainFrame;

// The main screen's info panel: the info button (which blinks while something
// waits to be looked at), the friends, store and shop buttons.
class CInfoFrame : public CFrame {
public:
    static constexpr int kBackground = 8014;
    static constexpr int kInfoBtnId = 301;
    static constexpr int kFriendBtnId = 302;
    static constexpr int kStoreBtnId = 303;
    static constexpr int kShopBtnId = 304;
    static constexpr int kInfoBlink = 8163;
    static constexpr float kBlinkMs = 750.0f;

    CInfoFrame();

    // Clicks of the four buttons.
    int onEvent(int msg, CView* src, int a, int b) override;

    void processInfoBtn();
    void processFriendBtn();
    void processStoreBtn();
    void processShopBtn();

    CButton* getInfoBtn() const { return m_pButtons[0]; }
    CButton* getButton(int i) const { return i >= 0 && i < 4 ? m_pButtons[i] : nullptr; }

private:
    CMainFrame* mainFrame() const;

    CButton* m_pButtons[4];
};

} // namespace GEngine
