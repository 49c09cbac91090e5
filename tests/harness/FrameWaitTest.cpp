// The shared frame wait: it ends as soon as its condition holds, and gives up
// only once both its time and its frames (one a frame period) are spent.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/FrameWait.h"

namespace tillora::test {
namespace {

using namespace std::chrono;

TEST(FrameWait, EndsAtTheFrameTheConditionHolds) {
    int drawn = 0;
    EXPECT_TRUE(runFramesUntil([&] { return drawn == 7; }, [&] { ++drawn; }, seconds(20), 16));
    EXPECT_EQ(drawn, 7);
}

TEST(FrameWait, SlowFramesStillGetTheFramesOfTheLimit) {
    // Frames of 30 ms against a limit of 100 ms in frames of 10 ms: the limit's
    // time is spent after four frames, its ten frames later.
    int drawn = 0;
    EXPECT_FALSE(runFramesUntil([] { return false; },
                                [&] {
                                    ++drawn;
                                    std::this_thread::sleep_for(milliseconds(30));
                                },
                                milliseconds(100), 10));
    EXPECT_EQ(drawn, 10);
    // A motion of nine ticks comes to rest within them.
    drawn = 0;
    EXPECT_TRUE(runFramesUntil([&] { return drawn == 9; },
                               [&] {
                                   ++drawn;
                                   std::this_thread::sleep_for(milliseconds(30));
                               },
                               milliseconds(100), 10));
}

TEST(FrameWait, QuickFramesStillGetTheTimeOfTheLimit) {
    // Frames that take no time: the ten frames are drawn at once, the wait goes
    // on for its 200 ms.
    const auto start = steady_clock::now();
    int drawn = 0;
    EXPECT_FALSE(runFramesUntil([] { return false; }, [&] { ++drawn; }, milliseconds(200), 20));
    EXPECT_GE(steady_clock::now() - start, milliseconds(200));
    EXPECT_GT(drawn, 10);
}

} // namespace
} // namespace tillora::test
