#pragma once
#include <chrono>

namespace GEngine {

// Paces frames to a fixed rate on the monotonic clock, independent of the
// display's swap interval: wait() sleeps until the next tick. A frame that ran
// past its tick does not make the following ones hurry: the schedule restarts
// from now.
class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0);
    void start();
    void wait();
    std::chrono::steady_clock::duration interval() const { return m_interval; }

private:
    std::chrono::steady_clock::duration m_interval;
    std::chrono::steady_clock::time_point m_next;
};

} // namespace GEngine
