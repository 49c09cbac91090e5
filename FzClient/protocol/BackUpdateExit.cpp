/*
 * Closes the message box if a UI manager exists, and sets the link's return code either way.
 */
#include "FzClient/protocol/BackUpdateExit.h"

#include "FzClient/protocol/IClientLink.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

void BackUpdateExit::mouseClicked(const CUIMouseEvent&) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
    clientLink().setReturnCode(kBackToLogin);
}

} // namespace GEngine
