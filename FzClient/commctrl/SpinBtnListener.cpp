/*
 * Passes a click to the spinner as one step, unless it was a swipe.
 */
#include "FzClient/commctrl/SpinBtnListener.h"

namespace GEngine {

void SpinBtnListener::mouseClicked(const CUIMouseEvent& ev) {
    if (ev.getExtra() != SWIPE_NONE || !m_pSpinner)
        return;
    m_pSpinner->step(m_type);
}

} // namespace GEngine
