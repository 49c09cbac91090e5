#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace tillora::test {

// What a ranch-information request told its delegate, in order, shared with the
// test thread; done once the request (and with it the delegate) is gone.
class RanchLog {
public:
    void add(const std::string& event);
    void finished();
    bool waitDone(std::chrono::milliseconds limit = std::chrono::seconds(30));
    std::vector<std::string> events();

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::string> m_events;
    bool m_done = false;
};

} // namespace tillora::test
