/*
 * Ties the shop and preview classes to their view ids and opens the shop at a chosen place.
 * Registration has to run before screens are looked up by id.
 */
#include "FzClient/shopFrame/ShopFrameScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/PreviewFrame.h"

namespace GEngine {

void registerShopFrameScreens() {
    ScreenRegistry::add<CShopFrame>(NavigateAction::VIEW_ID_SHOP, ScreenRegistry::Kind::Root);
    ScreenRegistry::add<PreviewFrame>(NavigateAction::VIEW_ID_PREVIEW, ScreenRegistry::Kind::Added);
}

// ---- NavigateAction's opener that needs the shop's class ---------------------------

bool NavigateAction::openShopFrame(int shopAct, unsigned itemId, unsigned page, unsigned index) {
    CShopFrame* shop = createShopFrame();
    if (!shop) return false;
    const e_shop_act act = static_cast<e_shop_act>(shopAct);
    // A given item id wins, and page and index are then ignored. The place is set before the shop
    // is pushed.
    if (itemId != kNoItem)
        shop->locationGridById(act, itemId);
    else
        shop->locationGridByIndex(act, page, index);
    pushQvFrame(shop, true);
    return true;
}

} // namespace GEngine
