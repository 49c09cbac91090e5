// The shell's whole path with the game's own buttons, played by a script
// headless through the run command: the stub login, the ranch, the friends
// screen and a friend's ranch from its grid, that ranch's leave-message button
// into the native "留言" frame and "返回" back to the game, home, the main
// screen's back button and its exit confirmation back to the login screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

const std::string kScript = std::string(DemoRun::kLogIn) + R"(frames 60
# The info panel's friends button, then a friend of the grid once the friend
# list has filled it (the cell's delete button shows with its friend).
await-game 203/302
game-tap 203/302
await-game 200/302/400/501/#7
game-tap 200/302/400/501
# The visited ranch's bar: its leave-message button.
await-game 206/306
frames 30
game-shot visited.png
game-tap 206/306
expect-game native
frames 30
expect 留言
shot native-screen.png
tap 返回
frames 30
expect-game running
expect-not 留言
# Home, then the back button asks whether to leave.
game-tap 202
frames 120
game-tap 202
await-game box-yes
game-shot confirm.png
game-tap box-yes
expect-game none
frames 40
expect 登录
shot login.png
)";

TEST(FriendVisitRun, AFriendsLeaveMessageButtonOpensTheNativeFrameAndTheExitConfirmationLeaves) {
    DemoRun run;
    const std::string script = run.save() + "/visit.txt";
    std::ofstream(script) << kScript;
    // No polls: each ranch load is a step's.
    const DemoRun::Edit noPolls = DemoRun::noPolls();
    ASSERT_TRUE(run.start({"--shell-script", script, "--shot", run.shots()}, {}, {noPolls, DemoRun::openMainTask()}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    ASSERT_EQ(status, 0) << run.output() << run.serverLog();

    Picture visited, screen, confirm, login;
    ASSERT_TRUE(visited.load(run.shots() + "/visited.png")) << run.output();
    ASSERT_TRUE(screen.load(run.shots() + "/native-screen.png"));
    ASSERT_TRUE(confirm.load(run.shots() + "/confirm.png"));
    ASSERT_TRUE(login.load(run.shots() + "/login.png"));
    const auto grass = [](int r, int g, int b) { return g > r + 15 && g > b + 25 && g > 90; };
    EXPECT_GT(visited.share(160, 110, 420, 270, grass), 0.2) << "the friend's yard";
    const auto grey = [](int r, int g, int b) { return std::abs(r - 197) < 8 && std::abs(g - 204) < 8 && std::abs(b - 212) < 8; };
    // Below the leave-message screen's text box and canned line.
    EXPECT_GT(screen.share(0, 170, 480, 320, grey), 0.9) << "the native frame";
    const auto green = [](int r, int g, int b) { return std::abs(r - 156) < 8 && std::abs(g - 222) < 8 && std::abs(b - 145) < 8; };
    EXPECT_GT(login.share(0, 0, 480, 50, green), 0.9) << "the login screen";

    // One login; the friend list, then the own ranch, the friend's and the own again.
    const std::vector<int> acts = answeredActs(run.serverLog());
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1001), 1) << run.serverLog();
    EXPECT_NE(std::find(acts.begin(), acts.end(), 3110), acts.end()) << run.serverLog();
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1088), 3) << run.serverLog();
}

TEST(FriendVisitRun, APathThatNamesNoShownControlEndsTheRunWithItsReason) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        // Ended while the first-run copy still runs: the run ends cleanly all the same.
        {"game-tap 203/302", "the game does not show"},
        {"await-game 203/302\ngame-tap 203/9999", "no view 203/9999"},
        {"await-game 203/302\ngame-tap 203/3x", "no view 203/3x"},
        {"await-game 203/302\ngame-tap 203//302", "an empty step in 203//302"},
        {"await-game 203/302\ngame-tap box-yes", "no message box shows"},
        {"await-game 203/302\ngame-tap 206/306", "no view 206"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        DemoRun run;
        const std::string script = run.save() + "/bad.txt";
        // The login starts; a line that does not wait for the game runs while the
        // first-run copy may still run, the others once the update offer is declined.
        const std::string line = c.line;
        const bool waits = line.rfind("await-game", 0) == 0;
        std::ofstream(script) << "tap-tag 11\ntype demo\nkey Tab\ntype demo1234\nkey Return\n"
                              << (waits ? "await 继续使用\ntap 继续使用\n" : "") << line << "\n";
        ASSERT_TRUE(run.start({"--shell-script", script, "--shot", run.shots()}));
        int status = -1;
        ASSERT_TRUE(run.wait(std::chrono::minutes(2), status)) << run.output();
        EXPECT_EQ(status, 1) << run.output();
        EXPECT_NE(run.output().find(c.error), std::string::npos) << run.output();
    }
}

// The back button's exit box covers the friends button: await-game takes the
// button again once "取消" has closed the box, and with the box up it fails
// naming the box instead of letting a game-tap land on it.
TEST(FriendVisitRun, AwaitGameTakesAControlOnlyWhileNoBoxCoversIt) {
    const std::string script = std::string(DemoRun::kLogIn) + R"(await-game 203/302
game-tap 202
await-game box-no
game-tap box-no
await-game 203/302
game-tap 202
await-game box-no
await-game 203/302
)";
    DemoRun run;
    std::ofstream(run.save() + "/cover.txt") << script;
    const DemoRun::Edit noPolls = DemoRun::noPolls();
    ASSERT_TRUE(run.start({"--shell-script", run.save() + "/cover.txt", "--shot", run.shots()}, {},
                          {noPolls, DemoRun::openMainTask()}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    EXPECT_EQ(status, 1) << run.output();
    // Every line ran but the last, which waited out its time under the second box.
    const auto lines = std::count(script.begin(), script.end(), '\n');
    EXPECT_NE(run.output().find("cover.txt:" + std::to_string(lines) + ": the game did not show 203/302 in time " +
                                "(203/302 is covered by the message box"),
              std::string::npos)
        << run.output();
    // No press reached the friends button.
    const std::vector<int> acts = answeredActs(run.serverLog());
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 3110), 0) << run.serverLog();
}

} // namespace
} // namespace tillora::test
