#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;

// The VIP dialog (view id 34): the player's VIP state and a link that opens the
// shop at the VIP item. Made once, hidden between showings. Under the game lock.
class CVipDialog : public CFrame {
public:
    static constexpr int kViewId = 34;
    // The view ids of its buttons.
    enum : int { ID_BUY = 301, ID_CLOSE = 302 };
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;
    enum : int {
        TEXT_TITLE = 53391,
        TEXT_BODY = 53248,
        TEXT_VIP = 53249,
        TEXT_NO_VIP = 53250,
        TEXT_BUY = 53251,
    };
    // The shop tab and item the link opens.
    static constexpr int kShopTab = 16;
    static constexpr unsigned kVipItem = 13602;
    static constexpr int kLinkColour = 6303920;

    CVipDialog();
    ~CVipDialog() override;

    void onCreate() override;
    int onEvent(int type, CView* sender, int x, int y) override;

    void showDialog();
    void updateDialog();
    void hideDialog();
    void processBuy();

    CTextView* getVipLine() const { return m_pVip; }
    CTextView* getBuyLink() const { return m_pBuy; }
    CButton* getCloseButton() const { return m_pClose; }

private:
    CTextView* m_pTitle;
    CTextView* m_pText;
    CTextView* m_pVip;
    CTextView* m_pBuy;
    CButton* m_pClose;
};

} // namespace GEngine
