// The login screen in the run, played by scripts headless through the run
// command: a new save folder logs in with typed keys, is offered the update,
// takes it and reaches the ranch with the new files in place; guest play
// enters the trial ranch, leaves, and the next "试玩" enters again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/DemoRun.h"
#include "tests/support/TempDir.h"

namespace tillora::test {
namespace {

TEST(LoginRun, ANewSaveFolderLogsInTakesTheOfferedUpdateAndReachesTheRanch) {
    DemoRun run;
    const std::string script = run.writeFile("login.txt", R"(expect 登录
expect V1.2.11
expect 游戏账号
tap-tag 11
type demo
key Tab
type demo1234
key Return
frames 2
expect 正在登录游戏服务器...
await 开始升级
shot offer.png
tap 开始升级
await-ranch
frames 30
expect-game running
game-shot ranch.png
)");
    ASSERT_TRUE(run.start({"--shell-script", script, "--shot", run.shots()}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    ASSERT_EQ(status, 0) << run.output();

    // The list, then each file, then the ranch: in that order, once each.
    const std::string log = run.serverLog();
    const size_t login = log.find("act=1001 status=200 code=10000");
    const size_t list = log.find("path=/update/config.dat status=200");
    const size_t notice = log.find("path=/update/notice.txt");
    const size_t season = log.find("path=/update/season/spring.txt");
    const size_t ranch = log.find("act=1088 status=200");
    ASSERT_NE(login, std::string::npos) << log;
    ASSERT_NE(list, std::string::npos) << log;
    ASSERT_NE(notice, std::string::npos) << log;
    ASSERT_NE(season, std::string::npos) << log;
    ASSERT_NE(ranch, std::string::npos) << log;
    EXPECT_LT(login, list);
    EXPECT_LT(list, std::min(notice, season));
    EXPECT_LT(std::max(notice, season), ranch);
    EXPECT_EQ(readFile(run.save() + "/res/update/notice.txt"), "欢迎来到牧场！新的一季开始了。");
    EXPECT_EQ(readFile(run.save() + "/res/update/season.txt"), "春季：草场返青，动物产量提高。");
    // The typed password reached no file but the server's own records.
    for (const char* file : {"/run.log", "/devserver.log", "/Save/acc.dat"})
        EXPECT_EQ(readFile(run.save() + file).find("demo1234"), std::string::npos) << file;

    Picture offer;
    ASSERT_TRUE(offer.load(run.shots() + "/offer.png"));
    // The alert's dark blue box over the login screen.
    const auto alertBlue = [](int r, int g, int b) { return b > r + 40 && b > g + 20 && r < 60; };
    EXPECT_GT(offer.share(120, 110, 360, 210, alertBlue), 0.3);
}

TEST(LoginRun, GuestPlayEntersTheTrialRanchAndTheNextTryPlayComesBack) {
    DemoRun run;
    // "试玩", the offer passed by, the trial ranch.
    const std::string round = "expect 试玩\ntap 试玩\nawait 继续使用\ntap 继续使用\nawait-ranch\nframes 20\n"
                              "expect-game running\n";
    // Between the rounds, the exit confirmation back to the login screen.
    const std::string script = run.writeFile("guest.txt", round + "game-code 1\nframes 1\nexpect-game none\nframes 40\n" + round);
    ASSERT_TRUE(run.start({"--shell-script", script, "--shot", run.shots()}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    ASSERT_EQ(status, 0) << run.output();
    const std::vector<int> acts = answeredActs(run.serverLog());
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1002), 2) << run.serverLog();
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1001), 0) << run.serverLog();
    // The guest file names the trial ranch both entries played.
    const std::string plist = readFile(run.save() + "/tryplay.plist");
    EXPECT_NE(plist.find("sq_ch_tryPlayId"), std::string::npos) << plist;
    EXPECT_EQ(plist.find("<string>0</string>"), std::string::npos) << plist;
    // The trial ranch's id is the guest's own id (a guest's: above the game's
    // ranch 10001's, below the players' 20000), not a count of trials.
    const size_t at = plist.find("<string>", plist.find("sq_ch_tryPlayId"));
    ASSERT_NE(at, std::string::npos) << plist;
    const long visitId = std::strtol(plist.c_str() + at + 8, nullptr, 10);
    EXPECT_GT(visitId, 10001) << plist;
    EXPECT_LT(visitId, 20000) << plist;
}

} // namespace
} // namespace tillora::test
