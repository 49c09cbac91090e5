#include "FzClient/protocol/BackUpdateExit.h"

#include "FzClient/ExitCode.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

void BackUpdateExit::mouseClicked(const CUIMouseEvent&) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
    ExitCode::s_RetCode = 1;
}

} // namespace GEngine
