#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace tillora::test {

// A picture read back from a PNG, RGBA, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool load(const std::string& path);
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // Share of the rectangle's pixels (x, y from the top left) that pass.
    template <class Pred>
    double share(int x0, int y0, int x1, int y1, Pred pred) const {
        long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const uint8_t* p = at(x, y);
                if (pred(p[0], p[1], p[2])) ++hits;
            }
        return all ? static_cast<double>(hits) / all : 0;
    }
};

// The run command's body (tools/run/play.sh) on the build tree that holds this
// test: a save folder of its own (the client copies the demo bundle in), the local game
// server with the demo ranch, the client. The ranch polls every two seconds,
// so a run of a few seconds sees a poll.
class DemoRun {
public:
    DemoRun();
    ~DemoRun();

    // Script lines that log in from the login screen with the demo account
    // typed in, decline the update the run's ranch offers and wait for the ranch.
    static const char* const kLogIn;

    const std::string& save() const { return m_dir.path(); }
    // Another build tree than the one that holds this test (before start).
    void setBuild(const std::string& build) { m_build = build; }
    std::string shots() const { return m_dir.file("shots"); }
    // Writes a file (a script, say) into the save folder; its path.
    std::string writeFile(const std::string& name, const std::string& text) const;
    // Writes the script into the save folder and plays it headless with
    // --shell-script (shots into shots()); the run's exit status, or -1 when it
    // did not start or did not end within the limit.
    int playScript(const std::string& name, const std::string& text,
                   std::chrono::milliseconds limit = std::chrono::minutes(3));
    // A text of the demo ranch replaced before the run, each a whole
    // occurrence that must be there.
    struct Edit {
        std::string from;
        std::string to;
    };
    // Starts it with the options (and the extra environment, and the ranch
    // edited); false when an edit finds nothing to replace. The output of the run
    // goes to output().
    bool start(const std::vector<std::string>& options, const std::vector<std::string>& env = {},
               const std::vector<Edit>& edits = {});
    // The edit that keeps state polls out of a run of a minute and a half: the
    // client takes at most three times its base poll interval (30 s in the demo
    // bundle) and polls at the base interval when told longer, so a run slowed by
    // load would meet a poll, whose reply can pop the task box over the screen
    // being tapped.
    static Edit noPolls();
    // The edit that leaves the ranch's main task unfinished: a finished one pops
    // the task box over the own ranch whenever a reply refreshes the main screen,
    // which under load can come just before a tap meant for the screen beneath.
    static Edit openMainTask();
    bool wait(std::chrono::milliseconds limit, int& status) { return m_process.wait(limit, status); }
    void terminate() { m_process.terminate(); }
    std::string output() const;
    // The screenshots the run printed, in order (the last frame's last).
    std::vector<std::string> shotPaths() const;
    // The local game server's log.
    std::string serverLog() const;
    // Until the server's log holds the text, or the limit passes.
    bool waitForServerLog(const std::string& text, std::chrono::milliseconds limit);

private:
    TempDir m_dir;
    std::string m_build = TILLORA_BUILD_DIR;
    ServerProcess m_process;
};

// The acts the server's log shows answered, in order ("devserver: act=N ...").
std::vector<int> answeredActs(const std::string& serverLog);

} // namespace tillora::test
