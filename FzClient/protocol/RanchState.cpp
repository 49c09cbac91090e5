#include "FzClient/protocol/RanchState.h"

#include "FzClient/protocol/IPollClock.h"
#include "FzClient/protocol/IStatePoller.h"
#include "FzCore/base/ThreadName.h"

namespace GEngine {

std::atomic<unsigned> RanchState::m_nReqCounter{0};

RanchState::RanchState(e_whose_ranch whose, IStatePoller* poller, IPollClock* clock)
    : m_eWhose(whose), m_pPoller(poller), m_pClock(clock ? clock : getPollClock()) {}

const char* RanchState::threadName(e_whose_ranch whose) {
    return whose == WHOSE_OWN_RANCH ? "tl-poll-own" : "tl-poll-visit";
}

RanchState::~RanchState() { m_nReqCounter.store(0); }

void RanchState::setNextEventTime(int seconds) {
    if (seconds < 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nNextWait = seconds;
    ++m_nGeneration;
    m_cond.notify_all();
}

void RanchState::exitRanchState() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = true;
    ++m_nGeneration;
    m_cond.notify_all();
}

int RanchState::nextWait() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nNextWait;
}

uint64_t RanchState::generation() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nGeneration;
}

bool RanchState::countPoll(int period) {
    // The counter only counts; the rule is worked out from the count, so both
    // loops may bump it at once without a lock.
    const unsigned n = m_nReqCounter.fetch_add(1) + 1;
    if (period <= 0 || n < 3) return false;
    return (n - 3) % static_cast<unsigned>(period) == 0;
}

void RanchState::Run() {
    setCurrentThreadName(threadName(m_eWhose));
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bStop) {
        const int wait = m_nNextWait;
        const uint64_t seen = m_nGeneration;
        const uint64_t deadline =
            wait > 0 ? m_pClock->nowMs() + static_cast<uint64_t>(wait) * 1000u : IPollClock::kNever;
        const bool told = m_pClock->waitUntil(lock, m_cond, deadline,
                                              [this, seen] { return m_bStop || m_nGeneration != seen; });
        m_nWakeups.fetch_add(1, std::memory_order_relaxed);
        // A new time starts the sleep again from now; a stop ends the loop.
        if (told) continue;
        m_nNextWait = -1;
        // The poll reads game state under the game lock, which is always taken
        // before this one: it runs with this lock let go.
        lock.unlock();
        pollOnce();
        lock.lock();
    }
}

void RanchState::pollOnce() {
    if (!m_pPoller || m_pPoller->skipPoll(m_eWhose)) return;
    const bool withMsgId = countPoll(m_pPoller->gameParam(IStatePoller::kParamMsgIdPeriod));
    m_pPoller->sendPoll(m_eWhose, withMsgId);
}

} // namespace GEngine
