/*
 * Passes the arrow a running total, because moveTo expects total time, not steps.
 */
#include "FzClient/commctrl/CArrowTime.h"

#include "FzClient/commctrl/CArrow.h"

namespace GEngine {

void CArrowTime::OnTimeElpase(float ms) {
    if (!m_pArrow)
        return;
    m_total += ms;
    m_pArrow->moveTo(m_total);
}

} // namespace GEngine
