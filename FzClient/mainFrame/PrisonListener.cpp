/*
 * Passes a click on the bail box to the prison frame, picking the bail by the ranch shown at that
 * moment.
 */
#include "FzClient/mainFrame/PrisonListener.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/mainFrame/PrisonFrame.h"

namespace GEngine {

PrisonListener::PrisonListener(PrisonFrame* frame) : m_pFrame(frame), m_frame(frame) {}

void PrisonListener::mouseClicked(const CUIMouseEvent&) {
    // The guard must pass before m_pFrame is touched.
    if (!m_frame)
        return;
    if (mainrules::isOwnRanch(*CDataPool::getInsance()))
        m_pFrame->BailSelf();
    else
        m_pFrame->BailFriend();
}

} // namespace GEngine
