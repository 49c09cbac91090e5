#include "FzCore/base/CTimer.h"

#include "FzCore/base/ITimeSource.h"

namespace GEngine {

uint64_t CTimer::getRealTime() { return getTimeSource()->wallMs(); }

void CTimer::StartTimer() {
    m_bStopped = false;
    m_nPrevTime = m_nCurTime = getTimeSource()->monotonicMs();
}

float CTimer::GetTimeElapse() {
    if (m_bStopped) return 0.0f;
    const uint64_t now = getTimeSource()->monotonicMs();
    m_nCurTime = now;
    // A source that steps back (a replaced clock, a test) gives an empty frame, never
    // an unsigned wrap-around.
    const uint64_t delta = now >= m_nPrevTime ? now - m_nPrevTime : 0;
    m_nPrevTime = now;
    return static_cast<float>(delta);
}

} // namespace GEngine
