// The personal settings in the shell as the player meets them, played by a
// script headless through the run command: from the ranch to the settings
// (code 2), the profile fetched, a new nickname typed and saved, and back in
// the game its status bar shows the new nickname; the local server stored it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

TEST(SettingsRun, ANewNicknameShowsInTheStatusBar) {
    DemoRun run;
    const std::string script = run.save() + "/settings.txt";
    std::ofstream(script) << DemoRun::kLogIn << R"(frames 30
await-game-text 小牧场主
game-shot before.png
# The status bar's settings button sets this code.
game-code 2
frames 1
expect-game native
await 个人设置
# The detail settings fetch the profile, so the nickname editor starts with it.
tap 高级设置
await 好友验证开关
tap 返回
await 修改昵称
tap 修改昵称
await 小牧场主
frames 30
tap 小牧场主
key Ctrl-A
type 新的牧场主
tap 提交
await 修改昵称成功
shot saved.png
tap 返回
await 修改签名
tap 返回
frames 30
expect-game running
await-game-text 新的牧场主
frames 60
game-shot ranch.png
)";
    ASSERT_TRUE(run.start({"--shell-script", script, "--shot", run.shots()}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    ASSERT_EQ(status, 0) << run.output();

    const std::vector<int> acts = answeredActs(run.serverLog());
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 3002), 1) << run.serverLog();
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 3001), 1) << run.serverLog();
    Picture saved;
    ASSERT_TRUE(saved.load(run.shots() + "/saved.png"));
    // The alert's dark box over the editor's dimmed ground, its two white buttons.
    const auto box = [](int r, int g, int b) { return b > r + 40 && b > 60 && r < 60 && g < 80; };
    const auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
    EXPECT_GT(saved.share(100, 105, 380, 215, box), 0.4);
    EXPECT_GT(saved.share(115, 175, 230, 202, white), 0.6);
    EXPECT_GT(saved.share(250, 175, 365, 202, white), 0.6);
    EXPECT_LT(saved.share(0, 230, 480, 320, box), 0.05);

    // The status bar's name is drawn anew; the gold below it stays as it was.
    Picture before, after;
    ASSERT_TRUE(before.load(run.shots() + "/before.png"));
    ASSERT_TRUE(after.load(run.shots() + "/ranch.png"));
    const auto changed = [&](int x0, int y0, int x1, int y1) {
        long differ = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const uint8_t *a = before.at(x, y), *b = after.at(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90) ++differ;
            }
        return static_cast<double>(differ) / all;
    };
    EXPECT_GT(changed(22, 3, 82, 19), 0.1) << "the name";
    EXPECT_LT(changed(22, 62, 70, 78), 0.02) << "the gold";
}

} // namespace
} // namespace tillora::test
