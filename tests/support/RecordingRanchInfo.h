/*
 * A fake ranch-information service that installs itself for its own lifetime and keeps what
 * callers pass it. Pulls and user sections go into two lists under one mutex, and each addition
 * wakes the waiters. A test triggers the client code, waits for a number of pulls, then reads
 * copies of the lists.
 */
#pragma once
// Stands in for the ranch-information request behind its seam: records each
// pull asked for and each user section handed over, with bounded waits.
#include "FzClient/protocol/IRanchInfoService.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace polltest {

struct Pull {
    uint32_t farmId;
    GEngine::e_whose_ranch whose;
    unsigned int sections;
};

class RecordingRanchInfo : public GEngine::IRanchInfoService {
public:
    RecordingRanchInfo() { GEngine::setRanchInfoService(this); }
    // Puts back null, not the service set before, so use one recorder at a time and let it outlive
    // the code that calls it.
    ~RecordingRanchInfo() override { GEngine::setRanchInfoService(nullptr); }

    void pullChangedSections(uint32_t farmId, GEngine::e_whose_ranch whose, unsigned int sections) override {
        std::lock_guard<std::mutex> l(m_mutex);
        m_pulls.push_back({farmId, whose, sections});
        m_cv.notify_all();
    }
    void parseUserInfo(const TiXmlElement* lscene, uint32_t uid) override {
        TiXmlPrinter printer;
        // Without indent and line breaks the element prints as one line, which a test can compare
        // whole.
        printer.SetIndent("");
        printer.SetLineBreak("");
        if (lscene) lscene->Accept(&printer);
        std::lock_guard<std::mutex> l(m_mutex);
        // A null element leaves the text after the uid empty: uid 7 is recorded as "7 " with the
        // space.
        m_users.push_back(std::to_string(uid) + " " + printer.Str());
        m_cv.notify_all();
    }

    bool waitPulls(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> l(m_mutex);
        // Counts all pulls since construction, not since the last wait: after two pulls, waiting
        // for one more means n = 3.
        return m_cv.wait_for(l, limit, [&] { return m_pulls.size() >= n; });
    }
    std::vector<Pull> pulls() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_pulls;
    }
    std::vector<std::string> users() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_users;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Pull> m_pulls;
    std::vector<std::string> m_users;
};

} // namespace polltest
