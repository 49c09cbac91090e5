#include "FzClient/guide/GuideScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/guide/CGuideDialog.h"
#include "FzClient/guide/CNewGuideFrame.h"

namespace GEngine {

void registerGuideScreens() {
    ScreenRegistry::add<CNewGuideFrame>(NavigateAction::VIEW_ID_NEW_GUIDE, ScreenRegistry::Kind::Added);
    ScreenRegistry::add<CGuideDialog>(NavigateAction::VIEW_ID_GUIDE_DIALOG, ScreenRegistry::Kind::Hidden);
}

// ---- NavigateAction's openers that need the guide's classes ---------------------

bool NavigateAction::showNewGuide() {
    CNewGuideFrame* guide = createNewGuideFrame();
    CGuideDialog* dialog = createGuideDialog();
    if (!guide || !dialog)
        return false;
    // The own ranch loaded again (back from a visit) keeps the run where it is.
    if (guide->show())
        dialog->showDialog();
    return true;
}

bool NavigateAction::showGuideDialog() {
    CGuideDialog* dialog = createGuideDialog();
    return dialog && dialog->showDialog();
}

} // namespace GEngine
