/*
 * A request delegate that flattens its three callbacks into lines of text in one locked list. Each
 * callback goes through add, which wakes a test blocked in waitEvent; the test then reads a copy
 * with events. A failure starts with "fail" and a request error with "error", so the two stay
 * apart even when number and text agree.
 */
#pragma once
// Records what a microblog request tells its delegate, with bounded waits.
#include "FzClient/protocol/SinaRequestDelegate.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace polltest {

class RecordingSinaDelegate : public GEngine::SinaRequestDelegate {
public:
    ~RecordingSinaDelegate() override = default;

    void didStartVerifyCredentials() override { add("verified"); }
    void didFailWithError(GEngine::eHttpError error, const char* text) override {
        add("fail " + std::to_string(error) + " " + (text ? text : "(null)"));
    }
    void didRequestError(GEngine::e_error_code code, const char* text) override {
        add("error " + std::to_string(static_cast<int>(code)) + " " + (text ? text : "(null)"));
    }

    bool waitEvent(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> l(m_mutex);
        // Lines are never removed, so this waits for the first event only; once there is one,
        // later calls return at once.
        return m_cv.wait_for(l, limit, [&] { return !m_events.empty(); });
    }
    std::vector<std::string> events() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_events;
    }

private:
    void add(const std::string& e) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_events.push_back(e);
        m_cv.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::string> m_events;
};

} // namespace polltest
