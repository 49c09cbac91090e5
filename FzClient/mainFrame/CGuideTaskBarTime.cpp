/*
 * Each tick starts the glint step while the frame shows and otherwise, or with a null frame,
 * clears the control's state; without a control it does nothing.
 */
#include "FzClient/mainFrame/CGuideTaskBarTime.h"

#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/MainUpdateControl.h"

namespace GEngine {

void CGuideTaskBarTime::OnTimeElpase(float) {
    MainUpdateControl* control = MainUpdateControl::peekInstance();
    if (!control)
        return;
    if (m_pFrame && m_pFrame->isAbsoluteVisible())
        control->startUpdate(MainUpdateControl::STEP_TASK_GLINT);
    else
        control->clearState();
}

} // namespace GEngine
