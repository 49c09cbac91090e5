/*
 * Feeds frame times by hand into a timer table and checks when callbacks fire, with which elapsed
 * time and count, and when a timer ends. A recorder travels as the user pointer, collects each
 * firing and can change the table from inside the callback, which is where the order of steps
 * within a pass matters most. No real clock is involved, so every expected number follows from the
 * frame lengths passed in.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "FzCore/ui/CQvTimer.h"

using namespace GEngine;

namespace {

struct Fire {
    int id;
    int elapsed;
    int count;
};

// With timers left null it only records. Otherwise actOnCount picks the firing at which record()
// changes the table that is calling it.
struct Recorder {
    std::vector<Fire> fires;
    CQvTimer* timers = nullptr;
    // What to do from inside the callback on a given firing count.
    int actOnCount = -1;
    int op = 0;
    // Any negative value switches this off; 0 would ask for an automatic id.
    int setIdOnFire = -1;
};

// Stores the firing before acting, so the one that kills its timer is still listed. Only the count
// is compared, not the id, so a timer whose count starts over acts again.
void record(int id, int elapsed, int count, void* user) {
    Recorder* r = static_cast<Recorder*>(user);
    r->fires.push_back({id, elapsed, count});
    if (r->timers && count == r->actOnCount) {
        if (r->op)
            r->timers->processTimer(id, r->op);
        if (r->setIdOnFire >= 0)
            r->timers->setTimer(r->setIdOnFire, 100, record, r, 0, 0);
    }
}

std::vector<int> counts(const Recorder& r) {
    std::vector<int> out;
    for (const Fire& f : r.fires)
        out.push_back(f.count);
    return out;
}

} // namespace

TEST(QvTimer, AutomaticIdsCountAndDie) {
    CQvTimer timers;
    Recorder r;
    const int id = timers.setTimer(0, 100, record, &r, 3, 0);
    EXPECT_EQ(9001, id);
    EXPECT_EQ(9002, timers.setTimer(0, 100, record, &r, 1, 0));
    timers.killTimer(9002);
    // 50-ms frames: fires on every second frame, three times, then dies.
    std::vector<int> firedOnFrame;
    for (int frame = 1; frame <= 10; ++frame) {
        size_t before = r.fires.size();
        timers.onTimer(50);
        if (r.fires.size() != before)
            firedOnFrame.push_back(frame);
    }
    EXPECT_EQ((std::vector<int>{2, 4, 6}), firedOnFrame);
    ASSERT_EQ(3u, r.fires.size());
    EXPECT_EQ(100, r.fires[0].elapsed);
    EXPECT_EQ(200, r.fires[1].elapsed);
    EXPECT_EQ(300, r.fires[2].elapsed);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), counts(r));
    EXPECT_FALSE(timers.isTimerValid(9001));
}

TEST(QvTimer, RefusesTimersWithoutIntervalOrCallback) {
    CQvTimer timers;
    Recorder r;
    // 0 is the refusal value. It is also the request for an automatic id, so no timer can be found
    // under it below.
    EXPECT_EQ(0, timers.setTimer(5, 0, record, &r, 0, 0));
    EXPECT_EQ(0, timers.setTimer(5, 100, nullptr, &r, 0, 0));
    EXPECT_EQ(0u, timers.getTimerCount());
    EXPECT_FALSE(timers.processTimer(0, CQvTimer::TIMER_PAUSE));
    EXPECT_FALSE(timers.processTimer(77, CQvTimer::TIMER_PAUSE));
}

TEST(QvTimer, OneLongFrameFiresOnceAndRestartsAccumulation) {
    CQvTimer timers;
    Recorder r;
    timers.setTimer(7, 100, record, &r, 0, 0);
    // 250 ms covers two intervals but gives one firing that reports the whole 250. The 50 ms left
    // over are dropped; if they were kept, the 99 ms below would make 149 and fire.
    timers.onTimer(250);
    ASSERT_EQ(1u, r.fires.size());
    EXPECT_EQ(250, r.fires[0].elapsed);
    timers.onTimer(99); // accumulation started again from 0
    EXPECT_EQ(1u, r.fires.size());
    timers.onTimer(1);
    EXPECT_EQ(2u, r.fires.size());
}

TEST(QvTimer, SettingAnExistingIdResetsItInPlace) {
    CQvTimer timers;
    Recorder a, b;
    timers.setTimer(1001, 30, record, &a, 0, 0);
    timers.onTimer(30);
    // Replaces the user pointer, interval and limit, and clears the count and elapsed time.
    // Without that, the next firing would report 130 ms and count 2.
    timers.setTimer(1001, 100, record, &b, 2, 0);
    EXPECT_EQ(1u, timers.getTimerCount());
    timers.onTimer(50);
    timers.onTimer(50);
    EXPECT_EQ(1u, a.fires.size());
    ASSERT_EQ(1u, b.fires.size());
    EXPECT_EQ(1, b.fires[0].count);
    EXPECT_EQ(100, b.fires[0].elapsed);
}

TEST(QvTimer, PauseFreezesResumeContinuesRestartStartsOver) {
    CQvTimer timers;
    Recorder r;
    timers.setTimer(3, 100, record, &r, 0, 0);
    timers.onTimer(60);
    EXPECT_TRUE(timers.processTimer(3, CQvTimer::TIMER_PAUSE));
    // Time spent paused is not added: the next firing reports 60 + 40 = 100, not 600.
    timers.onTimer(500);
    EXPECT_TRUE(r.fires.empty());
    timers.processTimer(3, CQvTimer::TIMER_RESUME);
    timers.onTimer(40); // 60 + 40 reaches the interval
    ASSERT_EQ(1u, r.fires.size());
    EXPECT_EQ(100, r.fires[0].elapsed);

    timers.onTimer(60);
    timers.processTimer(3, CQvTimer::TIMER_PAUSE);
    timers.processTimer(3, CQvTimer::TIMER_RESTART); // also revives a paused timer
    // Restart threw away the 60 ms gathered before the pause, otherwise this frame would reach 120
    // and fire. The count starts over too, so the next firing is number 1 again.
    timers.onTimer(60);
    EXPECT_EQ(1u, r.fires.size());
    timers.onTimer(40);
    ASSERT_EQ(2u, r.fires.size());
    EXPECT_EQ(1, r.fires[1].count);
    EXPECT_EQ(100, r.fires[1].elapsed);
    EXPECT_TRUE(timers.processTimer(3, 9)); // unknown op: found, nothing changes
    EXPECT_TRUE(timers.isTimerValid(3));
}

// Operations a callback performs on its own timer at its second firing.
struct SelfOpCase {
    // Becomes part of the generated test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    int op;
    int maxCount;
    std::vector<int> expectedCounts; // over 6 frames of one interval each
    bool validAfter;
};

class QvTimerSelfOp : public ::testing::TestWithParam<SelfOpCase> {};

// The operation runs at each firing whose count is 2, which can happen more than once when it
// resets the count.
TEST_P(QvTimerSelfOp, FromInsideTheCallback) {
    const SelfOpCase& c = GetParam();
    CQvTimer timers;
    Recorder r;
    r.timers = &timers;
    r.actOnCount = 2;
    r.op = c.op;
    timers.setTimer(42, 100, record, &r, c.maxCount, 0);
    for (int i = 0; i < 6; ++i)
        timers.onTimer(100);
    EXPECT_EQ(c.expectedCounts, counts(r)) << c.name;
    EXPECT_EQ(c.validAfter, timers.isTimerValid(42)) << c.name;
}

// The restart row shows that the limit is judged after the callback returns: the count is back at
// its start by then, so six frames give three rounds of 1, 2. Resume changes nothing on a running
// timer, so its limit of 3 still ends it.
INSTANTIATE_TEST_SUITE_P(Table, QvTimerSelfOp,
                         ::testing::Values(SelfOpCase{"kill", CQvTimer::TIMER_KILL, 0, {1, 2}, false},
                                           SelfOpCase{"pause", CQvTimer::TIMER_PAUSE, 0, {1, 2}, true},
                                           // restart on the limit's last firing keeps it alive
                                           SelfOpCase{"restart", CQvTimer::TIMER_RESTART, 2, {1, 2, 1, 2, 1, 2}, true},
                                           SelfOpCase{"resume", CQvTimer::TIMER_RESUME, 3, {1, 2, 3}, false}),
                         [](const ::testing::TestParamInfo<SelfOpCase>& info) { return info.param.name; });

TEST(QvTimer, TimerSetFromACallbackFiresFromTheNextPass) {
    CQvTimer timers;
    Recorder r;
    r.timers = &timers;
    r.actOnCount = 1;
    r.setIdOnFire = 500;
    // Timer 1 may fire only once, so the second pass can only bring a firing of timer 500. Had 500
    // joined the pass that created it, its 100 ms would have been reached at once.
    timers.setTimer(1, 100, record, &r, 1, 0);
    timers.onTimer(100); // fires 1, which adds 500 (and may grow the array)
    ASSERT_EQ(1u, r.fires.size());
    EXPECT_EQ(1, r.fires[0].id);
    timers.onTimer(100);
    ASSERT_EQ(2u, r.fires.size());
    EXPECT_EQ(500, r.fires[1].id);
}

// Sets timer 2 again (for the Recorder in `rearmed`) on the first firing.
struct Rearming {
    CQvTimer* timers = nullptr;
    Recorder fired;
    Recorder rearmed;
    // Static, so that it can be passed as a plain function pointer; the object comes in through
    // user.
    static void cb(int id, int elapsed, int count, void* user) {
        Rearming* self = static_cast<Rearming*>(user);
        self->fired.fires.push_back({id, elapsed, count});
        // Only the first firing sets timer 2. Timer 1 comes earlier in the table, so setting it on
        // every firing would reset timer 2 just before it was due.
        if (count == 1)
            self->timers->setTimer(2, 100, record, &self->rearmed, 0, 0);
    }
};

TEST(QvTimer, SlotReusedFromACallbackWaitsForTheNextPass) {
    // Timer 2 sits in a later slot, dead or live; timer 1's callback sets it anew.
    // The time of the running pass went by before it was set.
    for (bool killedFirst : {true, false}) {
        CQvTimer timers;
        Rearming r;
        r.timers = &timers;
        // Must stay empty in both rounds: the live timer 2 is replaced before the first pass
        // reaches it.
        Recorder old;
        timers.setTimer(1, 100, &Rearming::cb, &r, 0, 0);
        timers.setTimer(2, 100, record, &old, 0, 0);
        if (killedFirst)
            timers.killTimer(2);
        timers.onTimer(100);
        EXPECT_EQ(1u, r.fired.fires.size());
        EXPECT_TRUE(r.rearmed.fires.empty()) << "killed first: " << killedFirst;
        EXPECT_EQ(2u, timers.getTimerCount());
        timers.onTimer(100);
        ASSERT_EQ(1u, r.rearmed.fires.size()) << "killed first: " << killedFirst;
        EXPECT_EQ(100, r.rearmed.fires[0].elapsed);
        EXPECT_TRUE(old.fires.empty());
    }
}

TEST(QvTimer, ResettingItsOwnIdFromTheCallbackKeepsTheNewTimer) {
    CQvTimer timers;
    Recorder r;
    r.timers = &timers;
    r.actOnCount = 1;
    r.setIdOnFire = 1;
    // A one-shot timer that sets itself again (unlimited) while firing.
    timers.setTimer(1, 100, record, &r, 1, 0);
    // The limit of the one-shot timer is used up by this firing, but the callback has already
    // replaced that setting. Ending the timer by the old limit would remove the new one.
    timers.onTimer(100);
    EXPECT_TRUE(timers.isTimerValid(1));
    timers.onTimer(100);
    EXPECT_EQ(2u, r.fires.size());
}

TEST(QvTimer, NoLimitMeansUnlimited) {
    CQvTimer timers;
    Recorder r;
    // A count limit of 0 and a time limit of -1 both mean no limit. The 40 frames add up to
    // 40,000,000 ms, which still fits an int.
    timers.setTimer(9, 1000000, record, &r, 0, -1);
    // Well past 16777215 ms of total time.
    for (int i = 0; i < 40; ++i)
        timers.onTimer(1000000);
    EXPECT_EQ(40u, r.fires.size());
    EXPECT_TRUE(timers.isTimerValid(9));
}

TEST(QvTimer, TimeLimitEndsTheTimer) {
    CQvTimer timers;
    Recorder r;
    // The time limit is checked after a firing and does not cut it short: at 200 the timer lives
    // on, at 300 it fires and then ends.
    timers.setTimer(9, 100, record, &r, 0, 250);
    for (int i = 0; i < 10; ++i)
        timers.onTimer(100);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), counts(r)); // dies once 300 >= 250
}

TEST(QvTimer, FractionalFramesKeepRealTime) {
    CQvTimer timers;
    Recorder r;
    timers.setTimer(0, 1000, record, &r, 0, 0);
    // Cutting each 16.67-ms frame to 16 ms would leave 61 frames at 976 ms.
    for (int i = 0; i < 61; ++i)
        timers.advance(1000.0f / 60.0f);
    EXPECT_EQ(1u, r.fires.size());
    for (int i = 61; i < 181; ++i)
        timers.advance(1000.0f / 60.0f);
    EXPECT_EQ(3u, r.fires.size());
}

TEST(QvTimer, DisabledTimersNeitherFireNorCountAsValid) {
    CQvTimer timers;
    Recorder r;
    timers.setTimer(4, 10, record, &r, 0, 0);
    timers.setEnabled(false);
    EXPECT_FALSE(timers.isTimerValid(4));
    timers.onTimer(100);
    EXPECT_TRUE(r.fires.empty());
    timers.setEnabled(true);
    // The 100 ms that passed while disabled cause no late firing. The negative frame is ignored,
    // not subtracted, because the 10 ms that follow are enough to reach the interval.
    timers.onTimer(0);
    timers.onTimer(-5);
    EXPECT_TRUE(r.fires.empty());
    timers.onTimer(10);
    EXPECT_EQ(1u, r.fires.size());
}

TEST(QvTimer, AutomaticIdsSkipIdsTakenByHand) {
    CQvTimer timers;
    Recorder r;
    timers.setTimer(9001, 10, record, &r, 0, 0);
    // Automatic ids start at 9001. Handing that one out again would reset the timer set by hand,
    // as setting an existing id does.
    EXPECT_EQ(9002, timers.setTimer(0, 10, record, &r, 0, 0));
    EXPECT_TRUE(timers.isTimerValid(9001));
}
