/*
 * Hands plain clicks, not swipes, to the page bar with the button's type.
 */
#include "FzClient/commctrl/PagetBtnListener.h"

namespace GEngine {

void PagetBtnListener::mouseClicked(const CUIMouseEvent& ev) {
    if (ev.getExtra() != SWIPE_NONE || !m_pBar)
        return;
    m_pBar->didPageButton(m_type);
}

} // namespace GEngine
