/*
 * Registers the store as a root screen and opens it at a chosen place. These two openers belong to
 * classes declared elsewhere, but they call CStoreFrame's own methods.
 */
#include "FzClient/storeFrame/StoreFrameScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzClient/storeFrame/CStoreFrame.h"

namespace GEngine {

void registerStoreFrameScreens() { ScreenRegistry::add<CStoreFrame>(NavigateAction::VIEW_ID_STORE, ScreenRegistry::Kind::Root); }

// ---- openers that need the store's class -------------------------------------------

bool NavigateAction::openStoreFrame(int packageAct, unsigned itemId, unsigned page, unsigned index) {
    CStoreFrame* store = createStoreFrame();
    if (!store) return false;
    const e_package_act act = static_cast<e_package_act>(packageAct);
    // An item id takes precedence; kNoItem makes page and index count instead. The place is set
    // before the push, so the store comes up already positioned.
    if (itemId != kNoItem)
        store->locationGridById(act, itemId);
    else
        store->locationGridByIndex(act, page, index);
    pushQvFrame(store, true);
    return true;
}

bool CommandAction::gotoGiftFrame() {
    CStoreFrame* store = NavigateAction::createStoreFrame();
    if (!store) return false;
    // Donate mode is switched on before the eggs are shown.
    store->switchToDonate(true);
    NavigateAction::showPackByIndex(PACK_ACT_EGG, 1, 0, nullptr);
    return true;
}

} // namespace GEngine
