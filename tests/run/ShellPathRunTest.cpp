// The shell as the player meets it, played by a script headless through the run
// command: the login with the demo account, the ranch, a native screen the game asks for and its
// way back, then the leave-game code back to the login screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

TEST(ShellPathRun, LoginRanchNativeScreenBackAndLeaveToLogin) {
    DemoRun run;
    ASSERT_EQ(run.playScript("path.txt", std::string("expect-game none\n") + DemoRun::kLogIn + R"(frames 60
expect-game running
game-shot ranch.png
# The leave-message button of the message detail dialog sets this code.
game-code 3
frames 1
expect-game native
frames 30
expect 留言
shot native-screen.png
tap 返回
frames 30
expect-game running
expect-not 留言
frames 10
# The back button's exit confirmation.
game-tap 202
await-game box-yes
game-tap box-yes
expect-game none
frames 40
expect 登录
shot login.png
)"), 0) << run.output();

    Picture ranch, screen, login;
    ASSERT_TRUE(ranch.load(run.shots() + "/ranch.png")) << run.output();
    ASSERT_TRUE(screen.load(run.shots() + "/native-screen.png"));
    ASSERT_TRUE(login.load(run.shots() + "/login.png"));
    const auto grass = [](int r, int g, int b) { return g > r + 15 && g > b + 25 && g > 90; };
    EXPECT_GT(ranch.share(160, 110, 420, 270, grass), 0.2) << "the ranch's yard";
    // The native frame's grey ground below its bar and under the leave-message
    // screen's text box and canned line, the login screen's green.
    const auto grey = [](int r, int g, int b) { return std::abs(r - 197) < 8 && std::abs(g - 204) < 8 && std::abs(b - 212) < 8; };
    EXPECT_GT(screen.share(0, 170, 480, 320, grey), 0.9);
    EXPECT_LT(screen.share(0, 0, 480, 44, grey), 0.5) << "the title bar";
    const auto green = [](int r, int g, int b) { return std::abs(r - 156) < 8 && std::abs(g - 222) < 8 && std::abs(b - 145) < 8; };
    EXPECT_GT(login.share(0, 0, 480, 50, green), 0.9);

    // Login, the welcome pull and the ranch reached the server once: leaving did not log in again.
    const std::vector<int> acts = answeredActs(run.serverLog());
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1001), 1) << run.serverLog();
    EXPECT_NE(std::find(acts.begin(), acts.end(), 1088), acts.end()) << run.serverLog();
}

TEST(ShellPathRun, GameCodeWantsACodeAndAFailingLineEndsTheRun) {
    DemoRun run;
    EXPECT_EQ(run.playScript("bad.txt", "expect 登录\ngame-code drei\n", std::chrono::minutes(1)), 1) << run.output();
    EXPECT_NE(run.output().find("bad.txt:2: game-code wants a code"), std::string::npos) << run.output();
}

TEST(ShellPathRun, TheShellHonoursTheSavedWindowScaleAndTheRunKeepsIt) {
    DemoRun run;
    std::ofstream(run.save() + "/settings.ini") << "window_scale = 2\nscreen_keyboard = 1\n";
    ASSERT_EQ(run.playScript("scale.txt", "expect 登录\nshot login.png\n", std::chrono::minutes(1)), 0) << run.output();
    Picture login;
    ASSERT_TRUE(login.load(run.shots() + "/login.png"));
    EXPECT_EQ(login.width, 960) << "two pixels a point";
    EXPECT_EQ(login.height, 640);
    const std::string settings = readFile(run.save() + "/settings.ini");
    EXPECT_NE(settings.find("window_scale = 2\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("screen_keyboard = 1\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("server_url_0 = "), std::string::npos) << "the run's own settings too";
}

} // namespace
} // namespace tillora::test
