#include "FzClient/lottery/CLotteryListener.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/lottery/CLotteryDelegate.h"
#include "FzClient/lottery/CLotteryDiskFrame.h"
#include "FzClient/lottery/CLotteryFrame.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

CLotteryDiskFrame* diskFrame() {
    CView* content = CUIManager::getInstance()->getContentView();
    auto* screen = content ? dynamic_cast<CLotteryFrame*>(content->getChildViewById(NavigateAction::VIEW_ID_LOTTERY))
                           : nullptr;
    return screen ? screen->getDiskFrame() : nullptr;
}

} // namespace

void CLotteryListener::mouseClicked(const CUIMouseEvent&) {
    switch (m_nKind) {
    case KIND_PAY_QVB:
    case KIND_TICKET:
    case KIND_TOOL:
        if (CLotteryDiskFrame* disk = diskFrame())
            disk->processLottery(m_nKind == KIND_PAY_QVB ? CLotteryDiskFrame::SPIN_QVB
                                 : m_nKind == KIND_TICKET ? CLotteryDiskFrame::SPIN_TICKET
                                                          : CLotteryDiskFrame::SPIN_TOOL);
        return;
    case KIND_TOP_UP:
        CLotteryDiskFrame::processTopUp();
        return;
    case KIND_REFRESH:
        CUIManager::getInstance()->hideMessageBox();
        CLotteryDelegate::requestPrizes(true);
        return;
    default:
        return;
    }
}

} // namespace GEngine
