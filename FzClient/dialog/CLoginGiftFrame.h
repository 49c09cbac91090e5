#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CFrameCurGift;
class CFrameGifts;

// The consecutive-login gift after login: a panel that slides up over the screen
// (on its first showing) with the six days of the series, which of them the
// player signed in on, today's day and today's gift. The server grants the gift;
// this only shows it. Made once by the registry (view id 32), hidden. Frame
// thread and reply handling, game lock.
class CLoginGiftFrame : public CFrame {
public:
    static constexpr int kPanelWidth = 480;
    static constexpr int kPanelHeight = 320;
    static constexpr int kRowTop = 55;
    enum { ID_HOLDER = 1, ID_PANEL = 2, ID_GIFTS = 3, ID_CUR_GIFT = 4, ID_CLOSE = 5 };
    enum { TEX_PANEL = 2100037, TEX_CLOSE = 8085, TEX_CLOSE_PRESSED = 8161 };
    enum e_state { STATE_SLIDING = 1, STATE_SHOWN = 2 };

    CLoginGiftFrame();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;
    void onDraw(float dt, void* data) override;
    void requestLayout(bool withBrothers) override;

    // Refreshes from the data pool, shows the panel and holds the touches.
    void showLoginGiftFrame();
    void hideLoginGiftFrame();
    void updateLoginGift();
    void addTimeElapse(float ms);

    int getState() const { return m_nState; }
    float getAnimTime() const { return m_fAnimTime; }
    CView* getPanel() const { return m_pPanel; }
    CFrameGifts* getGifts() const { return m_pGifts; }
    CFrameCurGift* getCurGift() const { return m_pCurGift; }
    CButton* getCloseBtn() const { return m_pClose; }

private:
    // One step of the slide-in.
    void prepare();

    CView* m_pHolder = nullptr;
    CView* m_pPanel = nullptr;
    CFrameGifts* m_pGifts = nullptr;
    CFrameCurGift* m_pCurGift = nullptr;
    CButton* m_pClose = nullptr;
    int m_nState = STATE_SLIDING;
    float m_fAnimTime = 0.0f;
};

} // namespace GEngine
