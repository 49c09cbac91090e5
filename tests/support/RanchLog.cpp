/*
 * Gathers events on one thread for another to read, with a single mutex guarding both the list and
 * the done flag.
 */
#include "tests/support/RanchLog.h"

namespace tillora::test {

void RanchLog::add(const std::string& event) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(event);
}

void RanchLog::finished() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done = true;
    m_cv.notify_all();
}

bool RanchLog::waitDone(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate also covers a finish that came before the wait.
    return m_cv.wait_for(lock, limit, [&] { return m_done; });
}

std::vector<std::string> RanchLog::events() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

} // namespace tillora::test
