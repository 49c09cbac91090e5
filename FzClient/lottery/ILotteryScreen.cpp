/*
 * Finds the lottery screen by its view id; a missing manager, a missing content view or a view of
 * another type all give null.
 */
#include "FzClient/lottery/ILotteryScreen.h"

#include "FzClient/NavigateAction.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"

namespace GEngine {

ILotteryScreen* findLotteryScreen() {
    CUIManager* ui = CUIManager::getInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? dynamic_cast<ILotteryScreen*>(content->getChildViewById(NavigateAction::VIEW_ID_LOTTERY))
                   : nullptr;
}

} // namespace GEngine
