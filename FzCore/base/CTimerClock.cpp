#include "FzCore/base/CTimerClock.h"

#include "FzCore/base/CTimeListener.h"

namespace GEngine {

CTimerClock::CTimerClock(float period, CTimeListener* listener) : CTimeCounter(listener), m_fPeriod(period) {}

void CTimerClock::elpase(float ms) {
    m_fAccumulated += ms;
    if (m_fAccumulated < m_fPeriod) return;
    // Reset before the call so a listener that reads or restarts the clock sees it fresh.
    const float gathered = m_fAccumulated;
    m_fAccumulated = 0.0f;
    if (m_pListener) m_pListener->OnTimeElpase(gathered);
}

} // namespace GEngine
