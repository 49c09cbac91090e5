/*
 * Turns the swipe code carried by a click event into a row selection or a step of the list's
 * spinner.
 */
#include "FzClient/commctrl/ListCellListener.h"

#include "FzClient/commctrl/ListFrame.h"
#include "FzClient/commctrl/SpinFrame.h"

namespace GEngine {

void ListCellListener::mouseClicked(const CUIMouseEvent& ev) {
    if (!m_pList)
        return;
    switch (ev.getExtra()) {
    case SWIPE_NONE:
        m_pList->didSelectEvent(m_position);
        break;
    case SWIPE_TO_LEFT:
        // Without a spinner the swipe is dropped; it does not select the row either.
        if (SpinFrame* spinner = m_pList->getSpinFrame())
            spinner->doDecre();
        break;
    case SWIPE_TO_RIGHT:
        if (SpinFrame* spinner = m_pList->getSpinFrame())
            spinner->doIncre();
        break;
    default:
        break;
    }
}

} // namespace GEngine
