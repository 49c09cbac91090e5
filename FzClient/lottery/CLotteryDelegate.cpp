#include "FzClient/lottery/CLotteryDelegate.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/lottery/CGoodsView.h"
#include "FzClient/lottery/CLotteryDiskFrame.h"
#include "FzClient/lottery/CLotteryFrame.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

CLotteryFrame* screen() {
    CView* content = CUIManager::getInstance()->getContentView();
    return content ? dynamic_cast<CLotteryFrame*>(content->getChildViewById(NavigateAction::VIEW_ID_LOTTERY))
                   : nullptr;
}

} // namespace

CLotteryDelegate::~CLotteryDelegate() {
    // A spin whose reply never came: the wheel must not stop on an old prize.
    if (m_nType == 0 || m_bAnswered) return;
    if (CLotteryFrame* s = screen())
        if (CLotteryDiskFrame* disk = s->getDiskFrame()) disk->getTurnPlate()->setLotteryFailed();
}

void CLotteryDelegate::didLotteryBeginObj(unsigned int giftId, std::string text, unsigned int qvBChange) {
    GENGINE_ASSERT_GAME_LOCK();
    m_bAnswered = true;
    CUIManager::getInstance()->hideMessageBox();
    CLotteryFrame* s = screen();
    CLotteryDiskFrame* disk = s ? s->getDiskFrame() : nullptr;
    if (!disk) return;
    if (m_nType != CLotteryDiskFrame::SPIN_QVB)
        disk->getCountView()->AmountChange(1);
    else if (qvBChange != 0)
        disk->getBalanceView()->AmountChange(qvBChange);
    disk->getTurnPlate()->setLotteryResult(giftId, text);
}

void CLotteryDelegate::didGetLotteryInfo() {
    GENGINE_ASSERT_GAME_LOCK();
    m_bAnswered = true;
    showScreen();
    CLotteryFrame* s = screen();
    const CLottPrizeData& prizes = CDataPool::getInsance()->m_lottPrizeData;
    const int n = prizes.getLottPrizeInfoSize();
    if (s && s->getDiskFrame() && n > 0) {
        const unsigned last = prizes.valueLottPrizeInfoByIndex(n - 1)->GiftId;
        s->getDiskFrame()->getTurnPlate()->setPrizeIds(last, last);
    }
}

void CLotteryDelegate::showScreen() {
    if (CLotteryFrame* s = NavigateAction::createLotteryFrame()) s->show();
}

void CLotteryDelegate::requestPrizes(bool refresh) {
    CDataPool* pool = CDataPool::getInsance();
    RanchActRequest* request = new RanchActRequest(WHOSE_OWN_RANCH, pool->getLoginUserId());
    request->setDelegate(new CLotteryDelegate(0));
    request->getLotteryInfo(refresh);
}

} // namespace GEngine
