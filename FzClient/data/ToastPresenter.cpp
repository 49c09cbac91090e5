/*
 * Requires the game lock, then forwards to an existing UI manager; without one the notice is
 * dropped, not queued.
 */
#include "FzClient/data/ToastPresenter.h"

#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

void ToastPresenter::showToast(const std::string& text, int durationMs, bool modal) {
    GENGINE_ASSERT_GAME_LOCK();
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showToastView(text, durationMs, modal);
}

} // namespace GEngine
