#include "FzClient/storeFrame/StoreViews.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace storeviews {

CView* storeScreen() {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? content->getChildViewById(NavigateAction::VIEW_ID_STORE) : nullptr;
}

CView* storePart(int viewId) {
    CView* store = storeScreen();
    return store ? store->findViewById(viewId) : nullptr;
}

bool storeOnTop() {
    const QvFrame* top = NavigateAction::topQvFrame();
    return top && top == storeScreen();
}

} // namespace storeviews
} // namespace GEngine
