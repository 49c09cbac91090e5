/*
 * Supplies the pollers' clock: an installed one, or else a steady clock made on first use.
 */
#include "FzClient/protocol/IPollClock.h"

#include <chrono>

#include "FzCore/base/CInstallSlot.h"

namespace GEngine {
namespace {

class CSystemPollClock : public IPollClock {
public:
    uint64_t nowMs() override {
        using namespace std::chrono;
        // waitUntil reads deadlines on this same epoch, so nowMs() + 500 falls due 500 ms later.
        return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint64_t deadlineMs,
                   const std::function<bool()>& done) override {
        // UINT64_MAX as a signed count would be -1 ms, a deadline long past, so endless waiting
        // needs its own branch.
        if (deadlineMs == kNever) {
            cv.wait(lock, done);
            return true;
        }
        using namespace std::chrono;
        const steady_clock::time_point deadline{milliseconds(deadlineMs)};
        return cv.wait_until(lock, deadline, done);
    }
};

// Never destroyed: a loop still asleep while the process exits keeps a clock.
IPollClock* systemClock() {
    static IPollClock* const clock = new CSystemPollClock;
    return clock;
}

} // namespace

IPollClock* getPollClock() { return CInstallSlot<IPollClock>::installedOr(systemClock()); }

void setPollClock(IPollClock* clock) { CInstallSlot<IPollClock>::install(clock); }

} // namespace GEngine
