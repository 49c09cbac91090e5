/*
 * Ties the two breeding view ids to their classes, so that the registry can make the screens
 * without its callers including either class.
 */
#include "FzClient/breedFrame/BreedFrameScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/breedFrame/BreedDialog.h"
#include "FzClient/breedFrame/CBreedFrame.h"

namespace GEngine {

void registerBreedFrameScreens() {
    ScreenRegistry::add<CBreedFrame>(NavigateAction::VIEW_ID_BREED, ScreenRegistry::Kind::Pushed);
    ScreenRegistry::add<BreedDialog>(NavigateAction::VIEW_ID_BREED_DIALOG, ScreenRegistry::Kind::Hidden);
}

} // namespace GEngine
