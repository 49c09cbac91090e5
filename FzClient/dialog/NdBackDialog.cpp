/*
 * Offers three ways out of the leave-game question and passes the choice on through the static
 * ExitCode::s_RetCode. The dialog starts nothing itself: a click hides it and, for switch or
 * login, leaves a code behind for other code to read. The parts are made in the constructor and
 * placed in onCreate, while the texts are set at each showing.
 */
#include "FzClient/dialog/NdBackDialog.h"

#include "FzClient/ExitCode.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/NoticeViews.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

using namespace noticeviews;

constexpr int kTitleWidth = 320;
constexpr int kTitleHeight = 20;
constexpr int kTitleTop = 10;
constexpr int kBackTitleStyle = 40;
constexpr int kTextWidth = 240;
constexpr int kTextHeight = 90;
constexpr int kTextTop = 5;
constexpr int kBottom = 10;
constexpr int kSide = 32;

} // namespace

NdBackDialog::NdBackDialog()
    : m_pTitle(makeText(kTitleWidth, kTitleHeight, kNoStyle, kBackTitleStyle, kNoStyle, 1)),
      m_pText(makeText(kTextWidth, kTextHeight, kNoStyle, kTextStyle, kNoStyle)), m_pSwitch(makeButton(ID_SWITCH, TEX_SWITCH, kPressed)),
      m_pLogin(makeButton(ID_LOGIN, TEX_LOGIN, kPressed)), m_pStay(makeButton(ID_STAY, kCancel, kPressed)) {}

NdBackDialog::~NdBackDialog() { deleteLooseParts(m_pTitle, m_pText, m_pSwitch, m_pLogin, m_pStay); }

void NdBackDialog::onCreate() {
    makePanel(this, kWidth, kHeight);
    place(this, m_pTitle, {RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, nullptr, 0, 0, kTitleTop});
    place(this, m_pText, {RULE_CENTER_HORIZONTAL, m_pTitle, RULE_BELOW, 0, kTextTop});
    // The three buttons share the bottom edge, 10 above it. With the default width of 64 in a
    // panel of 300 they take 32 to 96, 118 to 182 and 204 to 268, which leaves gaps of 22; wider
    // buttons soon touch.
    place(this, m_pSwitch, {RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, nullptr, 0, kSide, 0, 0, kBottom}, true);
    place(this, m_pLogin, {RULE_PARENT_BOTTOM | RULE_CENTER_HORIZONTAL, nullptr, 0, 0, 0, 0, kBottom}, true);
    place(this, m_pStay, {RULE_PARENT_BOTTOM | RULE_PARENT_RIGHT, nullptr, 0, 0, 0, kSide, kBottom}, true);
}

int NdBackDialog::onEvent(int type, CView* sender, int, int) {
    if (type != UI_EVENT_CLICK || !sender) return 0;
    // Buttons are told apart by pointer, not by view id. Staying leaves s_RetCode as it was, so
    // only the other two branches may write it.
    if (sender == m_pStay) {
        hidenDialog();
    } else if (sender == m_pSwitch) {
        hidenDialog();
        ExitCode::s_RetCode = CODE_SWITCH;
    } else if (sender == m_pLogin) {
        hidenDialog();
        ExitCode::s_RetCode = CODE_LOGIN;
    }
    return 0;
}

void NdBackDialog::showDialg() {
    updateDialog();
    setVisible(true);
    bringToTop();
}

void NdBackDialog::updateDialog() {
    m_pTitle->setText(getErrStr(TEXT_TITLE));
    m_pText->setText(getErrStr(TEXT_BODY));
}

void NdBackDialog::hidenDialog() { setVisible(false); }

} // namespace GEngine
