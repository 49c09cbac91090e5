#include "FzClient/protocol/CManualPollClock.h"

#include <algorithm>

namespace GEngine {

CManualPollClock::CManualPollClock(uint64_t startMs) : m_now(startMs) {}

bool CManualPollClock::waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                                 uint64_t deadlineMs, const std::function<bool()>& done) {
    if (done()) return true;
    if (deadlineMs != kNever && nowMs() >= deadlineMs) return false;
    Sleeper self{lock.mutex(), &cv, deadlineMs, false};
    // Registered before the due test below, which runs under the sleeper's own
    // lock: an advance that reaches the deadline after registration takes that
    // lock to notify, so it cannot slip in between the test and the wait.
    lock.unlock();
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_sleepers.push_back(&self);
        m_changed.notify_all();
    }
    lock.lock();
    while (!done() && (deadlineMs == kNever || nowMs() < deadlineMs)) cv.wait(lock);
    lock.unlock();
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_sleepers.erase(std::find(m_sleepers.begin(), m_sleepers.end(), &self));
        m_changed.notify_all();
    }
    lock.lock();
    return done();
}

size_t CManualPollClock::advance(uint64_t ms) {
    std::lock_guard<std::mutex> g(m_mutex);
    const uint64_t now = m_now.fetch_add(ms, std::memory_order_acq_rel) + ms;
    size_t woken = 0;
    for (Sleeper* s : m_sleepers) {
        if (s->woken || s->deadline == kNever || s->deadline > now) continue;
        s->woken = true;
        // A sleeper leaves the list only under m_mutex, so s stays valid here.
        std::lock_guard<std::mutex> sleeperLock(*s->mutex);
        s->cv->notify_all();
        ++woken;
    }
    return woken;
}

size_t CManualPollClock::countLocked(bool any) const {
    size_t n = 0;
    for (const Sleeper* s : m_sleepers) n += (!s->woken && (any || s->deadline != kNever)) ? 1 : 0;
    return n;
}

size_t CManualPollClock::sleeperCount() {
    std::lock_guard<std::mutex> g(m_mutex);
    return countLocked(true);
}

std::vector<uint64_t> CManualPollClock::deadlines() {
    std::lock_guard<std::mutex> g(m_mutex);
    return deadlinesLocked();
}

std::vector<uint64_t> CManualPollClock::deadlinesLocked() const {
    std::vector<uint64_t> out;
    for (const Sleeper* s : m_sleepers)
        if (!s->woken) out.push_back(s->deadline);
    std::sort(out.begin(), out.end());
    return out;
}

bool CManualPollClock::waitForSleepers(size_t n, bool any, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> g(m_mutex);
    return m_changed.wait_for(g, limit, [&] { return countLocked(any) >= n; });
}

bool CManualPollClock::waitForDeadlines(const std::vector<uint64_t>& sorted, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> g(m_mutex);
    return m_changed.wait_for(g, limit, [&] { return deadlinesLocked() == sorted; });
}

} // namespace GEngine
