#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace GEngine {

// The clock the state pollers sleep on. The system clock waits on the monotonic
// clock; tests and benchmarks install a CManualPollClock and move time by hand,
// with the pollers on their real threads.
class IPollClock {
public:
    // A deadline that never comes: wait until woken.
    static constexpr uint64_t kNever = UINT64_MAX;

    virtual ~IPollClock() = default;
    // Milliseconds on a clock that never goes backward.
    virtual uint64_t nowMs() = 0;
    // With lock held: waits on cv until done() holds or the clock reaches
    // deadlineMs. The lock may be let go and taken again while waiting, as any
    // condition wait does. Returns done() as it stands when the wait ends.
    virtual bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint64_t deadlineMs,
                           const std::function<bool()>& done) = 0;
};

// The clock in use: the system's unless one was installed.
IPollClock* getPollClock();
// Installs a clock (not owned); null restores the system's. Only while no
// poller sleeps on the old one.
void setPollClock(IPollClock* clock);

} // namespace GEngine
