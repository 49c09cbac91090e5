/*
 * Tests the two loops that poll for the player's own ranch and for a friend's. Times go in through
 * setEventTimes(), a loop sleeps until its deadline, and the RecordingPoller notes the poll that
 * follows. Most tests use a clock moved by hand, so they wait for the expected deadlines before
 * advancing it; otherwise a loop might not be asleep yet when the time moves. Poller and clock
 * must be set before the manager is made and cleared after it is destroyed, since the loops use
 * both. The last tests run on the system clock.
 */
#include "FzClient/protocol/CManualPollClock.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzClient/protocol/RanchState.h"
#include "tests/support/RecordingPoller.h"
#include "tests/support/ThreadNames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using namespace GEngine;
using namespace std::chrono_literals;
using polltest::RecordingPoller;

namespace {

constexpr uint64_t kNever = IPollClock::kNever;
// Base interval in seconds. Times up to three times this are kept and longer ones fall back to it:
// 90 stays 90, 91 becomes 30.
constexpr int kBase = 30;

// A manager on a hand-moved clock and a recording poller; torn down (and checked
// to tear down promptly) with the fixture.
class PollerLoops : public ::testing::Test {
protected:
    // Defaults for the tests below. A test that needs other values sets them before start().
    void SetUp() override {
        poller.setParam(IStatePoller::kParamBaseInterval, kBase);
        poller.setParam(IStatePoller::kParamMsgIdPeriod, 5);
    }
    void TearDown() override {
        // The loops must be gone before the poller and the clock are taken away, because they may
        // be sleeping on one or calling the other.
        stop();
        CRanchStateMgr::setStatePoller(nullptr);
        CRanchStateMgr::setPollClock(nullptr);
    }

    // Creating the manager starts the loops, so the poller and the clock are put in place first.
    CRanchStateMgr* start() {
        CRanchStateMgr::setStatePoller(&poller);
        CRanchStateMgr::setPollClock(&clock);
        CRanchStateMgr* mgr = CRanchStateMgr::getInstance();
        // Both loops start asleep without limit until the first times arrive.
        EXPECT_TRUE(clock.waitForDeadlines({kNever, kNever}));
        return mgr;
    }
    // Stops the loops on another thread so a lost stop fails the test instead of
    // hanging it.
    void stop() {
        // Several tests stop or destroy the manager themselves, and TearDown() then calls this
        // again with nothing left to stop.
        if (!CRanchStateMgr::peekInstance()) return;
        auto done = std::async(std::launch::async, [] { CRanchStateMgr::destroyInstance(); });
        ASSERT_EQ(done.wait_for(10s), std::future_status::ready) << "the loops did not stop";
    }
    // Hands over times as a reply would, and waits until the loops sleep on them.
    void giveTimes(int own, int frid, const std::vector<uint64_t>& expectDeadlines) {
        // A time of -1 leaves that loop as it is. Deadlines are absolute clock milliseconds listed
        // in ascending order, not own loop first: a friend's time alone is still expected as {due,
        // kNever}.
        CRanchStateMgr::setEventTimes(own, frid);
        ASSERT_TRUE(clock.waitForDeadlines(expectDeadlines)) << "own " << own << " friend " << frid;
    }

    RecordingPoller poller;
    CManualPollClock clock;
};

// A result of -1 means the time is ignored: zero, negatives, and 268435455 or more whatever the
// base. A base of zero or below sets no cap, so 100 stays 100. The last case has a base of
// 1000000000, whose triple does not fit in a 32-bit int; the time must still come back unchanged
// and not be taken for one above the cap.
TEST(PollTimeRule, LimitsAndCapAgainstTheBaseInterval) {
    struct Case {
        int seconds;
        int base;
        int wait;
    } cases[] = {
        {0, 30, -1},         {1, 30, 1},          {90, 30, 90},   {91, 30, 30},
        {100, 30, 30},       {268435454, 30, 30}, {268435455, 30, -1}, {-1, 30, -1},
        {-5, 30, -1},        {100, 0, 100},       {100, -7, 100}, {2000000000, 1000000000, -1},
        {268435454, 1000000000, 268435454},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRanchStateMgr::limitEventTime(c.seconds, c.base), c.wait) << c.seconds << " base " << c.base;
}

TEST_F(PollerLoops, ServerTimesBecomeTheSleepBeforeTheNextPoll) {
    struct Case {
        int serverTime;
        int wait; // seconds, or -1 when the time is ignored
    } cases[] = {{0, -1}, {90, 90}, {100, kBase}, {268435455, -1}, {268435454, kBase}, {1, 1}};
    start();
    size_t polls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverTime);
        RanchState* own = CRanchStateMgr::getInstance()->getRanchState(WHOSE_OWN_RANCH);
        // The generation shows whether a time reached the loop. For an ignored time there is no
        // new deadline to wait for, so an unchanged number is the evidence.
        const uint64_t before = own->generation();
        CRanchStateMgr::setEventTimes(c.serverTime, -1);
        if (c.wait < 0) {
            // Nothing reached the loop: it sleeps on without limit.
            EXPECT_EQ(own->generation(), before);
            EXPECT_EQ(clock.deadlines(), (std::vector<uint64_t>{kNever, kNever}));
            continue;
        }
        // The clock moves only through advance(), so this is exactly the deadline counted from the
        // moment the time was handed over.
        const uint64_t due = clock.nowMs() + static_cast<uint64_t>(c.wait) * 1000;
        ASSERT_TRUE(clock.waitForDeadlines({due, kNever}));
        // advance() gives the number of loops it woke. One millisecond short of the deadline that
        // is none, and the next millisecond wakes one.
        EXPECT_EQ(clock.advance(static_cast<uint64_t>(c.wait) * 1000 - 1), 0u) << "woke before its time";
        EXPECT_EQ(clock.advance(1), 1u);
        ASSERT_TRUE(poller.waitPolls(++polls));
        EXPECT_EQ(poller.polls().back().whose, WHOSE_OWN_RANCH);
        // After the poll the loop sleeps until told again.
        ASSERT_TRUE(clock.waitForDeadlines({kNever, kNever}));
        EXPECT_EQ(own->nextWait(), -1);
    }
    // Of the six cases, 0 and 268435455 are ignored; the other four led to one poll each.
    EXPECT_EQ(poller.polls().size(), 4u);
}

TEST_F(PollerLoops, EachLoopKeepsItsOwnTime) {
    start();
    const uint64_t t0 = clock.nowMs();
    // Both times are below the cap of 90 seconds, so they are slept in full.
    giveTimes(20, 45, {t0 + 20000, t0 + 45000});
    EXPECT_EQ(clock.advance(20000), 1u);
    ASSERT_TRUE(poller.waitPolls(1));
    // The own loop has polled and has no new time, while the friend's deadline is untouched.
    // Waiting here also makes sure the own loop is asleep again before the clock moves on.
    ASSERT_TRUE(clock.waitForDeadlines({t0 + 45000, kNever}));
    EXPECT_EQ(clock.advance(25000), 1u);
    ASSERT_TRUE(poller.waitPolls(2));
    auto polls = poller.polls();
    EXPECT_EQ(polls[0].whose, WHOSE_OWN_RANCH);
    EXPECT_EQ(polls[1].whose, WHOSE_FRIEND_RANCH);
}

// A debugger or ps tells the two loops apart by their threads' names.
TEST_F(PollerLoops, EachLoopRunsOnAThreadNamedAfterItsRanch) {
    start();
    // Both names fit in the 15 characters that Linux keeps for a thread's name, so they show up
    // uncut.
    EXPECT_STREQ(RanchState::threadName(WHOSE_OWN_RANCH), "tl-poll-own");
    EXPECT_STREQ(RanchState::threadName(WHOSE_FRIEND_RANCH), "tl-poll-visit");
    // Both loops sleep in their Run now: named, one thread each.
    EXPECT_EQ(tillora::test::threadsNamed("tl-poll-own"), 1);
    EXPECT_EQ(tillora::test::threadsNamed("tl-poll-visit"), 1);
}

TEST_F(PollerLoops, ANewTimeRestartsTheSleepFromNow) {
    start();
    const uint64_t t0 = clock.nowMs();
    giveTimes(60, -1, {t0 + 60000, kNever});
    EXPECT_EQ(clock.advance(50000), 0u);
    // At 50 seconds a new time of 20 replaces the old deadline of 60 with 70. The next step goes
    // to 69.999 seconds, past the old deadline, and must wake nothing.
    giveTimes(20, -1, {t0 + 70000, kNever});
    EXPECT_EQ(clock.advance(19999), 0u);
    EXPECT_TRUE(poller.polls().empty());
    EXPECT_EQ(clock.advance(1), 1u);
    ASSERT_TRUE(poller.waitPolls(1));
}

// With a period of 5 the notice id goes with polls 3, 8 and 13. With 20 the next after the third
// would be poll 23, beyond the 13 made here. A period of zero or less turns it off, the third poll
// included.
TEST_F(PollerLoops, TheNoticeIdGoesWithTheThirdPollAndEveryPeriodAfter) {
    struct Case {
        int period;
        std::vector<size_t> withMsgId; // poll numbers, from 1, counted over both loops
    } cases[] = {{5, {3, 8, 13}}, {2, {3, 5, 7, 9, 11, 13}}, {1, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
                 {20, {3}}, {0, {}}, {-4, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        poller.setParam(IStatePoller::kParamMsgIdPeriod, c.period);
        // The poller keeps its polls from earlier rounds, so this round's numbers are counted from
        // here.
        const size_t first = poller.polls().size();
        start();
        EXPECT_EQ(RanchState::pollCount(), 0u);
        for (int n = 0; n < 13; ++n) {
            // The two loops take turns, as own and visited replies would.
            const bool own = n % 2 == 0;
            const uint64_t due = clock.nowMs() + 1000;
            // Only one loop gets a time in each turn, so the polls arrive one after another and
            // their numbers are certain.
            giveTimes(own ? 1 : -1, own ? -1 : 1, {due, kNever});
            EXPECT_EQ(clock.advance(1000), 1u);
            ASSERT_TRUE(poller.waitPolls(first + n + 1));
            ASSERT_TRUE(clock.waitForDeadlines({kNever, kNever}));
        }
        std::vector<size_t> seen;
        auto polls = poller.polls();
        for (size_t i = first; i < polls.size(); ++i)
            if (polls[i].withMsgId) seen.push_back(i - first + 1);
        EXPECT_EQ(seen, c.withMsgId);
        EXPECT_EQ(RanchState::pollCount(), 13u);
        stop();
        // A loop that ends resets the shared counter for the next session.
        EXPECT_EQ(RanchState::pollCount(), 0u);
    }
}

TEST_F(PollerLoops, ASkippedTimeOutSendsNothingAndSleepsUntilTold) {
    // The second flag is the friend's loop: its time-outs are reported but lead to no poll, while
    // the own loop is left alone.
    poller.setSkip(false, true);
    start();
    const uint64_t t0 = clock.nowMs();
    giveTimes(-1, 10, {t0 + 10000, kNever});
    // The loop does wake at its deadline; the skip is decided after that, which is why
    // waitTimeouts() is used here and not waitPolls().
    EXPECT_EQ(clock.advance(10000), 1u);
    ASSERT_TRUE(poller.waitTimeouts(1));
    ASSERT_TRUE(clock.waitForDeadlines({kNever, kNever}));
    // Much later still nothing: the skipped loop is not due again by itself.
    EXPECT_EQ(clock.advance(3600 * 1000), 0u);
    EXPECT_TRUE(poller.polls().empty());
    EXPECT_EQ(RanchState::pollCount(), 0u) << "a skipped time-out is no poll";
    // The own loop still polls.
    giveTimes(10, -1, {clock.nowMs() + 10000, kNever});
    EXPECT_EQ(clock.advance(10000), 1u);
    ASSERT_TRUE(poller.waitPolls(1));
    EXPECT_EQ(poller.polls()[0].whose, WHOSE_OWN_RANCH);
}

TEST_F(PollerLoops, ATimeHandedOverWhileThePollRunsIsKept) {
    start();
    // Keeps the poll from returning, so that a new time can arrive while the loop is still inside
    // it.
    poller.hold(true);
    giveTimes(5, -1, {clock.nowMs() + 5000, kNever});
    clock.advance(5000);
    ASSERT_TRUE(poller.waitPolls(1));
    // The reply to the poll comes back before the poll's start has returned.
    CRanchStateMgr::setEventTimes(7, -1);
    // The clock stands still while the poll is held, so the deadline is the same whether counted
    // from the hand-over or from the poll's return. A loop that cleared its wait after the poll
    // would sleep without limit instead.
    const uint64_t due = clock.nowMs() + 7000;
    poller.hold(false);
    ASSERT_TRUE(clock.waitForDeadlines({due, kNever})) << "the new time was lost";
    EXPECT_EQ(clock.advance(7000), 1u);
    ASSERT_TRUE(poller.waitPolls(2));
}

TEST_F(PollerLoops, StoppingInTheMiddleOfASleepEndsAtOnce) {
    // With this base the cap is 300000 seconds, so both long times are kept. With the usual 30
    // they would be cut to 30 seconds.
    poller.setParam(IStatePoller::kParamBaseInterval, 100000);
    start();
    giveTimes(200000, 150000, {clock.nowMs() + 150000 * 1000ull, clock.nowMs() + 200000 * 1000ull});
    const auto t = std::chrono::steady_clock::now();
    stop();
    // Measured in real time. The hand-moved clock has not advanced, so the loops can only have
    // been woken by the stop itself.
    EXPECT_LT(std::chrono::steady_clock::now() - t, 5s);
    EXPECT_EQ(clock.sleeperCount(), 0u);
    EXPECT_TRUE(poller.polls().empty());
}

TEST_F(PollerLoops, StoppingWhileAPollRunsEndsWhenItReturns) {
    start();
    poller.hold(true);
    giveTimes(1, 1, {clock.nowMs() + 1000, clock.nowMs() + 1000});
    clock.advance(1000);
    // Both loops are now inside a held poll, and neither can notice the stop until its call
    // returns.
    ASSERT_TRUE(poller.waitPolls(2));
    // Destroyed directly and not through stop(), because the test has to release the poller while
    // the call is waiting.
    auto done = std::async(std::launch::async, [] { CRanchStateMgr::destroyInstance(); });
    EXPECT_EQ(done.wait_for(100ms), std::future_status::timeout) << "joined a loop that was still polling";
    poller.hold(false);
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(CRanchStateMgr::peekInstance(), nullptr);
}

TEST_F(PollerLoops, BothLoopsCountOnOneCounter) {
    poller.setParam(IStatePoller::kParamMsgIdPeriod, 4);
    start();
    const int rounds = 60;
    for (int r = 0; r < rounds; ++r) {
        const uint64_t due = clock.nowMs() + 1000;
        giveTimes(1, 1, {due, due});
        // Both loops wake in the same step and count at the same time.
        EXPECT_EQ(clock.advance(1000), 2u);
        // The poller's list grows over the rounds: two polls after the first, 120 after the last.
        ASSERT_TRUE(poller.waitPolls(2u * (r + 1)));
        ASSERT_TRUE(clock.waitForDeadlines({kNever, kNever}));
    }
    EXPECT_EQ(RanchState::pollCount(), 2u * rounds);
    size_t withMsgId = 0;
    for (const auto& p : poller.polls()) withMsgId += p.withMsgId;
    // Polls 3, 7, 11, ... of 120.
    EXPECT_EQ(withMsgId, static_cast<size_t>((2 * rounds - 3) / 4 + 1));
}

TEST_F(PollerLoops, TimesFromManyRepliesAtOnceNeitherHangNorRace) {
    start();
    std::atomic<bool> go{true};
    std::vector<std::thread> replies;
    for (int i = 0; i < 4; ++i)
        replies.emplace_back([&, i] {
            int n = 0;
            while (go.load()) {
                // The four threads are out of step and hand over own times of 1 to 5 seconds and
                // friend times of 1 to 3, so sleeps are restarted constantly while the ticker
                // moves the clock.
                CRanchStateMgr::setEventTimes(1 + (n + i) % 5, 1 + n % 3);
                ++n;
            }
        });
    std::thread ticker([&] {
        while (go.load()) {
            clock.advance(500);
            std::this_thread::yield();
        }
    });
    // Fifty polls show that the loops keep getting through although new times keep replacing their
    // deadlines.
    ASSERT_TRUE(poller.waitPolls(50));
    go = false;
    for (auto& t : replies) t.join();
    ticker.join();
    stop();
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

TEST(PollerManager, MadeAgainAfterItWasDestroyed) {
    RecordingPoller poller;
    CManualPollClock clock;
    CRanchStateMgr::setStatePoller(&poller);
    CRanchStateMgr::setPollClock(&clock);
    for (int round = 0; round < 3; ++round) {
        CRanchStateMgr* mgr = CRanchStateMgr::getInstance();
        EXPECT_EQ(mgr, CRanchStateMgr::getInstance());
        // This poller was given no base interval, so 30 is the value that holds without one.
        EXPECT_EQ(mgr->baseInterval(), 30);
        ASSERT_TRUE(clock.waitForDeadlines({kNever, kNever}));
        CRanchStateMgr::destroyInstance();
        EXPECT_EQ(CRanchStateMgr::peekInstance(), nullptr);
        // Once destroyInstance() returns nothing sleeps on the clock any more, so the next round
        // can use the same clock and poller.
        EXPECT_EQ(clock.sleeperCount(), 0u);
    }
    CRanchStateMgr::setStatePoller(nullptr);
    CRanchStateMgr::setPollClock(nullptr);
}

TEST(PollerManager, StopsPromptlyOnTheSystemClock) {
    RecordingPoller poller;
    CRanchStateMgr::setStatePoller(&poller);
    CRanchStateMgr::getInstance();
    CRanchStateMgr::setEventTimes(25, 25);
    // Gives the loops time to fall asleep on their 25 seconds, so that the stop interrupts a real
    // sleep. The limit of 5 seconds below is well short of it.
    std::this_thread::sleep_for(50ms);
    const auto t = std::chrono::steady_clock::now();
    auto done = std::async(std::launch::async, [] { CRanchStateMgr::destroyInstance(); });
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    EXPECT_LT(std::chrono::steady_clock::now() - t, 5s);
    EXPECT_TRUE(poller.polls().empty());
    CRanchStateMgr::setStatePoller(nullptr);
}

TEST(PollerManager, PollsOnTheSystemClockWhenTheTimeRunsOut) {
    RecordingPoller poller;
    CRanchStateMgr::setStatePoller(&poller);
    CRanchStateMgr::getInstance();
    CRanchStateMgr::setEventTimes(1, -1);
    EXPECT_TRUE(poller.waitPolls(1, 10s));
    // Destroyed before the polls are counted, so no later poll can change the number between the
    // checks.
    CRanchStateMgr::destroyInstance();
    ASSERT_EQ(poller.polls().size(), 1u);
    EXPECT_EQ(poller.polls()[0].whose, WHOSE_OWN_RANCH);
    CRanchStateMgr::setStatePoller(nullptr);
}

} // namespace
