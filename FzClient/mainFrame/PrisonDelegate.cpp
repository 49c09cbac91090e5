/*
 * Hides the message box when a bail reply arrives; with no UI manager the reply changes nothing
 * here.
 */
#include "FzClient/mainFrame/PrisonDelegate.h"

#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

void hideBox() {
    if (CUIManager* ui = CUIManager::peekInstance())
        ui->hideMessageBox();
}

} // namespace

void PrisonDelegate::didBailSelf() {
    hideBox();
}

void PrisonDelegate::didBailFriend() {
    hideBox();
}

} // namespace GEngine
