// The run command's guide and guest roads without a display: the newcomer
// "newbie" and a new guest log in, enter the trial ranch and stand at the guide's
// first box, while the pollers keep still and nothing is saved over the ranch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

struct Road {
    const char* option;
    int loginAct;
};

class GuideRoad : public ::testing::TestWithParam<Road> {};

TEST_P(GuideRoad, EntersTheTrialRanchAtThePhaseBoxWithThePollersStill) {
    const Road road = GetParam();
    DemoRun run;
    ASSERT_TRUE(run.start({road.option, "--headless", "--frames", "480", "--shot", run.shots()}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    ASSERT_EQ(status, 0) << run.output();
    const std::vector<std::string> shots = run.shotPaths();
    ASSERT_FALSE(shots.empty()) << run.output();

    const std::vector<int> acts = answeredActs(run.serverLog());
    ASSERT_GE(acts.size(), 3u) << run.serverLog();
    EXPECT_EQ(acts[0], road.loginAct);
    EXPECT_NE(std::find(acts.begin(), acts.end(), 1088), acts.end()) << run.serverLog();
    // Eight seconds at polls of two: the pollers skip while the guide runs.
    EXPECT_EQ(std::find(acts.begin(), acts.end(), 1081), acts.end()) << run.serverLog();
    EXPECT_FALSE(std::filesystem::exists(run.save() + "/ranch-scenario.xml")) << "the trial saves nothing";

    // The phase box in the middle of the screen: its cream panel and its green
    // OK button.
    Picture last;
    ASSERT_TRUE(last.load(shots.back()));
    const auto cream = [](int r, int g, int b) { return r > 235 && g > 220 && b > 180; };
    const auto green = [](int r, int g, int b) { return g > 150 && g > r + 40 && g > b + 40; };
    EXPECT_GT(last.share(110, 95, 370, 190, cream), 0.5) << shots.back();
    EXPECT_GT(last.share(205, 200, 275, 225, green), 0.3) << shots.back();
}

INSTANTIATE_TEST_SUITE_P(Run, GuideRoad, ::testing::Values(Road{"--guide", 1001}, Road{"--guest", 1002}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return std::string(info.param.option + 2);
                         });

} // namespace
} // namespace tillora::test
