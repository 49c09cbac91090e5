/*
 * Sells the held products of the ticked classes in one request. The constructor makes the parts,
 * onCreate lays them out, and showDialog resets the tick bar and opens the box modal. OK turns the
 * ticks into a class mask and sends it; the dialog then stays open until the reply reaches
 * CSaleProductDelegate, which closes it and plays the reward if the store is visible.
 */
#include "FzClient/dialog/CSaleProoductDialog.h"

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/ClickTalBar.h"
#include "FzClient/dialog/NoticeViews.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

using namespace noticeviews;

constexpr int kTitleWidth = 120;
constexpr int kTitleHeight = 32;
constexpr int kTextWidth = 240;
constexpr int kTextHeight = 45;
// The body hangs from the panel's top, not from the title: with its height of 45 it covers 60 to
// 105, and the bar starts 5 below that, at 110.
constexpr int kTextTop = 60;
constexpr int kSaleTextStyle = 10;
constexpr int kBarTop = 5;
constexpr int kButtonSide = 40;

} // namespace

CSaleProoductDialog::CSaleProoductDialog()
    : m_pTitle(makeTitle(kTitleWidth, kTitleHeight)), m_pText(makeBody(kTextWidth, kTextHeight, kSaleTextStyle)),
      m_pBar(new ClickTalBar()),
      m_pOk(makeButton(ID_OK, kOk, kPressed)), m_pCancel(makeButton(ID_CANCEL, kCancel, kPressed)) {
    m_pBar->setId(ID_BAR);
}

CSaleProoductDialog::~CSaleProoductDialog() { deleteLooseParts(m_pTitle, m_pText, m_pBar, m_pOk, m_pCancel); }

void CSaleProoductDialog::onCreate() {
    makePanel(this, kWidth, kHeight);
    place(this, m_pTitle, {RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL});
    m_pTitle->setText(getErrStr(TEXT_TITLE));
    place(this, m_pText, {RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, nullptr, 0, 0, kTextTop});
    m_pText->setText(getErrStr(TEXT_BODY));
    place(this, m_pBar, {RULE_CENTER_HORIZONTAL, m_pText, RULE_BELOW, 0, kBarTop}, true);
    placeButtonPair(this, m_pBar, m_pOk, m_pCancel, kButtonSide, 0);
}

int CSaleProoductDialog::onEvent(int type, CView* sender, int, int) {
    return clickPair(type, sender, m_pOk, m_pCancel, [this] { processOK(); }, [this] { processCancel(); });
}

void CSaleProoductDialog::showDialog() {
    // Reset before every showing, so ticks from an earlier one do not carry over into the next
    // sale.
    m_pBar->uiReset();
    m_pBar->updataClickItem();
    setModal(true);
    setVisible(true);
    bringToTop();
}

void CSaleProoductDialog::hidenDialog() {
    setModal(false);
    setVisible(false);
}

void CSaleProoductDialog::processCancel() {
    if (auto* dialog = findDialog<CSaleProoductDialog>(kViewId)) dialog->hidenDialog();
}

void CSaleProoductDialog::processOK() {
    GENGINE_ASSERT_GAME_LOCK();
    const int mask = m_pBar->getMask();
    if (mask == 0) {
        showErrCode(TEXT_NOTHING_TICKED);
        return;
    }
    // Keeps only the classes that are both ticked and held. Ticks of 3 with 2 held send 2; ticks
    // of 1 with 2 held give 0, which ends in the message below with the dialog still open.
    const int sold = mask & CDataPool::getInsance()->m_packageInfo.haveProduct();
    if (sold == 0) {
        showErrCode(TEXT_NOTHING_HELD);
        return;
    }
    auto* request = new GoodsActionRequest();
    request->setDelegate(new CSaleProductDelegate());
    request->startSaleAllObj(static_cast<unsigned>(sold));
}

void CSaleProductDelegate::didSaleAllObj(unsigned int gold, unsigned int exp) {
    GENGINE_ASSERT_GAME_LOCK();
    hideWaiting();
    // Found by view id, as the delegate keeps no dialog pointer. It closes before the store test,
    // so it goes even when no reward is played.
    if (auto* dialog = findDialog<CSaleProoductDialog>(CSaleProoductDialog::kViewId)) dialog->hidenDialog();
    CView* store = findInContent(NavigateAction::VIEW_ID_STORE);
    if (!store || !store->isVisible()) return;
    std::string text;
    // Experience goes before gold here, while showAnimation below takes gold first; all are ints,
    // so a swap would compile unnoticed.
    makeDscpStr(text, static_cast<int>(exp), static_cast<int>(gold), 0,
                getErrStr(CSaleProoductDialog::TEXT_REWARD_PREFIX).c_str(), nullptr);
    if (CAnimatePool* animations = CAnimatePool::getInstance())
        animations->showAnimation(CSaleProoductDialog::kRewardAnimation, static_cast<int>(gold), static_cast<int>(exp), -1,
                                  text, CSaleProoductDialog::kRewardMs);
}

} // namespace GEngine
