#pragma once
// What tests see of a resource update: every delegate call in order.
#include "FzClient/update/ResUpdateDelegate.h"
#include "tests/support/HttpRecorder.h"

#include <functional>
#include <string>
#include <vector>

namespace updatetest {

// Reports "verify <version> <code>", "config", "config failed <text>",
// "start <name> <size>", "downing <name> <length> <written> <total>",
// "finish <name>", "failed <name> <text>", "all", "done"; the recorder is told
// when the updater deletes it. onEvent runs after each event is recorded, on the
// caller's thread.
class RecordingUpdate : public GEngine::ResUpdateDelegate {
public:
    explicit RecordingUpdate(httptest::Recorder& r, std::function<void(const std::string&)> onEvent = {})
        : m_r(r), m_onEvent(std::move(onEvent)) {}
    ~RecordingUpdate() override { m_r.gone(); }

    void verifyNotify(int version, int code) override {
        say("verify " + std::to_string(version) + " " + std::to_string(code));
    }
    void configFileFinish() override { say("config"); }
    void getConfigFileFaile(const char* text) override { say(std::string("config failed ") + (text ? text : "(null)")); }
    void oneFileStartDown(std::string& name, int size) override { say("start " + name + " " + std::to_string(size)); }
    void oneFileDowning(std::string& name, int length, int written, int total) override {
        say("downing " + name + " " + std::to_string(length) + " " + std::to_string(written) + " " +
            std::to_string(total));
    }
    void oneFileDownFinish(std::string& name) override { say("finish " + name); }
    void oneFileDownFaile(std::string& name, const char* text) override {
        say("failed " + name + " " + (text ? text : "(null)"));
    }
    void allFileDownFinish() override { say("all"); }
    void updateFinish() override { say("done"); }

private:
    void say(const std::string& event) {
        m_r.add(event);
        if (m_onEvent) m_onEvent(event);
    }

    httptest::Recorder& m_r;
    std::function<void(const std::string&)> m_onEvent;
};

// The events from index from on, without the progress of pieces that arrived
// ("downing" with a length above 0); a failure's "downing <name> 0 ..." stays.
inline std::vector<std::string> steps(httptest::Recorder& r, size_t from = 0) {
    std::vector<std::string> out;
    const auto all = r.events();
    for (size_t i = from; i < all.size(); ++i) {
        const std::string& e = all[i];
        if (e.compare(0, 8, "downing ") == 0) {
            // "downing <name> <length> ..."
            size_t a = e.find(' ', 8);
            if (a != std::string::npos && e.compare(a + 1, 2, "0 ") != 0) continue;
        }
        out.push_back(e);
    }
    return out;
}

} // namespace updatetest
