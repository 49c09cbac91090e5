#pragma once
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/http/CRunObject.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace GEngine {

class IPollClock;
class IStatePoller;

// One state-poll loop: sleeps until the time the server gave last, polls, then
// sleeps without limit until a reply hands over the next time. Runs on a worker
// of the poll manager's pool, which deletes it when the loop ends.
//
// Next wait, stop flag and a generation counter share one mutex: a new time or a
// stop bumps the generation under it, and the sleep ends when the generation it
// started from has moved, so a wake-up given at any moment is never lost.
class RanchState : public CRunObject {
public:
    RanchState(e_whose_ranch whose, IStatePoller* poller, IPollClock* clock);
    // Resets the shared poll counter: the next session counts from the start.
    ~RanchState() override;
    RanchState(const RanchState&) = delete;
    RanchState& operator=(const RanchState&) = delete;

    void Run() override;
    bool AutoDelete() override { return true; }

    // A negative value changes nothing; otherwise the next sleep lasts this many
    // seconds from now (0: until told).
    void setNextEventTime(int seconds);
    // Ends the loop, also in the middle of a sleep.
    void exitRanchState();

    e_whose_ranch whose() const { return m_eWhose; }
    // The name a loop gives its worker thread: "tl-poll-own", "tl-poll-visit".
    static const char* threadName(e_whose_ranch whose);

    // For tests and benchmarks: the wait set last (-1 after a time-out), how many
    // new times and stops were taken, and how often the loop came out of a sleep.
    int nextWait();
    uint64_t generation();
    uint64_t wakeCount() const { return m_nWakeups.load(std::memory_order_relaxed); }

    // Counts one poll on the counter both loops share; true when that poll asks
    // for the notice id: the third poll and every period-th poll after it (none
    // when the period is not positive).
    static bool countPoll(int period);
    static unsigned pollCount() { return m_nReqCounter.load(); }

    static std::atomic<unsigned> m_nReqCounter;

private:
    void pollOnce();

    const e_whose_ranch m_eWhose;
    IStatePoller* const m_pPoller;
    IPollClock* const m_pClock;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    int m_nNextWait = 0;
    uint64_t m_nGeneration = 0;
    bool m_bStop = false;
    std::atomic<uint64_t> m_nWakeups{0};
};

} // namespace GEngine
