/*
 * Ties the info centre's view id to CMessFrame in the screen registry, as a pushed screen.
 */
#include "FzClient/messFrame/MessFrameScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/messFrame/CMessFrame.h"

namespace GEngine {

void registerMessFrameScreens() {
    ScreenRegistry::add<CMessFrame>(NavigateAction::VIEW_ID_MESS, ScreenRegistry::Kind::Pushed);
}

} // namespace GEngine
