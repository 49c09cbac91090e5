#pragma once
// A state poller for the loop suites: answers the pacing parameters it was
// given, skips when told, and records every poll the loops send.
#include "FzClient/protocol/IStatePoller.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace polltest {

struct Poll {
    GEngine::e_whose_ranch whose;
    bool withMsgId;
};

class RecordingPoller : public GEngine::IStatePoller {
public:
    std::map<int, int> params;

    int gameParam(int index) override {
        std::lock_guard<std::mutex> l(m_mutex);
        auto it = params.find(index);
        return it == params.end() ? 30 : it->second;
    }
    bool skipPoll(GEngine::e_whose_ranch whose) override {
        std::lock_guard<std::mutex> l(m_mutex);
        ++m_timeouts;
        m_cv.notify_all();
        return whose == GEngine::WHOSE_OWN_RANCH ? m_skipOwn : m_skipFriend;
    }
    void sendPoll(GEngine::e_whose_ranch whose, bool withMsgId) override {
        std::unique_lock<std::mutex> l(m_mutex);
        m_polls.push_back({whose, withMsgId});
        m_cv.notify_all();
        // A held poll keeps its loop busy, as a slow start of a request would.
        m_cv.wait(l, [&] { return !m_hold; });
    }

    void setSkip(bool own, bool frid) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_skipOwn = own;
        m_skipFriend = frid;
    }
    void setParam(int index, int value) {
        std::lock_guard<std::mutex> l(m_mutex);
        params[index] = value;
    }
    void hold(bool on) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_hold = on;
        m_cv.notify_all();
    }
    // Until n polls (or n time-outs) were seen; bounded, so a broken loop fails.
    bool waitPolls(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> l(m_mutex);
        return m_cv.wait_for(l, limit, [&] { return m_polls.size() >= n; });
    }
    bool waitTimeouts(int n, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> l(m_mutex);
        return m_cv.wait_for(l, limit, [&] { return m_timeouts >= n; });
    }
    std::vector<Poll> polls() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_polls;
    }
    int timeouts() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_timeouts;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Poll> m_polls;
    int m_timeouts = 0;
    bool m_skipOwn = false;
    bool m_skipFriend = false;
    bool m_hold = false;
};

} // namespace polltest
