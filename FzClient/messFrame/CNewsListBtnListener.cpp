/*
 * Routes a tap on a news screen button: a message kind goes to CNewsFrame::showKind, while
 * kEnterGame starts a TaskSync, its delegate set first, and shows the waiting view if a UI manager
 * exists.
 */
#include "FzClient/messFrame/CNewsListBtnListener.h"

#include "FzClient/LoadTaskDelegate.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzClient/protocol/TaskSync.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

void CNewsListBtnListener::mouseClicked(const CUIMouseEvent&) {
    if (m_nKind == kEnterGame)
        didEnterEvent();
    else if (m_pScreen)
        m_pScreen->showKind(m_nKind);
}

void CNewsListBtnListener::didEnterEvent() {
    TaskSync* sync = new TaskSync(false);
    sync->setDelegate(new LoadTaskDelegate());
    sync->startSync();
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
}

} // namespace GEngine
