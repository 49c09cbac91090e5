#include "FzClient/commctrl/SecondBarListener.h"

#include "FzClient/commctrl/CommandBar.h"
#include "FzCore/ui/CUIEventManager.h"

namespace GEngine {

void SecondBarListener::mouseClicked(const CUIMouseEvent&) {
    if (m_pBar)
        m_pBar->showSecnodBar(m_index);
}

void SecondBarListener::OnActive(eViewState state) {
    if (state != VIEW_STATE_DEACTIVATED || !m_pBar)
        return;
    // The focus leaves the button as soon as a finger goes down anywhere else, the
    // second bar's own buttons included: closing it then would take the bar away
    // from under the finger before its button could be clicked.
    CUIEventManager* events = CUIEventManager::peekInstance();
    CView* pressed = events ? events->getPressedView() : nullptr;
    CView* second = m_pBar->getPlacedSecondBar(m_index);
    if (pressed && second && (pressed == second || pressed->isChildOf(second)))
        return;
    m_pBar->hidenSecondBar(m_index);
}

} // namespace GEngine
