#include "FzClient/dialog/PayDialogBtnListener.h"

#include "FzCore/ui/CUIManager.h"

namespace GEngine {

void PayDialogBtnListener::mouseClicked(const CUIMouseEvent& ev) {
    TopUpListener::mouseClicked(ev);
    // Hiding may retire the box's listeners: nothing of this one is used after.
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
}

} // namespace GEngine
