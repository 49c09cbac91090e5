// The run command's store-platform settings: an app key of its own per save
// folder (48 lower-case hex digits, kept from run to run), the app id, and the
// platform service's address on the server the run started.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "FzCore/base/CSettings.h"
#include "tests/run/FakeBuild.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace tillora::test {
namespace {

// One run in the save folder; its settings afterwards.
bool runIn(const TempDir& build, const TempDir& save, const std::string& log, GEngine::CSettings& settings) {
    ServerProcess run;
    if (!run.start({"/bin/bash", TILLORA_PLAY_SCRIPT, "--build", build.path(), "--save", save.path(), "--headless"},
                   log))
        return false;
    int status = -1;
    if (!run.wait(std::chrono::seconds(60), status) || status != 0) return false;
    return settings.load(save.file("settings.ini"));
}

} // namespace

TEST(PlatformSettingsRun, EachSaveFolderGetsAKeyOfItsOwnKeptFromRunToRun) {
    TempDir build, one, two, logs;
    fakeBuild(build);
    GEngine::CSettings first, again, other;
    ASSERT_TRUE(runIn(build, one, logs.file("1.log"), first)) << readFile(logs.file("1.log"));
    ASSERT_TRUE(runIn(build, one, logs.file("2.log"), again)) << readFile(logs.file("2.log"));
    ASSERT_TRUE(runIn(build, two, logs.file("3.log"), other)) << readFile(logs.file("3.log"));
    const std::string key = first.get("nd_app_key");
    EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{48}"))) << "the key has the platform's form";
    EXPECT_EQ(again.get("nd_app_key"), key);
    EXPECT_NE(other.get("nd_app_key"), key);
    EXPECT_EQ(first.get("nd_app_id"), "100200");
    EXPECT_TRUE(std::regex_match(first.get("platform_base_url"),
                                 std::regex("http://127\\.0\\.0\\.1:[0-9]+/platform/")));
    const std::string serverLog = readFile(one.file("devserver.log"));
    EXPECT_EQ(serverLog.find(key), std::string::npos);
}

} // namespace tillora::test
