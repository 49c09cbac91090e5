#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;

// The leave-game dialog of the store platform (view id 43): back to the login
// screen, back with a switch of the platform account, or stay. Made once, hidden
// between showings. Under the game lock.
class NdBackDialog : public CFrame {
public:
    static constexpr int kViewId = 43;
    // The view ids of its buttons.
    enum : int { ID_SWITCH = 301, ID_LOGIN = 302, ID_STAY = 303 };
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 180;
    enum : int { TEXT_TITLE = 53324, TEXT_BODY = 51054 };
    enum : int { TEX_SWITCH = 2100089, TEX_LOGIN = 2100088 };
    // The shell's return codes: leave for the login screen, and also switch the
    // platform account.
    enum : int { CODE_LOGIN = 1, CODE_SWITCH = 20 };

    NdBackDialog();
    ~NdBackDialog() override;

    void onCreate() override;
    int onEvent(int type, CView* sender, int x, int y) override;

    void showDialg();
    void updateDialog();
    void hidenDialog();

    CButton* getSwitchButton() const { return m_pSwitch; }
    CButton* getLoginButton() const { return m_pLogin; }
    CButton* getStayButton() const { return m_pStay; }

private:
    CTextView* m_pTitle;
    CTextView* m_pText;
    CButton* m_pSwitch;
    CButton* m_pLogin;
    CButton* m_pStay;
};

} // namespace GEngine
