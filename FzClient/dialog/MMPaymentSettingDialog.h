#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;

// The payment switch (view id 44): after login on the payment channel with its
// payment state 1, asks to switch payment on. OK sets the state to 2 at once and
// tells the server; a later reply's pay-channel state replaces it. Made once,
// hidden between showings. Under the game lock.
class MMPaymentSettingDialog : public CFrame {
public:
    static constexpr int kViewId = 44;
    // The view ids of its buttons.
    enum : int { ID_OK = 301, ID_CANCEL = 302 };
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 180;
    enum : int { TEXT_TITLE = 53127, TEXT_BODY = 53418 };
    static constexpr int kPaymentOn = 2;

    MMPaymentSettingDialog();
    ~MMPaymentSettingDialog() override;

    void onCreate() override;
    int onEvent(int type, CView* sender, int x, int y) override;

    void showDialog();
    void updataDialog();
    void hidenDialog();
    void processSetPayState();

    CButton* getOkButton() const { return m_pOk; }
    CButton* getCancelButton() const { return m_pCancel; }

private:
    CTextView* m_pTitle;
    CTextView* m_pText;
    CButton* m_pOk;
    CButton* m_pCancel;
};

} // namespace GEngine
