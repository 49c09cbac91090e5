// Both state pollers on their real threads, with the game's own poller, against
// the local game server: the polls they send, the pulls the replies start, the
// times the replies hand back, the skips and a failed poll. The clock is moved
// by hand; everything else is real.
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/DataState.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/protocol/CManualPollClock.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzClient/protocol/RanchState.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "tests/support/ProtocolTestEnv.h"
#include "tests/support/RecordingRanchInfo.h"
#include "tests/support/ServerProcess.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/StatePolls.h"

#include <gtest/gtest.h>

#include <future>

using namespace GEngine;
using namespace std::chrono_literals;
using devserver::Envelope;
using devserver::RecordedRequest;
using devserver::Reply;
using polltest::RecordingRanchInfo;
using tillora::test::ProtocolTestEnv;

namespace {

constexpr uint64_t kNever = IPollClock::kNever;
constexpr uint32_t kOwnId = 20001;
constexpr uint32_t kFriendId = 20002;
const e_act_code kSentinelAct = static_cast<e_act_code>(3999);

// The server's stamps: the own scene and the friend's animals moved on.
const char* const kScenario =
    "<Scenario><State EventTime=\"30\" uFrdTime=\"30\" MsgID=\"notice-9\">"
    "<Own LScene=\"4\" VScene=\"3\" Anml=\"3\" Fri=\"3\"/>"
    "<Friend LScene=\"3\" VScene=\"3\" Anml=\"8\" DynMsg=\"3\" Fri=\"3\"/>"
    "</State></Scenario>";

class StatePollNet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.server().ok());
        ASSERT_TRUE(scenario.parse(kScenario)) << scenario.error();
        devserver::installStatePolls(server(), scenario);
        server().setHandler(kSentinelAct, [](const RecordedRequest&) { return Envelope(kSentinelAct).reply(); });
        CRanchStateMgr::setPollClock(&clock);
        // Replies hand their times to the pollers, as in the client.
        CDataPool::setEventTimeSink(CRanchStateMgr::eventTimeSink());
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* p = pool();
        p->setLoginSession(kOwnId, "session-1", "key-1");
        p->m_myUserInfo.uUserID = kOwnId;
        p->m_myUserInfo.bLoaded = true;
        p->m_nCurRanchId = kOwnId;
        for (DataState* s : {&p->m_myDataState, &p->m_fridDataState})
            for (int i = 0; i < DataState::kStampCount; ++i) s->setStt(i, 3);
    }
    void TearDown() override {
        {
            CAutoLock lock(&CDataPool::s_critSec);
            CDataPool::setEventTimeSink(nullptr);
        }
        // The loops go first: a poll they start needs the pool and the server.
        auto done = std::async(std::launch::async, [] { CRanchStateMgr::destroyInstance(); });
        ASSERT_EQ(done.wait_for(20s), std::future_status::ready) << "the pollers did not stop";
        CRanchStateMgr::setPollClock(nullptr);
    }

    devserver::DevServer& server() { return env.server().server(); }
    static CDataPool* pool() { return CDataPool::getInsance(); }
    // Event times handed over as a reply's bookkeeping does.
    static void replyTimes(int own, int frid) {
        CAutoLock lock(&CDataPool::s_critSec);
        pool()->setEventTime(own, frid);
    }
    void visitFriend() {
        CAutoLock lock(&CDataPool::s_critSec);
        pool()->m_fridUserInfo.uUserID = kFriendId;
        pool()->m_fridUserInfo.bLoaded = true;
        pool()->m_nCurRanchId = kFriendId;
    }
    // Moves the clock to a sleeper's deadline (exactly one is woken) and waits
    // for the poll's reply to hand back its times: the sleeps, in milliseconds
    // from the moved clock (kNever: without limit), sorted.
    void pollOnce(uint64_t dueIn, const std::vector<uint64_t>& sleepsAfter) {
        EXPECT_EQ(clock.advance(dueIn), 1u);
        std::vector<uint64_t> deadlines;
        for (uint64_t ms : sleepsAfter) deadlines.push_back(ms == kNever ? kNever : clock.nowMs() + ms);
        ASSERT_TRUE(clock.waitForDeadlines(deadlines)) << "no new time after the poll";
    }
    // A request behind any poll queued so far (one connection serves them in
    // order): once it is answered, every earlier poll has reached the server.
    void fence() { ASSERT_TRUE(env.run(kSentinelAct)); }
    std::vector<RecordedRequest> polls() { return server().requestsFor(1081); }
    // The game server's address names a port nobody listens on: every attempt
    // of a poll is refused (set before any request runs).
    void unreachableServer() {
        env.server().settings().set(CSettings::serverUrlKey(1),
                                    tillora::test::ServerProcess::loopbackUrl(tillora::test::ServerProcess::freePort(), "/index.php"));
    }

    ProtocolTestEnv env;
    devserver::Scenario scenario;
    CManualPollClock clock;
    RecordingRanchInfo ranchInfo;
};

TEST_F(StatePollNet, TheOwnPollerPollsPullsOnceAndSleepsOnTheServersTime) {
    replyTimes(30, 30);
    const uint64_t t0 = clock.nowMs();
    // The visited ranch is not loaded: its time is not passed on.
    ASSERT_TRUE(clock.waitForDeadlines({t0 + 30000, kNever}));
    EXPECT_EQ(clock.advance(29999), 0u);
    pollOnce(1, {30000, kNever});

    auto sent = polls();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, "Act=1081&SKey=key-1&Session=session-1&UID=20001");
    EXPECT_TRUE(sent[0].keysInOrder);
    EXPECT_EQ(sent[0].resultCode, 10000);
    // The scene stamp moved: exactly one pull of the own scene.
    ASSERT_EQ(ranchInfo.pulls().size(), 1u);
    EXPECT_EQ(ranchInfo.pulls()[0].farmId, kOwnId);
    EXPECT_EQ(ranchInfo.pulls()[0].whose, WHOSE_OWN_RANCH);
    EXPECT_EQ(ranchInfo.pulls()[0].sections, 0x1u);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool()->m_myDataState.getStt(STT_LSCENE), 3) << "stored by the pull's reply, not the poll";
}

TEST_F(StatePollNet, TheVisitedPollerAsksForTheFriendsFarm) {
    visitFriend();
    replyTimes(-1, 20);
    const uint64_t t0 = clock.nowMs();
    ASSERT_TRUE(clock.waitForDeadlines({t0 + 20000, kNever}));
    // The reply hands both times back; both ranches are loaded now.
    pollOnce(20000, {30000, 30000});
    auto sent = polls();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("FarmID"), "20002");
    ASSERT_EQ(ranchInfo.pulls().size(), 1u);
    EXPECT_EQ(ranchInfo.pulls()[0].farmId, kFriendId);
    EXPECT_EQ(ranchInfo.pulls()[0].whose, WHOSE_FRIEND_RANCH);
    EXPECT_EQ(ranchInfo.pulls()[0].sections, 0x4u) << "the friend's animals";
}

TEST_F(StatePollNet, TheNoticeIdGoesWithPollsThreeEightAndThirteen) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        pool()->setParam(68, 5);
    }
    server().setHandler(1081, [](const RecordedRequest&) { return Envelope(1081).eventTime(1, 1).reply(); });
    replyTimes(1, -1);
    for (int n = 0; n < 13; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(clock.waitForDeadlines({clock.nowMs() + 1000, kNever}));
        pollOnce(1000, {1000, kNever});
    }
    auto sent = polls();
    ASSERT_EQ(sent.size(), 13u);
    std::vector<int> withId;
    for (size_t i = 0; i < sent.size(); ++i) {
        if (!sent[i].has("MsgID")) continue;
        EXPECT_EQ(sent[i].value("MsgID"), "0");
        withId.push_back(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(withId, (std::vector<int>{3, 8, 13}));
    EXPECT_TRUE(ranchInfo.pulls().empty()) << "no stamp moved";
}

TEST_F(StatePollNet, ANoticeIdInTheReplyIsPulled) {
    server().setHandler(1081, [](const RecordedRequest&) {
        return Envelope(1081).eventTime(1, 1).result("<MsgID>notice-9</MsgID>").reply();
    });
    replyTimes(1, -1);
    ASSERT_TRUE(clock.waitForDeadlines({clock.nowMs() + 1000, kNever}));
    pollOnce(1000, {1000, kNever});
    ASSERT_EQ(ranchInfo.pulls().size(), 1u);
    EXPECT_EQ(ranchInfo.pulls()[0].sections, 0x8000u);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool()->m_myDataState.MsgID, "notice-9");
}

TEST_F(StatePollNet, SkippedTimeOutsSendNothing) {
    struct Case {
        const char* what;
        std::function<void(CDataPool&)> set;
        bool friendLoop;
    } cases[] = {
        {"a user id below 20000", [](CDataPool& p) { p.setLoginSession(19999, "s", "k"); p.m_nCurRanchId = 19999; }, false},
        {"the newcomer guide", [](CDataPool& p) { p.m_guideData.setRunning(true); }, false},
        {"the visited loop in the own ranch", [](CDataPool& p) { p.m_fridUserInfo.bLoaded = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CAutoLock lock(&CDataPool::s_critSec);
            c.set(*pool());
        }
        replyTimes(c.friendLoop ? -1 : 10, c.friendLoop ? 10 : -1);
        ASSERT_TRUE(clock.waitForDeadlines({clock.nowMs() + 10000, kNever}));
        EXPECT_EQ(clock.advance(10000), 1u);
        // Skipped: back to a sleep without limit.
        ASSERT_TRUE(clock.waitForDeadlines({kNever, kNever}));
        fence();
        EXPECT_TRUE(polls().empty());
        CAutoLock lock(&CDataPool::s_critSec);
        pool()->setLoginSession(kOwnId, "session-1", "key-1");
        pool()->m_nCurRanchId = kOwnId;
        pool()->m_guideData.setRunning(false);
    }
    EXPECT_EQ(RanchState::pollCount(), 0u);
}

TEST_F(StatePollNet, AFailedPollOfTheVisitedRanchRetriesInAMinute) {
    visitFriend();
    unreachableServer();
    replyTimes(-1, 10);
    const uint64_t t0 = clock.nowMs();
    ASSERT_TRUE(clock.waitForDeadlines({t0 + 10000, kNever}));
    pollOnce(10000, {60000, kNever});
    EXPECT_TRUE(env.messageBoxShown()) << "the broken-network box";
    EXPECT_EQ(env.messageBoxText(), tillora::test::TestLanguage::pattern(52403, ""));
    EXPECT_TRUE(ranchInfo.pulls().empty());
}

TEST_F(StatePollNet, AFailedPollOfTheOwnRanchRetriesItsOwnLoop) {
    unreachableServer();
    replyTimes(10, -1);
    const uint64_t t0 = clock.nowMs();
    ASSERT_TRUE(clock.waitForDeadlines({t0 + 10000, kNever}));
    pollOnce(10000, {60000, kNever});
    EXPECT_TRUE(env.messageBoxShown());
}

TEST_F(StatePollNet, ABadPollReplyIsSilent) {
    server().setHandler(1081, [](const RecordedRequest&) { return Reply::raw("<html>busy</html>"); });
    replyTimes(5, -1);
    ASSERT_TRUE(clock.waitForDeadlines({clock.nowMs() + 5000, kNever}));
    EXPECT_EQ(clock.advance(5000), 1u);
    ASSERT_TRUE(clock.waitForDeadlines({kNever, kNever}));
    fence();
    EXPECT_EQ(polls().size(), 1u);
    EXPECT_TRUE(env.toasts().empty());
    EXPECT_FALSE(env.messageBoxShown());
}

TEST_F(StatePollNet, OnlyTheFriendsActivityMovedRaisesItsFlagAndPullsNoSection) {
    visitFriend();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        pool()->m_messData.setLastFridDynStt(3);
    }
    server().setHandler(1081, [](const RecordedRequest&) {
        return Envelope(1081).eventTime(30, 30).result("<fDynMsg>11</fDynMsg>").reply();
    });
    replyTimes(-1, 5);
    const uint64_t t0 = clock.nowMs();
    ASSERT_TRUE(clock.waitForDeadlines({t0 + 5000, kNever}));
    pollOnce(5000, {30000, 30000});
    ASSERT_EQ(ranchInfo.pulls().size(), 1u);
    EXPECT_EQ(ranchInfo.pulls()[0].sections, 0u);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(pool()->m_messData.getFridDynChange(), 1);
    EXPECT_EQ(pool()->m_messData.getLastFridDynStt(), 11);
}

} // namespace
