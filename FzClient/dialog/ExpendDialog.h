#pragma once
#include "FzClient/mainFrame/IExpendDialog.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;

// Which button of the expansion dialog.
enum e_expend_button_btn_type {
    EXPEND_BTN_QVB = 1,
    EXPEND_BTN_GOLD = 2,
    EXPEND_BTN_CLOSE = 3,
};

// The ranch expansion dialog (view id 15): the prices of the next step in gold
// and in the premium currency, a button for each and a close button. It stays
// open after a step so that the next one can be bought; the expand reply closes
// it at the maximum. Made modal by the expand command. Under the game lock.
class ExpendDialog : public CFrame, public IExpendDialog {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 240;
    static constexpr int kQvBId = 1501;
    static constexpr int kGoldId = 1502;
    static constexpr int kCloseId = 1503;
    static constexpr int kGoldTexture = 8147;
    static constexpr int kQvBTexture = 8148;
    static constexpr int kCloseTexture = 8135;
    enum e_text {
        TEXT_TITLE = 41070,
        TEXT_NEED = 53010,  // %d gold, %d premium
        TEXT_TOP_UP_TITLE = 53324,
        TEXT_QVB_SHORT = 32881,
        TEXT_GOLD_SHORT = 32882,
        TEXT_NO_PAYMENT = 53443,
    };

    ExpendDialog();

    void onCreate() override;
    // Builds the views afresh.
    void createExpendDialog();

    void updataNeed() override;
    void processClose() override;
    void processQvBExpend();
    void processGoldExpend();

    CTextView* getNeedText() const { return m_pNeed; }

private:
    CStatic* m_pTitle = nullptr;
    CTextView* m_pNeed;
};

// A button of the expansion dialog, by kind.
class ExpendListener : public CUIMouseListener {
public:
    ExpendListener(ExpendDialog* dialog, e_expend_button_btn_type kind) : m_pDialog(dialog), m_eKind(kind) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    ExpendDialog* m_pDialog;  // owns the button that owns this listener
    e_expend_button_btn_type m_eKind;
};

} // namespace GEngine
