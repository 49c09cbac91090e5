// The main queue on the fake clock: delayed work in time order, timers that repeat
// and cancel (also from inside their own task), posts from inside a task.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKMainQueue.h"
#include "Platform/shellkit/SKNotificationCenter.h"

using namespace GEngine;

TEST(MainQueue, DelayedTasksFireInTimeOrderOnlyOnceDue) {
    SKFakeClock clock;
    SKMainQueue queue(clock);
    std::string order;
    queue.postDelayed(0.3, [&] { order += "c"; });
    queue.postDelayed(0.1, [&] { order += "a"; });
    queue.postDelayed(0.2, [&] { order += "b"; });
    queue.postDelayed(0.1, [&] { order += "A"; });  // same time: after the first 0.1
    queue.post([&] { order += "now"; });

    struct Step {
        double advance;
        const char* expected;
    };
    const Step steps[] = {{0, "now"}, {0.099, "now"}, {0.002, "nowaA"}, {0.1, "nowaAb"}, {0.5, "nowaAbc"}, {1, "nowaAbc"}};
    for (const Step& s : steps) {
        clock.advance(s.advance);
        queue.runPending();
        EXPECT_EQ(order, s.expected) << "at " << clock.now();
    }
    EXPECT_LT(queue.nextDue(), 0);
}

TEST(MainQueue, APostFromATaskRunsInTheNextRoundNotTheSame) {
    SKFakeClock clock;
    SKMainQueue queue(clock);
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        queue.post(again);
    };
    queue.post(again);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST(MainQueue, RepeatingTimerKeepsItsRhythmAndCancelsItselfFromInside) {
    SKFakeClock clock;
    SKMainQueue queue(clock);
    std::vector<double> times;
    int id = 0;
    id = queue.scheduleTimer(0.5, true, [&] {
        times.push_back(clock.now());
        if (times.size() == 3) queue.cancelTimer(id);
    });
    for (int frame = 0; frame < 180; ++frame) {  // three seconds of 60 frames
        clock.advance(1.0 / 60);
        queue.runPending();
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.5, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(times[1], 1.0, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(times[2], 1.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(queue.waiting(), 0u);
}

TEST(MainQueue, OneShotTimerFiresOnceAndACancelledOneNever) {
    SKFakeClock clock;
    SKMainQueue queue(clock);
    int once = 0, cancelled = 0;
    queue.scheduleTimer(0.2, false, [&] { ++once; });
    const int id = queue.scheduleTimer(0.2, false, [&] { ++cancelled; });
    queue.cancelTimer(id);
    queue.cancelTimer(id);  // twice is harmless
    queue.cancelTimer(9999);
    clock.advance(1);
    queue.runPending();
    clock.advance(1);
    queue.runPending();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST(MainQueue, ATimerThatFellBehindFiresOnceThenRunsFromNow) {
    SKFakeClock clock;
    SKMainQueue queue(clock);
    int fired = 0;
    queue.scheduleTimer(0.1, true, [&] { ++fired; });
    clock.advance(1.0);  // a frame that took a second
    queue.runPending();
    EXPECT_EQ(fired, 1);
    clock.advance(0.05);
    queue.runPending();
    EXPECT_EQ(fired, 1);
    clock.advance(0.06);
    queue.runPending();
    EXPECT_EQ(fired, 2);
}

namespace {

// Work that, freed, takes its observer away and may post once more, as the game's
// controller does when the last task holding it goes.
struct HeldByATask {
    HeldByATask(SKApplication& a, int t, bool& f, std::shared_ptr<HeldByATask> n)
        : app(a), token(t), freed(f), next(std::move(n)) {}
    HeldByATask(const HeldByATask&) = delete;
    HeldByATask& operator=(const HeldByATask&) = delete;
    SKApplication& app;
    int token;
    bool& freed;
    std::shared_ptr<HeldByATask> next;
    ~HeldByATask() {
        app.notifications().removeObserver(token);
        if (next) app.mainQueue().post([held = next] {});
        freed = true;
    }
};

} // namespace

// An application that ends with tasks still waiting frees them unrun while its
// notification centre lives, and what their freeing posts too.
TEST(MainQueue, WorkStillWaitingWhenTheApplicationEndsIsFreedUnrunWhileTheCentreLives) {
    SKFakeClock clock;
    bool ran = false, firstFreed = false, secondFreed = false, timedFreed = false;
    {
        SKApplication app(clock);
        const auto observe = [&] { return app.notifications().addObserver("left", [](const SKNotification&) {}); };
        auto second = std::make_shared<HeldByATask>(app, observe(), secondFreed, nullptr);
        auto first = std::make_shared<HeldByATask>(app, observe(), firstFreed, second);
        second.reset();
        app.mainQueue().post([first, &ran] { ran = true; });
        first.reset();
        auto timed = std::make_shared<HeldByATask>(app, observe(), timedFreed, nullptr);
        app.mainQueue().postDelayed(5, [timed, &ran] { ran = true; });
        app.mainQueue().scheduleTimer(1, true, [timed, &ran] { ran = true; });
        timed.reset();
        EXPECT_EQ(app.mainQueue().waiting(), 3u);
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(firstFreed);
    EXPECT_TRUE(secondFreed);
    EXPECT_TRUE(timedFreed);
}
