#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tillora::test {

// Set once, on whichever thread (a request's delegate, from its destructor:
// the request is then gone); the test thread waits for it, bounded.
class DoneLatch {
public:
    void mark() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
        m_cv.notify_all();
    }
    bool wait(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, limit, [&] { return m_done; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
};

} // namespace tillora::test
