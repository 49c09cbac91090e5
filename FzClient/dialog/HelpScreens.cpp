/*
 * Makes the login-gift panel reachable: one function registers its class under its view id as a
 * hidden screen, the other creates it and shows it, answering false when creation gives null.
 */
#include "FzClient/dialog/HelpScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/dialog/CLoginGiftFrame.h"

namespace GEngine {

void registerHelpScreens() {
    ScreenRegistry::add<CLoginGiftFrame>(NavigateAction::VIEW_ID_LOGIN_GIFT, ScreenRegistry::Kind::Hidden);
}

// ---- NavigateAction's opener that needs the panel's class -------------------------

bool NavigateAction::showLoginGiftFrame() {
    CLoginGiftFrame* gift = createLoginGiftFrame();
    if (!gift)
        return false;
    gift->showLoginGiftFrame();
    return true;
}

} // namespace GEngine
