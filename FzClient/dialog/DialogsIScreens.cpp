/*
 * Ties the feeding, expansion and clear-track dialogs to their view ids in ScreenRegistry; with no
 * parent function given, they do not depend on another screen the way the info centre's dialogs
 * do.
 */
#include "FzClient/dialog/DialogsIScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/dialog/CFeedMainDialog.h"
#include "FzClient/dialog/ClearTrackToolDialog.h"
#include "FzClient/dialog/ExpendDialog.h"

namespace GEngine {

void registerDialogsIScreens() {
    using Kind = ScreenRegistry::Kind;
    ScreenRegistry::add<CFeedMainDialog>(NavigateAction::VIEW_ID_FEED_DIALOG, Kind::Hidden);
    ScreenRegistry::add<ExpendDialog>(NavigateAction::VIEW_ID_EXPEND_DIALOG, Kind::Hidden);
    ScreenRegistry::add<ClearTrackToolDialog>(NavigateAction::VIEW_ID_CLEAR_TRACK_TOOL, Kind::Hidden);
}

} // namespace GEngine
