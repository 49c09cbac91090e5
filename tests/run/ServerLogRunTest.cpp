// The run command keeps the local game server's log of every run: a second run
// in the same save folder appends to devserver.log. The client here is a stand-in
// that ends at once, so the run is the server's start and stop alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/run/FakeBuild.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace tillora::test {
namespace {

int play(const TempDir& build, const TempDir& save, const std::string& log) {
    ServerProcess run;
    EXPECT_TRUE(run.start({"/bin/bash", TILLORA_PLAY_SCRIPT, "--build", build.path(), "--save", save.path(),
                           "--headless"},
                          log));
    int status = -1;
    EXPECT_TRUE(run.wait(std::chrono::seconds(60), status)) << readFile(log);
    return status;
}

size_t count(const std::string& text, const std::regex& line) {
    const std::sregex_iterator first(text.begin(), text.end(), line), end;
    return static_cast<size_t>(std::distance(first, end));
}

TEST(ServerLogRun, EveryStartAppendsToTheServersLog) {
    TempDir build, save, logs;
    fakeBuild(build);
    ASSERT_EQ(play(build, save, logs.file("first.log")), 0) << readFile(logs.file("first.log"));
    const std::string first = readFile(save.file("devserver.log"));
    ASSERT_EQ(count(first, std::regex("devserver: listening on http://127\\.0\\.0\\.1:[0-9]+\n")), 1u) << first;
    ASSERT_EQ(count(first, std::regex("devserver: stopped\n")), 1u) << first;

    ASSERT_EQ(play(build, save, logs.file("second.log")), 0) << readFile(logs.file("second.log"));
    const std::string both = readFile(save.file("devserver.log"));
    // The first run's lines stay as they were, the second run's follow them.
    ASSERT_EQ(both.compare(0, first.size(), first), 0) << both;
    const std::string second = both.substr(first.size());
    EXPECT_EQ(count(second, std::regex("devserver: listening on http://127\\.0\\.0\\.1:[0-9]+\n")), 1u) << both;
    EXPECT_EQ(count(second, std::regex("devserver: stopped\n")), 1u) << both;
}

} // namespace
} // namespace tillora::test
