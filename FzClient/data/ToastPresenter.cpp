#include "FzClient/data/ToastPresenter.h"

#include "FzCore/ui/CUIManager.h"

namespace GEngine {

void ToastPresenter::showToast(const std::string& text, int durationMs, bool modal) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showToastView(text, durationMs, modal);
}

} // namespace GEngine
