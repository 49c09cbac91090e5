#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tillora::test {

// A stand-in for the main queue: any thread posts without waiting, the test's
// thread runs what was posted when it says so.
class PostQueue {
public:
    using Post = std::function<void(std::function<void()>)>;

    Post post() {
        return [this](std::function<void()> f) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_posted.push_back(std::move(f));
            m_changed.notify_all();
        };
    }
    // Runs the next posted closure, waiting for one up to limit; false when none came.
    bool runOne(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::function<void()> f;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_changed.wait_for(lock, limit, [&] { return !m_posted.empty(); })) return false;
            f = std::move(m_posted.front());
            m_posted.erase(m_posted.begin());
        }
        f();
        return true;
    }
    size_t waiting() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_posted.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::function<void()>> m_posted;
};

} // namespace tillora::test
