/*
 * Hides the guide's overlay, then its phase dialog; the caller must hold the game lock.
 */
#include "FzClient/guide/GuideOverlayScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/guide/CGuideDialog.h"
#include "FzClient/guide/CNewGuideFrame.h"
#include "FzClient/data/CDataPool.h"

namespace GEngine {

void GuideOverlayScreens::hideGuide() {
    GENGINE_ASSERT_GAME_LOCK();
    if (CNewGuideFrame* overlay = NavigateAction::createNewGuideFrame()) overlay->hiden();
    // Checked separately, so a null overlay does not keep the dialog from being hidden.
    if (CGuideDialog* dialog = NavigateAction::createGuideDialog()) dialog->hidenDialog();
}

} // namespace GEngine
