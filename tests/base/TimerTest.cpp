/*
 * Drives the timer classes with a manual clock or with hand-given steps, so no test waits for real
 * time. CTimer turns clock readings into the time since the last call; that delta goes to
 * CTimeCounterList::tick, which advances the listed counters, and these call their listener.
 * CTimeCounter reports its running total on every step, while CTimerClock reports only once its
 * period has gathered. Recorder keeps the reported numbers in a vector owned by the test. The last
 * test joins the whole chain as a frame loop.
 */
#include "FzCore/base/CTimeCounter.h"
#include "FzCore/base/CTimeCounterList.h"
#include "FzCore/base/CTimeListener.h"
#include "FzCore/base/CTimer.h"
#include "FzCore/base/CTimerClock.h"
#include "FzCore/base/ITimeSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace GEngine;

namespace {

// Installs a manual clock for one test.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { setTimeSource(&m_clock); }
    // The installed source is a member of the fixture, so its pointer has to be withdrawn before
    // the fixture is destroyed.
    void TearDown() override { setTimeSource(nullptr); }
    // The monotonic reading starts at 5000 and the wall clock at its own value. They are set apart
    // so that a test can move one without the other.
    CManualTimeSource m_clock{5000, 1700000000000ULL};
};

// Records what it was told; can run an action from inside the callback.
struct Recorder : CTimeListener {
    Recorder(std::vector<float>* calls, bool* deleted = nullptr) : m_calls(calls), m_deleted(deleted) {}
    ~Recorder() override {
        // The flag lives in the test, so a deletion can be seen after the object is gone.
        if (m_deleted) *m_deleted = true;
    }
    void OnTimeElpase(float ms) override {
        m_calls->push_back(ms);
        // The action runs after the value is stored, so a call is on record even when the action
        // changes the counter list.
        if (m_action) m_action();
    }
    std::vector<float>* m_calls;
    bool* m_deleted;
    std::function<void()> m_action;
};

} // namespace

TEST_F(TimerTest, ZeroUntilStartedThenTimeSinceLastCall) {
    CTimer t;
    m_clock.advance(100);
    EXPECT_EQ(t.GetTimeElapse(), 0.0f);
    EXPECT_TRUE(t.isStopped());
    t.StartTimer();
    m_clock.advance(16);
    EXPECT_EQ(t.GetTimeElapse(), 16.0f);
    m_clock.advance(17);
    // Every reading starts the next span: 16 and then 17, not 33.
    EXPECT_EQ(t.GetTimeElapse(), 17.0f);
    EXPECT_EQ(t.GetTimeElapse(), 0.0f) << "no time went by";
}

TEST_F(TimerTest, FrameDeltaIgnoresWallClockSteps) {
    CTimer t;
    t.StartTimer();
    m_clock.advance(20);
    m_clock.setWall(1000); // the user sets the clock back by decades
    EXPECT_EQ(t.GetTimeElapse(), 20.0f);
    EXPECT_EQ(CTimer::getRealTime(), 1000u) << "now follows the wall clock";
    m_clock.setWall(1800000000000ULL);
    m_clock.advance(16);
    EXPECT_EQ(t.GetTimeElapse(), 16.0f);
}

TEST_F(TimerTest, BackwardMonotonicSourceGivesAnEmptyFrame) {
    CTimer t;
    t.StartTimer();
    m_clock.setMonotonic(4000); // 1000 before the start: an unsigned difference would wrap
    EXPECT_EQ(t.GetTimeElapse(), 0.0f);
    m_clock.advance(10);
    EXPECT_EQ(t.GetTimeElapse(), 10.0f) << "continues from the new reading";
}

TEST(CTimerClock, FiresOnceWhenThePeriodGathersAndDropsTheExcess) {
    std::vector<float> calls;
    CTimerClock clock(1000, new Recorder(&calls));
    clock.elpase(400);
    clock.elpase(400);
    EXPECT_TRUE(calls.empty());
    clock.elpase(400);
    // 400 + 400 stays below 1000. The third step makes 1200, and the listener gets this gathered
    // time, not the period.
    EXPECT_EQ(calls, std::vector<float>{1200});
    EXPECT_EQ(clock.getAccumulated(), 0.0f) << "the 200 beyond the period are lost";
    clock.elpase(900);
    EXPECT_EQ(calls.size(), 1u);
    clock.elpase(100);
    // 900 + 100 is exactly the period and already fires, so the comparison includes equality.
    EXPECT_EQ(calls, (std::vector<float>{1200, 1000}));
    EXPECT_EQ(clock.getElapse(), 0.0f) << "a clock does not advance the counter total";
}

TEST(CTimerClock, LongFrameFiresOnce) {
    std::vector<float> calls;
    CTimerClock clock(1000, new Recorder(&calls));
    clock.elpase(2500);
    // 2500 covers two full periods, yet there is one call carrying the whole amount.
    EXPECT_EQ(calls, std::vector<float>{2500});
    CTimerClock silent(10, nullptr);
    silent.elpase(50); // no listener: nothing happens
    EXPECT_EQ(silent.getAccumulated(), 0.0f);
}

TEST(CTimeCounter, ListenerGetsTheRunningTotal) {
    std::vector<float> calls;
    CTimeCounter c(new Recorder(&calls));
    c.elpase(16);
    c.elpase(16);
    c.elpase(16);
    EXPECT_EQ(calls, (std::vector<float>{16, 32, 48}));
    // reCount sets the total back to zero, so the next step reports 16 and not 64.
    c.reCount();
    c.elpase(16);
    EXPECT_EQ(calls.back(), 16.0f);
    EXPECT_EQ(c.getElapse(), 16.0f);
}

TEST(CTimeCounter, OwnsItsListenerButSetListenerDoesNotDelete) {
    std::vector<float> calls;
    bool firstGone = false, secondGone = false;
    Recorder* first = new Recorder(&calls, &firstGone);
    {
        CTimeCounter c(first);
        // Replacing the listener hands the first one back to the test, which must delete it below.
        // The counter deletes only the one it holds when it is destroyed.
        c.setListener(new Recorder(&calls, &secondGone));
        EXPECT_FALSE(firstGone);
    }
    EXPECT_TRUE(secondGone) << "the counter deletes its current listener";
    EXPECT_FALSE(firstGone);
    delete first;
}

TEST(CTimeCounterList, AddRestartsAndNullIsIgnored) {
    std::vector<float> calls;
    CTimeCounterList list;
    CTimeCounter c(new Recorder(&calls));
    c.elpase(100);
    list.addTimeCounter(nullptr);
    list.addTimeCounter(&c);
    EXPECT_EQ(list.activeCount(), 1u);
    list.tick(16);
    // The counter held 100 before it was added. Without the restart the listener would get 116.
    EXPECT_EQ(calls.back(), 16.0f) << "adding restarted the total";
}

TEST(CTimeCounterList, AddedTwiceRemovedOnceLeavesOneAdvance) {
    std::vector<float> calls;
    CTimeCounterList list;
    CTimeCounter c(new Recorder(&calls));
    list.addTimeCounter(&c);
    list.addTimeCounter(&c);
    list.tick(10);
    EXPECT_EQ(c.getElapse(), 20.0f) << "listed twice: advanced twice";
    list.removeTimeCounter(&c);
    list.tick(10);
    // The first tick advanced both entries, 10 + 10 = 20. The removal takes out a single entry, so
    // the second tick adds 10.
    EXPECT_EQ(c.getElapse(), 30.0f);
    EXPECT_EQ(list.activeCount(), 1u);
}

TEST(CTimeCounterList, RemovalTakesEffectAtTheNextTick) {
    std::vector<float> calls;
    CTimeCounterList list;
    CTimeCounter a(new Recorder(&calls));
    CTimeCounter stranger;
    list.addTimeCounter(&a);
    list.removeTimeCounter(&a);
    list.removeTimeCounter(&stranger); // not active: skipped
    EXPECT_EQ(list.activeCount(), 1u) << "still active until the tick";
    // tick applies the waiting removals before it advances anything. The unknown counter is
    // dropped from the waiting list too, which is why the pending count below is 0.
    list.tick(16);
    EXPECT_TRUE(calls.empty()) << "removed before this tick advanced anything";
    EXPECT_EQ(list.activeCount(), 0u);
    EXPECT_EQ(list.pendingRemovalCount(), 0u);
}

TEST(CTimeCounterList, ListenersMayRemoveThemselvesAndAddOthers) {
    CTimeCounterList list;
    std::vector<float> selfCalls, addedCalls;
    Recorder* selfRemoving = new Recorder(&selfCalls);
    CTimerClock clock(10, selfRemoving);
    CTimeCounter added(new Recorder(&addedCalls));
    // Set only now because the lambda refers to clock and added, which are created after the
    // recorder.
    selfRemoving->m_action = [&] {
        list.removeTimeCounter(&clock);
        list.addTimeCounter(&added);
    };
    list.addTimeCounter(&clock);
    // The clock reaches its period of 10 and fires while the list is being walked. Its removal
    // waits for the next tick, but added joins at the end at once. The walk must therefore cope
    // with the list growing under it.
    list.tick(10);
    EXPECT_EQ(selfCalls.size(), 1u);
    EXPECT_EQ(addedCalls, std::vector<float>{10}) << "appended during the walk: reached in the same walk";
    list.tick(10);
    EXPECT_EQ(selfCalls.size(), 1u) << "removed at the start of this tick";
    EXPECT_EQ(addedCalls, (std::vector<float>{10, 20}));
}

TEST_F(TimerTest, FixedStepFramesDriveAClockThroughTheList) {
    // The frame loop as the client runs it: one timer, deltas into the counter list.
    std::vector<float> calls;
    CTimer timer;
    CTimeCounterList list;
    CTimerClock clock(1000, new Recorder(&calls));
    list.addTimeCounter(&clock);
    timer.StartTimer();
    // 62 frames give 992 and the 63rd gives 1008, which fires and resets to zero. The remaining 62
    // frames gather 992 again, 8 short of the period.
    for (int frame = 0; frame < 125; ++frame) { // 125 frames of 16 ms = 2000 ms
        m_clock.advance(16);
        list.tick(timer.GetTimeElapse());
    }
    // Fires at 1008 (63 frames), then again after 63 more frames: only once by 2000.
    EXPECT_EQ(calls, std::vector<float>{1008});
    m_clock.advance(16);
    list.tick(timer.GetTimeElapse());
    // Frame 126 brings the second span to 1008. The lost excess of 8 per firing makes the clock
    // run every 1008 ms here, not every 1000.
    EXPECT_EQ(calls, (std::vector<float>{1008, 1008}));
}
