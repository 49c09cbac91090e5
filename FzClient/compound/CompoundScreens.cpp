/*
 * Ties the compound dialog and its detail box to their view ids, by which the compound's reply
 * finds the dialog again to redraw it.
 */
#include "FzClient/compound/CompoundScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/compound/CompoundDetailDialog.h"
#include "FzClient/compound/CompoundDialog.h"

namespace GEngine {

void registerCompoundScreens() {
    using Kind = ScreenRegistry::Kind;
    ScreenRegistry::add<CompoundDialog>(NavigateAction::VIEW_ID_COMPOUND, Kind::Hidden);
    ScreenRegistry::add<CompoundDetailDialog>(NavigateAction::VIEW_ID_COMPOUND_DETAIL, Kind::Hidden);
}

} // namespace GEngine
