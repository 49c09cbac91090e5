/*
 * Finds the store screen and its parts afresh by view id on each call, so no pointer is kept here
 * and a missing screen gives a null part.
 */
#include "FzClient/storeFrame/StoreViews.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/shopFrame/ShopViews.h"
#include "FzCore/ui/CView.h"

namespace GEngine {
namespace storeviews {

CView* storeScreen() { return shopviews::contentScreen(NavigateAction::VIEW_ID_STORE); }

CView* storePart(int viewId) {
    CView* store = storeScreen();
    return store ? store->findViewById(viewId) : nullptr;
}

bool storeOnTop() { return shopviews::screenOnTop(NavigateAction::VIEW_ID_STORE); }

} // namespace storeviews
} // namespace GEngine
