#include "FzClient/commctrl/SpinBtnPressListener.h"

#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

void SpinBtnPressListener::OnPress(float dt, bool pressed) {
    if (!m_pSpinner || !m_pSpinner->isLongPressAllowed())
        return;
    if (!pressed) {
        m_bRepeating = false;
        m_heldMs = 0.0f;
        return;
    }
    m_heldMs += dt;
    if (!m_bRepeating) {
        if (m_heldMs > SpinFrame::kRepeatDelayMs) {
            m_bRepeating = true;
            m_heldMs -= SpinFrame::kRepeatDelayMs;
        }
        return;
    }
    // A step may close the spinner (and this listener with its button, which the
    // deferred list keeps alive until the frame is over).
    CViewGuard spinner(m_pSpinner);
    while (m_heldMs > SpinFrame::kRepeatIntervalMs && spinner) {
        m_heldMs -= SpinFrame::kRepeatIntervalMs;
        m_pSpinner->step(m_type);
    }
}

} // namespace GEngine
