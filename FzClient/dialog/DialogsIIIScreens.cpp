#include "FzClient/dialog/DialogsIIIScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/dialog/CBadgeDialog.h"
#include "FzClient/dialog/CMatchSignUpDialog.h"
#include "FzClient/dialog/CMsgDialog.h"

namespace GEngine {

void registerDialogsIIIScreens() {
    using Kind = ScreenRegistry::Kind;
    ScreenRegistry::add<CMatchSignUpDialog>(NavigateAction::VIEW_ID_MATCH_SIGN_UP, Kind::Hidden);
    ScreenRegistry::add<CBadgeDialog>(NavigateAction::VIEW_ID_BADGE, Kind::Hidden);
    ScreenRegistry::add<CMsgDialog>(NavigateAction::VIEW_ID_MSG_DIALOG, Kind::Hidden);
}

} // namespace GEngine
