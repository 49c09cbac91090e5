#pragma once

namespace GEngine {

// The shell's monotonic time in seconds; the main queue, timers and animations
// read it. Tests and the script driver use SKFakeClock.
class ISKClock {
public:
    virtual ~ISKClock() = default;
    virtual double now() const = 0;
};

} // namespace GEngine
