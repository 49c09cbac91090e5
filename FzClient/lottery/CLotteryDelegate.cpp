/*
 * Carries replies about the lottery from the ranch request to the lottery screen, which is looked
 * up on each call and may be absent. A prize list opens the screen and hands over the last prize,
 * while a spin reply passes on what was won. Either reply sets the answered flag, which the
 * destructor reads to tell a lost spin from a finished one.
 */
#include "FzClient/lottery/CLotteryDelegate.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/lottery/ILotteryScreen.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

// Type 0 asked only for the prize list, so no wheel is waiting for it.
CLotteryDelegate::~CLotteryDelegate() {
    // A spin whose reply never came: the wheel must not stop on an old prize.
    if (m_nType == 0 || m_bAnswered) return;
    if (ILotteryScreen* screen = findLotteryScreen()) screen->lotteryFailed();
}

void CLotteryDelegate::didLotteryBeginObj(unsigned int giftId, std::string text, unsigned int qvBChange) {
    GENGINE_ASSERT_GAME_LOCK();
    m_bAnswered = true;
    CUIManager::getInstance()->hideMessageBox();
    if (ILotteryScreen* screen = findLotteryScreen()) screen->lotteryBegun(m_nType, giftId, text, qvBChange);
}

void CLotteryDelegate::didGetLotteryInfo() {
    GENGINE_ASSERT_GAME_LOCK();
    m_bAnswered = true;
    showScreen();
    const CLottPrizeData& prizes = CDataPool::getInsance()->m_lottPrizeData;
    const int n = prizes.getLottPrizeInfoSize();
    // An empty list still shows the screen but announces no prize; otherwise the last entry's gift
    // id is passed on.
    if (n > 0)
        if (ILotteryScreen* screen = findLotteryScreen())
            screen->prizesArrived(prizes.valueLottPrizeInfoByIndex(n - 1)->GiftId);
}

void CLotteryDelegate::showScreen() {
    if (QvFrame* screen = NavigateAction::obtain<QvFrame>(NavigateAction::VIEW_ID_LOTTERY))
        NavigateAction::pushQvFrame(screen, true);
}

void CLotteryDelegate::requestPrizes(bool refresh) {
    CDataPool* pool = CDataPool::getInsance();
    RanchActRequest* request = new RanchActRequest(WHOSE_OWN_RANCH, pool->getLoginUserId());
    // The delegate goes in before the request is sent, so that the reply finds it.
    request->setDelegate(new CLotteryDelegate(0));
    request->getLotteryInfo(refresh);
}

} // namespace GEngine
