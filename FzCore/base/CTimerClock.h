#pragma once
#include "FzCore/base/CTimeCounter.h"

namespace GEngine {

// Fires its listener once a period has gathered, with the time gathered. A long
// frame fires once, not once per period: the excess is dropped.
class CTimerClock : public CTimeCounter {
public:
    CTimerClock(float period, CTimeListener* listener);

    void elpase(float ms) override;

    float getPeriod() const { return m_fPeriod; }
    void setPeriod(float period) { m_fPeriod = period; }
    float getAccumulated() const { return m_fAccumulated; }

private:
    float m_fPeriod;
    float m_fAccumulated = 0.0f;
};

} // namespace GEngine
