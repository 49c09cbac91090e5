/*
 * Keeps the box's text from construction or setText until the call operator replaces the waiting
 * view with the box.
 */
#include "FzClient/protocol/BadNetDialog.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/protocol/BackUpdateExit.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

BadNetDialog::BadNetDialog() : m_strText(getErrStr(kDefaultText)) {}

void BadNetDialog::operator()() const {
    GENGINE_ASSERT_GAME_LOCK();
    CUIManager* ui = CUIManager::peekInstance();
    // Without a UI manager no listener is created either.
    if (!ui) return;
    ui->showWaitingView(false);
    ui->showMessageBox(getErrStr(kTitleText), m_strText, getErrStr(kButtonText), new BackUpdateExit());
}

} // namespace GEngine
