#include "FzClient/shopFrame/ShopViews.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace shopviews {

CView* shopScreen() {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? content->getChildViewById(NavigateAction::VIEW_ID_SHOP) : nullptr;
}

CView* shopPart(int viewId) {
    CView* shop = shopScreen();
    return shop ? shop->findViewById(viewId) : nullptr;
}

bool shopOnTop() {
    const QvFrame* top = NavigateAction::topQvFrame();
    return top && top == shopScreen();
}

} // namespace shopviews
} // namespace GEngine
