/*
 * Ties five dialog classes to their view ids, so that ScreenRegistry can make them by id. Two of
 * them name infoCentre as the source of their parent view.
 */
#include "FzClient/dialog/DialogsIIIScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/dialog/CBadgeDialog.h"
#include "FzClient/dialog/CMatchSignUpDialog.h"
#include "FzClient/dialog/CMsgDialog.h"
#include "FzClient/dialog/PhotoSetDialog.h"
#include "FzClient/dialog/SetWeatherDialog.h"
#include "FzClient/mainFrame/MainFrameHelper.h"

namespace GEngine {

namespace {

// The avatar picker and the weather panel live in the info centre; without it
// they are not made.
CView* infoCentre() { return MainFrameHelper::contentChild(NavigateAction::VIEW_ID_MESS); }

} // namespace

void registerDialogsIIIScreens() {
    using Kind = ScreenRegistry::Kind;
    // The function itself is passed and not its result, so the info centre need not exist yet when
    // the dialogs are registered.
    ScreenRegistry::add<PhotoSetDialog>(NavigateAction::VIEW_ID_PHOTO_SET, Kind::Hidden, &infoCentre);
    ScreenRegistry::add<SetWeatherDialog>(NavigateAction::VIEW_ID_WEATHER, Kind::Hidden, &infoCentre);
    // The other three name no parent function and do not depend on the info centre.
    ScreenRegistry::add<CMatchSignUpDialog>(NavigateAction::VIEW_ID_MATCH_SIGN_UP, Kind::Hidden);
    ScreenRegistry::add<CBadgeDialog>(NavigateAction::VIEW_ID_BADGE, Kind::Hidden);
    ScreenRegistry::add<CMsgDialog>(NavigateAction::VIEW_ID_MSG_DIALOG, Kind::Hidden);
}

} // namespace GEngine
