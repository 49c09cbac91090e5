/*
 * Forwards the bars' requests to NavigateAction and the dialog classes, so that the bars depend
 * only on the IAnimalBarScreens interface.
 */
#include "FzClient/AnimalBarScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/breedFrame/CBreedFrame.h"
#include "FzClient/dialog/BuyMessageDialog.h"
#include "FzClient/dialog/CBreedErrorDialog.h"

namespace GEngine {

IBreedScreen* AnimalBarScreens::createBreedFrame() { return NavigateAction::createBreedFrame(); }

// When no dialog is created, the error code is dropped without notice.
void AnimalBarScreens::showBreedErrorDialog(unsigned code) {
    if (CBreedErrorDialog* dialog = NavigateAction::createBreedErrorDIalog()) dialog->showDialog(code);
}

// The button kind is fixed to BUY_BTN_SHOP, and the shop tab is set before createDialog builds the
// box.
void AnimalBarScreens::showBuyMessageDialog(const std::string& title, const std::string& content,
                                            const std::string& buttonText, CView* owner, unsigned itemId,
                                            e_shop_act shopTab) {
    (new BuyMessageDialog(title, content, buttonText, owner, BUY_BTN_SHOP, itemId))->setShopStyle(shopTab)->createDialog();
}

} // namespace GEngine
