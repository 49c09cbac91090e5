#include "FzClient/dialog/MMPaymentSettingDialog.h"

#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/NoticeViews.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

using namespace noticeviews;

constexpr int kTitleWidth = 140;
constexpr int kTitleHeight = 32;
constexpr int kTitleFontStyle = 4;
constexpr int kTitleStyle = 41;
constexpr int kTextWidth = 260;
constexpr int kTextHeight = 80;
constexpr int kTextTop = 10;
constexpr int kTextStyle = 42;
constexpr int kFontSize = 10;
constexpr int kButtonSide = 40;
constexpr int kButtonTop = 8;

} // namespace

MMPaymentSettingDialog::MMPaymentSettingDialog()
    : m_pTitle(makeText(kTitleWidth, kTitleHeight, kTitleFontStyle, kTitleStyle, kNoStyle, 1)),
      m_pText(makeText(kTextWidth, kTextHeight, kNoStyle, kTextStyle, kFontSize)), m_pOk(makeButton(ID_OK, kOk, kPressed)),
      m_pCancel(makeButton(ID_CANCEL, kCancel, kPressed)) {}

MMPaymentSettingDialog::~MMPaymentSettingDialog() { deleteLooseParts(m_pTitle, m_pText, m_pOk, m_pCancel); }

void MMPaymentSettingDialog::onCreate() {
    makePanel(this, kWidth, kHeight);
    place(this, m_pTitle, {RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL});
    place(this, m_pText, {RULE_CENTER_HORIZONTAL, m_pTitle, RULE_BELOW, 0, kTextTop});
    placeButtonPair(this, m_pText, m_pOk, m_pCancel, kButtonSide, kButtonTop);
}

int MMPaymentSettingDialog::onEvent(int type, CView* sender, int, int) {
    if (type != UI_EVENT_CLICK || !sender) return 0;
    if (sender == m_pOk)
        processSetPayState();
    else if (sender == m_pCancel)
        hidenDialog();
    return 0;
}

void MMPaymentSettingDialog::showDialog() {
    updataDialog();
    setVisible(true);
    bringToTop();
}

void MMPaymentSettingDialog::updataDialog() {
    m_pText->setText(getErrStr(TEXT_BODY));
    m_pTitle->setText(getErrStr(TEXT_TITLE));
}

void MMPaymentSettingDialog::hidenDialog() { setVisible(false); }

void MMPaymentSettingDialog::processSetPayState() {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    // Switched at once; the server's answer is not awaited (the request has no
    // delegate), and a later reply's pay-channel state takes over.
    pool->m_nPayChannelOpen = kPaymentOn;
    auto* request = new RanchActRequest(WHOSE_OWN_RANCH, pool->getLoginUserId());
    request->openPayment();
    hidenDialog();
}

} // namespace GEngine
