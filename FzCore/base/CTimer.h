#pragma once
#include <cstdint>

namespace GEngine {

// The frame clock: milliseconds between two frames. Deltas come from the monotonic
// clock of the time source, so a wall-clock step never yields a huge or negative
// frame; getRealTime() gives wall-clock "now".
class CTimer {
public:
    CTimer() = default;
    virtual ~CTimer() = default;

    // Wall-clock milliseconds since the epoch.
    static uint64_t getRealTime();

    // Starts (or restarts) measuring from now.
    void StartTimer();
    // Milliseconds since the previous call (or since StartTimer); 0 while the timer
    // has not been started, and 0 if the clock ever reads earlier than before.
    float GetTimeElapse();

    bool isStopped() const { return m_bStopped; }

private:
    uint64_t m_nPrevTime = 0; // monotonic ms
    uint64_t m_nCurTime = 0;  // monotonic ms
    bool m_bStopped = true;
};

} // namespace GEngine
