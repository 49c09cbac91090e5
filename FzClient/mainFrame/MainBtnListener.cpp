/*
 * Hands a button's click, with the screen and the button's kind, to the installed main-screen
 * actions. The raw pointer is not cleared when the screen goes, so the guard is tested before it
 * is used.
 */
#include "FzClient/mainFrame/MainBtnListener.h"

#include "FzClient/mainFrame/CMainFrame.h"

namespace GEngine {

MainBtnListener::MainBtnListener(CMainFrame* frame, e_main_btn_type kind)
    : m_pFrame(frame), m_frame(frame), m_eKind(kind) {}

CMainFrame* MainBtnListener::getFrame() const {
    return m_frame ? m_pFrame : nullptr;
}

void MainBtnListener::mouseClicked(const CUIMouseEvent&) {
    if (!m_frame)
        return;
    if (IMainScreenActions* actions = getMainScreenActions())
        actions->mainButtonClicked(m_pFrame, m_eKind);
    else
        refuseMainAction("button kind", m_eKind);
}

} // namespace GEngine
