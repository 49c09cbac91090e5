// The two state pollers of an idle client, on their real threads: how often
// they wake while the server's time has not run out (it should be never), and
// what the process spends meanwhile. The poll clock is the hand-moved one for
// the wake-up counts, the system's for the CPU time.
//
//   BM_IdlePollersWakeups     10 s of clock time in 10 ms steps, both loops
//                             asleep on 30 s: wake-ups and polls per 10 s.
//   BM_PollersPollingEverySecond  the same 10 s with a 1 s time the poll's
//                             "reply" hands back at once: one wake-up per poll.
//   BM_IdlePollersCpu         200 ms of real time with both loops asleep on the
//                             system clock: process CPU time per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "FzClient/protocol/CManualPollClock.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzClient/protocol/IStatePoller.h"
#include "FzClient/protocol/RanchState.h"

using namespace GEngine;

namespace {

constexpr uint64_t kNever = IPollClock::kNever;
constexpr uint64_t kTenSecondsMs = 10000;
constexpr uint64_t kStepMs = 10;

// An idle client's poller: nothing is skipped; a poll's reply (when there is
// one) hands back the next time at once.
class BenchPoller : public IStatePoller {
public:
    explicit BenchPoller(int replyTime) : m_replyTime(replyTime) {}
    int gameParam(int index) override { return index == kParamBaseInterval ? 30 : 10; }
    bool skipPoll(e_whose_ranch) override { return false; }
    void sendPoll(e_whose_ranch whose, bool) override {
        m_polls.fetch_add(1, std::memory_order_relaxed);
        if (m_replyTime > 0)
            CRanchStateMgr::setEventTimes(whose == WHOSE_OWN_RANCH ? m_replyTime : -1,
                                          whose == WHOSE_OWN_RANCH ? -1 : m_replyTime);
    }
    uint64_t polls() const { return m_polls.load(); }

private:
    int m_replyTime;
    std::atomic<uint64_t> m_polls{0};
};

uint64_t wakeups() {
    CRanchStateMgr* mgr = CRanchStateMgr::peekInstance();
    return mgr->getRanchState(WHOSE_OWN_RANCH)->wakeCount() + mgr->getRanchState(WHOSE_FRIEND_RANCH)->wakeCount();
}

// Starts both loops on the clock with the given times and waits until both
// sleep on them.
bool startLoops(BenchPoller& poller, CManualPollClock* clock, int seconds) {
    CRanchStateMgr::setStatePoller(&poller);
    CRanchStateMgr::setPollClock(clock);
    CRanchStateMgr::setEventTimes(seconds, seconds);
    if (!clock) return true;
    const uint64_t due = clock->nowMs() + static_cast<uint64_t>(seconds) * 1000;
    return clock->waitForDeadlines({due, due});
}

void stopLoops() {
    CRanchStateMgr::destroyInstance();
    CRanchStateMgr::setStatePoller(nullptr);
    CRanchStateMgr::setPollClock(nullptr);
}

// Moves the clock through ten seconds; after a step that woke a loop, waits
// until both sleep on a time again so that no deadline is stepped over.
void runTenSeconds(CManualPollClock& clock) {
    for (uint64_t t = 0; t < kTenSecondsMs; t += kStepMs)
        if (clock.advance(kStepMs) > 0) clock.waitForSleepers(2);
}

void BM_IdlePollersWakeups(benchmark::State& state) {
    BenchPoller poller(0);
    CManualPollClock clock;
    if (!startLoops(poller, &clock, 30)) state.SkipWithError("the loops did not go to sleep");
    const uint64_t wakeBefore = wakeups();
    uint64_t rounds = 0;
    for (auto _ : state) {
        runTenSeconds(clock);
        ++rounds;
        state.PauseTiming();
        // A new 30 s time, as the next reply would hand over, restarts both sleeps.
        CRanchStateMgr::setEventTimes(30, 30);
        clock.waitForDeadlines({clock.nowMs() + 30000, clock.nowMs() + 30000});
        state.ResumeTiming();
    }
    // The restarts themselves wake each loop once per round; nothing else may.
    const double idleWakeups = static_cast<double>(wakeups() - wakeBefore) - 2.0 * static_cast<double>(rounds);
    state.counters["wakeups_per_10s"] = benchmark::Counter(idleWakeups / static_cast<double>(rounds));
    state.counters["polls_per_10s"] = benchmark::Counter(static_cast<double>(poller.polls()) / static_cast<double>(rounds));
    stopLoops();
}
BENCHMARK(BM_IdlePollersWakeups)->Unit(benchmark::kMillisecond);

void BM_PollersPollingEverySecond(benchmark::State& state) {
    BenchPoller poller(1);
    CManualPollClock clock;
    if (!startLoops(poller, &clock, 1)) state.SkipWithError("the loops did not go to sleep");
    uint64_t rounds = 0;
    const uint64_t wakeBefore = wakeups();
    for (auto _ : state) {
        runTenSeconds(clock);
        ++rounds;
    }
    const double r = static_cast<double>(rounds);
    state.counters["wakeups_per_10s"] = benchmark::Counter(static_cast<double>(wakeups() - wakeBefore) / r);
    state.counters["polls_per_10s"] = benchmark::Counter(static_cast<double>(poller.polls()) / r);
    stopLoops();
}
BENCHMARK(BM_PollersPollingEverySecond)->Unit(benchmark::kMillisecond);

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void BM_IdlePollersCpu(benchmark::State& state) {
    BenchPoller poller(0);
    startLoops(poller, nullptr, 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    double cpu = 0, wall = 0;
    const uint64_t wakeBefore = wakeups();
    for (auto _ : state) {
        const double c0 = processCpuSeconds();
        const auto w0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cpu += processCpuSeconds() - c0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    }
    state.counters["cpu_ms_per_s"] = benchmark::Counter(wall > 0 ? 1000.0 * cpu / wall : 0);
    state.counters["wakeups"] = benchmark::Counter(static_cast<double>(wakeups() - wakeBefore));
    stopLoops();
}
BENCHMARK(BM_IdlePollersCpu)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
