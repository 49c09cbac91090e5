#pragma once
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;
class ClickTalBar;

// The sell-all-products dialog (view id 27): the player ticks one or both product
// classes and sells everything of them the store holds in one request; the gold
// and experience earned show as a reward animation over the store. Made once,
// modal while shown; every showing ticks class 1 only. Under the game lock.
class CSaleProoductDialog : public CFrame {
public:
    static constexpr int kViewId = 27;
    // The view ids of its buttons.
    enum : int { ID_OK = 301, ID_CANCEL = 302, ID_BAR = 303 };
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 200;
    enum : int {
        TEXT_TITLE = 53156,
        TEXT_BODY = 53157,
        TEXT_NOTHING_TICKED = 53158,
        TEXT_NOTHING_HELD = 33011,
        TEXT_REWARD_PREFIX = 53098,
    };
    static constexpr int kRewardAnimation = 5800;
    static constexpr int kRewardMs = 3000;

    CSaleProoductDialog();
    ~CSaleProoductDialog() override;

    void onCreate() override;
    int onEvent(int type, CView* sender, int x, int y) override;

    void showDialog();
    void hidenDialog();
    void processOK();
    void processCancel();

    ClickTalBar* getBar() const { return m_pBar; }
    CButton* getOkButton() const { return m_pOk; }
    CButton* getCancelButton() const { return m_pCancel; }

private:
    CTextView* m_pTitle;
    CTextView* m_pText;
    ClickTalBar* m_pBar;
    CButton* m_pOk;
    CButton* m_pCancel;
};

// The sale's reply: the dialog goes; over a shown store the reward plays.
class CSaleProductDelegate : public GoodsActionDelegate {
public:
    void didSaleAllObj(unsigned int gold, unsigned int exp) override;
};

} // namespace GEngine
