// The run command without a display: the client logs in, enters the demo ranch
// and draws it for a few hundred frames against the local game server, writing
// screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

bool near(int a, int b, int tolerance) { return std::abs(a - b) <= tolerance; }

// The demo ranch's main task is done, and its task-finished box would cover
// most of the yard (its cream passing for the cows' white): here the task is
// still under way, so the last frame shows the yard itself.
const DemoRun::Edit kMainTaskUnderWay{"<Item><ID>2</ID><T>1</T><G>4</G><S>1</S><M>收获 1/1</M></Item>",
                                      "<Item><ID>2</ID><T>1</T><G>4</G><M>收获 0/1</M></Item>"};

TEST(HeadlessRun, ShowsTheRanchWithItsHudAndTalksToTheServer) {
    DemoRun run;
    ASSERT_TRUE(run.start({"--headless", "--frames", "420", "--shot", run.shots()}, {}, {kMainTaskUnderWay}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    ASSERT_EQ(status, 0) << run.output();

    // The paths of the screenshots, the last frame's last.
    const std::vector<std::string> shots = run.shotPaths();
    ASSERT_GE(shots.size(), 2u) << run.output();
    EXPECT_EQ(std::filesystem::path(shots.back()).filename(), "frame-00420.png");
    for (const std::string& s : shots) EXPECT_TRUE(std::filesystem::exists(s)) << s;

    Picture last;
    ASSERT_TRUE(last.load(shots.back()));
    ASSERT_EQ(last.width, 480);
    ASSERT_EQ(last.height, 320);
    const auto grass = [](int r, int g, int b) { return g > r + 15 && g > b + 25 && g > 90; };
    const auto paper = [](int r, int g, int b) { return r > 225 && g > 205 && b > 160 && b < 240 && r >= b; };
    const auto wood = [](int r, int g, int b) { return r > 110 && r < 225 && g > 60 && g < 170 && b < 110 && r > g; };
    // The yard between the bars: mostly grass, and animals on it (the pigs' pink
    // and the cows' white are nowhere else on the screen).
    EXPECT_GT(last.share(160, 110, 420, 270, grass), 0.2);
    const double pink = last.share(150, 80, 440, 272, [](int r, int g, int b) {
        return near(r, 240, 20) && near(g, 165, 30) && near(b, 180, 30);
    });
    const double white = last.share(150, 80, 440, 272, [](int r, int g, int b) {
        return r > 225 && g > 225 && b > 215;
    });
    EXPECT_GT(pink, 0.002) << "pigs";
    EXPECT_GT(white, 0.002) << "cows and sheep";
    // The status bar at the top left is paper, the info panel at the top right
    // wood with its buttons, the command bar's buttons at the bottom left.
    EXPECT_GT(last.share(0, 0, 150, 80, paper), 0.3);
    EXPECT_GT(last.share(169, 0, 444, 36, wood), 0.1);
    EXPECT_GT(last.share(0, 272, 260, 320, [](int r, int g, int b) {
        return (r > 180 && g > 110 && g < 190 && b < 80) || (g > 150 && r < 150 && b < 110);  // harvest, feed
    }), 0.05);

    // Login, the welcome pull, the ranch and at least one poll reached the server.
    const std::vector<int> acts = answeredActs(run.serverLog());
    for (int act : {1001, 1089, 1088, 1081})
        EXPECT_NE(std::find(acts.begin(), acts.end(), act), acts.end()) << act << "\n" << run.serverLog();
}

} // namespace
} // namespace tillora::test
