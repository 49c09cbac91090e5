/*
 * Runs the lottery wheel panel: it picks how a spin is paid for, starts the wheel and the request,
 * and keeps button and counters in step. A press reaches processSpin, which stops a cruising wheel
 * or tries a ticket, then the ticket tool, then QvB. For the first two, processLottery starts the
 * spin at once and gives the request a CLotteryDelegate for the reply; QvB goes through a message
 * box first. The turnPlate methods follow the wheel's stages, and the balances come from the
 * shared data pool.
 */
#include "FzClient/lottery/CLotteryDiskFrame.h"

#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/dialog/TopUpListener.h"
#include "FzClient/lottery/CGoodsView.h"
#include "FzClient/lottery/CLotteryDelegate.h"
#include "FzClient/lottery/CLotteryListener.h"
#include "FzClient/lottery/ILotteryScreen.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/base/IRandomSource.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CClickBinding.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

constexpr unsigned kPaymentOpen = 2;

// The ticket tool's count, 0 when it is absent or used up.
unsigned ticketTools(const CDataPool& pool) {
    // By the item's object id: the base tables need not list the ticket tool.
    const PackageInfo& pack = pool.m_packageInfo;
    for (size_t i = 0; i < pack.getPackVecSize(PACK_ACT_TOOL); ++i) {
        const tag_base_pack_data* tool = pack.getPackVecElement(PACK_ACT_TOOL, i);
        // The first entry with this id settles the count; a later entry of the same tool is not
        // added.
        if (tool && tool->uObjID == CLotteryDiskFrame::kTicketTool) return tool->uNum >= 1 ? tool->uNum : 0;
    }
    return 0;
}

void toast(const std::string& text) {
    // Without an installed presenter the text is dropped.
    if (IErrorPresenter* presenter = getErrorPresenter()) presenter->showToast(text, -1, false);
}

} // namespace

// The wheel and counters exist from here on, so updateDisk can fill them before onCreate has run.
// The spin button is made only in onCreate.
CLotteryDiskFrame::CLotteryDiskFrame()
    : m_pTurnPlate(new CTurnPlate()), m_pCountView(new CGoodsView(80, 20)), m_pBalanceView(new CGoodsView(120, 20)) {
    setSize(kWidth, kHeight);
    m_pTurnPlate->setOwner(this);
}

CLotteryDiskFrame::~CLotteryDiskFrame() {
    // Parts made but never added (the panel never created) are ours.
    for (CView* part : {static_cast<CView*>(m_pTurnPlate), static_cast<CView*>(m_pCountView),
                        static_cast<CView*>(m_pBalanceView)})
        if (part && !part->getParent()) delete part;
}

// Adds the wheel first, since both counters are placed below it, and the balance to the right of
// the count.
void CLotteryDiskFrame::onCreate() {
    if (CUIRelativeLayoutParams* lp = m_pTurnPlate->getLayoutParams())
        lp->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, this);
    addChild(m_pTurnPlate, 0, 0, true);

    m_pSpinButton = makeCommButton(kSpinButtonId, kSpinTexture, kSpinPressed, PRESSED_INSTEAD);
    m_pSpinButton->setSize(160, 50);
    if (CUIRelativeLayoutParams* lp = m_pSpinButton->getLayoutParams())
        lp->addRule(RULE_PARENT_BOTTOM | RULE_CENTER_HORIZONTAL, this);
    // The same button starts and stops the wheel; processSpin tells the two apart by the wheel's
    // state.
    bindClick(m_pSpinButton, [this](const CUIMouseEvent&) { processSpin(); });
    addChild(m_pSpinButton, 0, 0, true);

    m_pCountView->setViewTexture(kToolIcon);
    if (CUIRelativeLayoutParams* lp = m_pCountView->getLayoutParams()) {
        lp->addRule(RULE_PARENT_LEFT, this);
        lp->addRule(RULE_BELOW, m_pTurnPlate);
        lp->m_leftMargin = 30;
    }
    addChild(m_pCountView, 0, 0, true);

    m_pBalanceView->setViewTexture(kQvBIcon);
    if (CUIRelativeLayoutParams* lp = m_pBalanceView->getLayoutParams()) {
        lp->addRule(RULE_RIGHT_OF, m_pCountView);
        lp->addRule(RULE_BELOW, m_pTurnPlate);
    }
    addChild(m_pBalanceView, 0, 0, true);
}

void CLotteryDiskFrame::processSpin() {
    GENGINE_ASSERT_GAME_LOCK();
    // This test must come before isRotate, or a press on a turning wheel would be ignored and
    // never stop it.
    if (m_pTurnPlate->motion().state() == LotteryMotion::STATE_CRUISE) {
        m_pTurnPlate->requestStop();
        return;
    }
    if (isRotate()) return;
    const CDataPool& pool = *CDataPool::getInsance();
    // Clears the mark of the last prize while the wheel still holds its id. This happens even when
    // the press ends in a message box or a toast.
    if (m_pScreen) m_pScreen->clearWinState(m_pTurnPlate->getPrizeId());
    if (pool.m_myUserInfo.uLTicket != 0) {
        processLottery(ILotteryScreen::SPIN_TICKET);
        return;
    }
    if (ticketTools(pool) >= 1) {
        processLottery(ILotteryScreen::SPIN_TOOL);
        return;
    }
    const int price = static_cast<int>(pool.m_lottPrizeData.nQvB);
    // With neither ticket nor tool the spin costs QvB, so the player is asked before anything is
    // sent.
    CUIManager* ui = CUIManager::getInstance();
    // A balance equal to the price counts as too little.
    if (pool.m_myUserInfo.uQvB > pool.m_lottPrizeData.nQvB) {
        ui->showMessageBox(getErrStr(kTextTitle), getFmtStr(kTextPayQvB, price), std::string(),
                           new CLotteryListener(CLotteryListener::KIND_PAY_QVB));
        return;
    }
    const std::string text = getFmtStr(kTextNoQvB, price);
    // On this channel, while payment is not open, the player gets only a toast and no offer to top
    // up.
    if (pool.m_nChannel == kToastChannel && pool.m_nPayChannelOpen != static_cast<int>(kPaymentOpen)) {
        toast(text);
        return;
    }
    ui->showMessageBox(getErrStr(kTextTitle), text, std::string(), new CLotteryListener(CLotteryListener::KIND_TOP_UP));
}

// Starts one spin paid in the given way; the type goes both to the server and to the delegate,
// which reports it with the prize.
void CLotteryDiskFrame::processLottery(unsigned type) {
    GENGINE_ASSERT_GAME_LOCK();
    // Checked again for calls that do not come straight from processSpin, so that a turning wheel
    // is not started twice.
    if (isRotate()) return;
    CDataPool* pool = CDataPool::getInsance();
    RanchActRequest* request = new RanchActRequest(pool->getShownRanch(), pool->getCurRanchId());
    request->setDelegate(new CLotteryDelegate(type));
    // The wheel starts first: the request's failure may be reported at once.
    m_pTurnPlate->startLottery();
    request->startLotteryObj(type, randGiftId());
    CUIManager::getInstance()->hideMessageBox();
}

void CLotteryDiskFrame::processTopUp() {
    TopUpListener::askForTopUp();
}

// Gives 1 to 10000: the lowest bit is dropped, then a draw of 25001 becomes 12500, 2500 after the
// remainder, and 2501.
unsigned CLotteryDiskFrame::randGiftId() { return (getRandomSource()->next() >> 1) % 10000 + 1; }

void CLotteryDiskFrame::updateDisk() {
    const CDataPool& pool = *CDataPool::getInsance();
    m_pBalanceView->setAmount(pool.m_myUserInfo.uQvB);
    // The one counter serves tickets and the ticket tool, in the order processSpin spends them.
    // The tool's count, which may be 0, shows only when no ticket is left.
    if (pool.m_myUserInfo.uLTicket != 0) {
        m_pCountView->setAmount(pool.m_myUserInfo.uLTicket);
        m_pCountView->setViewTexture(kTicketIcon);
    } else {
        m_pCountView->setAmount(ticketTools(pool));
        m_pCountView->setViewTexture(kToolIcon);
    }
    m_pTurnPlate->updateTurnPlate();
}

void CLotteryDiskFrame::setSpinLook(int texture, int pressed, bool touchable) {
    // The wheel can change state before onCreate has made the button.
    if (!m_pSpinButton) return;
    m_pSpinButton->setTextureId(texture, std::string());
    m_pSpinButton->setMouseDownTexture(pressed, false, std::string());
    m_pSpinButton->setTouchable(touchable);
}

// While the wheel speeds up it can be neither stopped nor started again, so the button looks
// pressed and takes no touch. The close button stays hidden until turnPlateStopped.
void CLotteryDiskFrame::turnPlateStarted() {
    if (m_pScreen) {
        m_pScreen->showCloseButton(false);
        m_pScreen->updateFrame();
    }
    setSpinLook(kSpinPressed, kSpinPressed, false);
}

// Only in this stage does the button offer a stop.
void CLotteryDiskFrame::turnPlateCruising() { setSpinLook(kStopTexture, kStopPressed, true); }

// A stop is already under way, so further presses are shut out until the wheel rests.
void CLotteryDiskFrame::turnPlateLocked() { setSpinLook(kStopPressed, kStopPressed, false); }

// Ends the spin on both outcomes: the button and the close button come back even after a failure,
// so the panel cannot stay locked.
void CLotteryDiskFrame::turnPlateStopped(bool failed) {
    setSpinLook(kSpinTexture, kSpinPressed, true);
    // A spin whose prize never came shows no prize.
    if (!failed) toast(m_pTurnPlate->getResultText());
    if (m_pScreen) {
        // The prize is marked before updateFrame, so the refresh comes after the new state.
        if (!failed) m_pScreen->winPrize(m_pTurnPlate->getPrizeId());
        m_pScreen->showCloseButton(true);
        m_pScreen->updateFrame();
    }
}

} // namespace GEngine
