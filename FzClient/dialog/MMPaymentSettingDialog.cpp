/*
 * Asks the player to switch payment on, and on OK marks it as on in the data pool before sending
 * the request. The parts are made in the constructor but join the panel only in onCreate, so the
 * destructor hands them all to deleteLooseParts. Showing fills in the texts first, and both
 * buttons end in hiding the dialog, not destroying it.
 */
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
constexpr int kTextWidth = 260;
constexpr int kTextHeight = 80;
constexpr int kTextTop = 10;
constexpr int kButtonSide = 40;
constexpr int kButtonTop = 8;

} // namespace

MMPaymentSettingDialog::MMPaymentSettingDialog()
    : m_pTitle(makeTitle(kTitleWidth, kTitleHeight)), m_pText(makeBody(kTextWidth, kTextHeight)),
      m_pOk(makeButton(ID_OK, kOk, kPressed)), m_pCancel(makeButton(ID_CANCEL, kCancel, kPressed)) {}

MMPaymentSettingDialog::~MMPaymentSettingDialog() { deleteLooseParts(m_pTitle, m_pText, m_pOk, m_pCancel); }

void MMPaymentSettingDialog::onCreate() {
    makePanel(this, kWidth, kHeight);
    // From the top of the 180 high panel: the title takes 0 to 32, the text 42 to 122 (10 below
    // it), the buttons 130 to 162 (8 below that). A taller text pushes the buttons down, as they
    // hang on it.
    placeTitledPair(this, m_pTitle, m_pText, kTextTop, m_pOk, m_pCancel, kButtonSide, kButtonTop);
}

int MMPaymentSettingDialog::onEvent(int type, CView* sender, int, int) {
    return clickPair(type, sender, m_pOk, m_pCancel, [this] { processSetPayState(); }, [this] { hidenDialog(); });
}

void MMPaymentSettingDialog::showDialog() {
    updataDialog();
    setVisible(true);
    bringToTop();
}

// The texts are looked up at each showing, not kept from construction.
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
