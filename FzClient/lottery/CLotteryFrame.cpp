/*
 * Builds the lottery screen and passes calls between the wheel panel, the prize list, the message
 * box and the server's replies. init makes the children once; frameWillShow resets the wheel and
 * the lit rows, then has both panels refilled. A confirmed payment comes in through spin and goes
 * on to the wheel panel; the reply returns through lotteryBegun or lotteryFailed, which hand the
 * wheel its prize or the failure. Whether the wheel turns is asked of the panel and not kept here.
 */
#include "FzClient/lottery/CLotteryFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/lottery/CGoodsView.h"
#include "FzClient/lottery/CLotteryDelegate.h"
#include "FzClient/lottery/CLotteryDiskFrame.h"
#include "FzClient/lottery/CLotteryListener.h"
#include "FzClient/lottery/CLotteryPrizeList.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CClickBinding.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

CLotteryFrame::CLotteryFrame() : QvMidFrame(kBackground, -1) {}

void CLotteryFrame::init() {
    QvMidFrame::init();
    CView* panel = getPanel();
    // Without a panel nothing is built and a later call can try again; once m_pDisk is set, a
    // repeated init leaves the existing children alone.
    if (!panel || m_pDisk) return;

    m_pDisk = new CLotteryDiskFrame();
    m_pDisk->setScreen(this);
    if (CUIRelativeLayoutParams* lp = m_pDisk->getLayoutParams()) {
        lp->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, panel);
        lp->m_leftMargin = 20;
    }
    panel->addChild(m_pDisk, 0, 0, true);

    CView* top = new CView();
    top->setSize(240, 80);
    top->setTextureId(kTopImage, std::string());
    top->setAlpha(1.0f);
    if (CUIRelativeLayoutParams* lp = top->getLayoutParams()) lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, panel);
    panel->addChild(top, 0, 0, true);

    m_pPrizeList = new CLotteryPrizeList(160, 220);
    if (CUIRelativeLayoutParams* lp = m_pPrizeList->getLayoutParams()) {
        lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_TOP, panel);
        lp->m_topMargin = 30;
        lp->m_rightMargin = 40;
    }
    panel->addChild(m_pPrizeList, 0, 0, true);

    // The layout rules name other views: both buttons hang below the prize list and the refresh
    // button sits left of this one, so the order of creation is list, rules, refresh.
    m_pRules = makeCommButton(kRulesButtonId, kRulesTexture, kRulesPressed, PRESSED_INSTEAD);
    m_pRules->setSize(80, 32);
    if (CUIRelativeLayoutParams* lp = m_pRules->getLayoutParams()) {
        lp->addRule(RULE_PARENT_RIGHT, panel);
        lp->addRule(RULE_BELOW, m_pPrizeList);
        lp->m_rightMargin = 10;
        lp->m_topMargin = 10;
    }
    // The navigation gives no rules dialog today; one given would be shown.
    bindClick(m_pRules, [](const CUIMouseEvent&) {
        if (CFrame* rules = NavigateAction::createLotteryDeclareDialog()) rules->setVisible(true);
    });
    panel->addChild(m_pRules, 0, 0, true);

    m_pRefresh = makeCommButton(kRefreshButtonId, kRefreshTexture, kRefreshPressed, PRESSED_INSTEAD);
    m_pRefresh->setSize(80, 32);
    if (CUIRelativeLayoutParams* lp = m_pRefresh->getLayoutParams()) {
        lp->addRule(RULE_LEFT_OF, m_pRules);
        lp->addRule(RULE_BELOW, m_pPrizeList);
        lp->m_rightMargin = 30;
        lp->m_topMargin = 10;
    }
    bindClick(m_pRefresh, [this](const CUIMouseEvent&) { processRefurbish(); });
    panel->addChild(m_pRefresh, 0, 0, true);
}

void CLotteryFrame::show() { NavigateAction::pushQvFrame(this, true); }

void CLotteryFrame::frameWillShow() {
    GENGINE_ASSERT_GAME_LOCK();
    if (CUIManager* ui = CUIManager::getInstance())
        if (CView* content = ui->getContentView())
            if (auto* main = dynamic_cast<CMainFrame*>(content->getChildViewById(NavigateAction::VIEW_ID_MAIN)))
                main->setLotteryReady(true);
    // The main frame has been told that the lottery is ready even if init built no children.
    if (!m_pDisk) return;
    m_pDisk->getTurnPlate()->setRotation(0.0f);
    m_pPrizeList->clearWinState();
    updateFrame();
}

void CLotteryFrame::updateFrame() {
    // m_pDisk stands for the prize list and the refresh button too, since init sets all three in
    // one run.
    if (!m_pDisk) return;
    m_pPrizeList->updateList();
    m_pDisk->updateDisk();
    // This changes the picture only. The button still takes touches, so processRefurbish has to
    // refuse the tap itself while the wheel turns.
    m_pRefresh->setTextureId(m_pDisk->isRotate() ? kRefreshPressed : kRefreshTexture, std::string());
}

// Sends no request yet: it shows a message box with the pool's nGold in the text, and the
// KIND_REFRESH listener leads back to refreshPrizes, which sends it.
void CLotteryFrame::processRefurbish() {
    GENGINE_ASSERT_GAME_LOCK();
    if (!m_pDisk || m_pDisk->isRotate()) return;
    const CDataPool* pool = CDataPool::getInsance();
    CUIManager::getInstance()->showMessageBox(getErrStr(CLotteryDiskFrame::kTextTitle),
                                              getFmtStr(kTextRefresh, static_cast<int>(pool->m_lottPrizeData.nGold)),
                                              std::string(), new CLotteryListener(CLotteryListener::KIND_REFRESH));
}

void CLotteryFrame::showCloseButton(bool shown) {
    if (CTitleBarFrame* bar = getTitleBar())
        if (CButton* close = bar->getCloseButton()) {
            // Visibility and touch change together, so the hidden button takes no taps.
            close->setVisible(shown);
            close->setTouchable(shown);
        }
}

void CLotteryFrame::winPrize(unsigned giftId) {
    if (m_pPrizeList) m_pPrizeList->winPrize(giftId);
}

void CLotteryFrame::clearWinState(unsigned giftId) {
    if (m_pPrizeList) m_pPrizeList->clearWinState(giftId);
}

void CLotteryFrame::spin(unsigned type) {
    if (m_pDisk) m_pDisk->processLottery(type);
}

void CLotteryFrame::topUp() { CLotteryDiskFrame::processTopUp(); }

void CLotteryFrame::refreshPrizes() {
    CUIManager::getInstance()->hideMessageBox();
    CLotteryDelegate::requestPrizes(true);
}

// A ticket or tool spin changes the count view by 1; a QvB spin changes the balance view by
// qvBChange, or not at all when that is 0. The result handed over at the end marks the prize as
// known, and the wheel can then draw its stop angle.
void CLotteryFrame::lotteryBegun(unsigned type, unsigned giftId, const std::string& text, unsigned qvBChange) {
    if (!m_pDisk) return;
    if (type != SPIN_QVB)
        m_pDisk->getCountView()->AmountChange(1);
    else if (qvBChange != 0)
        m_pDisk->getBalanceView()->AmountChange(qvBChange);
    m_pDisk->getTurnPlate()->setLotteryResult(giftId, text);
}

// The wheel ignores this at rest or when it already holds the reply, so a late failure cannot
// replace a prize.
void CLotteryFrame::lotteryFailed() {
    if (m_pDisk) m_pDisk->getTurnPlate()->setLotteryFailed();
}

// One id serves as both prize and fallback, so stopGift yields it whichever of the two it picks.
void CLotteryFrame::prizesArrived(unsigned lastGiftId) {
    if (m_pDisk) m_pDisk->getTurnPlate()->setPrizeIds(lastGiftId, lastGiftId);
}

} // namespace GEngine
