#pragma once
#include <chrono>

#include "Platform/shellkit/ISKClock.h"

namespace GEngine {

// Seconds since the clock was made, from the monotonic system clock.
class SKSteadyClock : public ISKClock {
public:
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace GEngine
