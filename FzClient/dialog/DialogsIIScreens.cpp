/*
 * Ties eight dialog classes to their view ids in ScreenRegistry and opens the payment switch
 * dialog for NavigateAction. Registering shows nothing: the dialogs start hidden and appear
 * through their own show methods.
 */
#include "FzClient/dialog/DialogsIIScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/dialog/CAdvertizeDialog.h"
#include "FzClient/dialog/CBreedErrorDialog.h"
#include "FzClient/dialog/CSaleProoductDialog.h"
#include "FzClient/dialog/CUseEnergyDialog.h"
#include "FzClient/dialog/CVipDialog.h"
#include "FzClient/dialog/MMPaymentSettingDialog.h"
#include "FzClient/dialog/NdBackDialog.h"
#include "FzClient/dialog/PresentDialog.h"

namespace GEngine {

void registerDialogsIIScreens() {
    using R = ScreenRegistry;
    // add takes the dialog's class as a template argument, so a new entry needs that class's
    // header included above.
    R::add<CSaleProoductDialog>(NavigateAction::VIEW_ID_SALE_PRODUCT, R::Kind::Hidden);
    R::add<CBreedErrorDialog>(NavigateAction::VIEW_ID_BREED_ERROR, R::Kind::Hidden);
    R::add<CVipDialog>(NavigateAction::VIEW_ID_VIP, R::Kind::Hidden);
    R::add<CAdvertizeDialog>(NavigateAction::VIEW_ID_ADVERTIZE, R::Kind::Hidden);
    R::add<PresentDialog>(NavigateAction::VIEW_ID_PRESENT, R::Kind::Hidden);
    R::add<NdBackDialog>(NavigateAction::VIEW_ID_ND_BACK, R::Kind::Hidden);
    R::add<MMPaymentSettingDialog>(NavigateAction::VIEW_ID_MM_PAYMENT, R::Kind::Hidden);
    R::add<CUseEnergyDialog>(NavigateAction::VIEW_ID_USE_ENERGY, R::Kind::Hidden);
}

// ---- NavigateAction's opener that needs the payment switch's class ------------------

bool NavigateAction::showMMPaymentSettingDialog() {
    // The dialog may not be available: null gives false, so the caller can tell that nothing was
    // shown.
    MMPaymentSettingDialog* dialog = createMMPaymentSettingDialog();
    if (!dialog) return false;
    dialog->showDialog();
    return true;
}

} // namespace GEngine
