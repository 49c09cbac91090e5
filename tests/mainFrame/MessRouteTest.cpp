// Where the info button, the ticker and the status bar would open the message
// centre, by the main screen's info masks and the ranch shown.
#include <string>

#include <gtest/gtest.h>

#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/MainScreenActions.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/ITimeSource.h"
#include "tests/support/DataPoolEnv.h"

using namespace GEngine;
using M = GEngine::CMainFrame;
using A = GEngine::MainScreenActions;

namespace tillora::test {
namespace {

// One row of the table. The masks go straight to the routing function, so no main screen has to be
// made; own merely selects the ranch set in the pool.
struct InfoCase {
    const char* name;
    bool own;
    int ownMask;
    int visitedMask;
    A::e_mess_route route;
};

// At home the order is system, day gift, task, news, leave messages, dynamics. On a visit the own
// mask counts just for system and news, and the dynamics bit is taken from the visited mask.
TEST(MessRoute, TheInfoButtonFollowsTheFirstMaskBitThatMatters) {
    DataPoolEnv folders;
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::getInsance();
    // Most rows set a second bit that ranks lower than the expected one, so a change in the order
    // of the checks shows up as a wrong route.
    const InfoCase cases[] = {
        {"a day gift waits, before a finished task", true, M::INFO_MASK_INFO | M::INFO_MASK_TASK, 0, A::MESS_DAY_GIFT},
        {"a finished task", true, M::INFO_MASK_TASK | M::INFO_MASK_NEWS, 0, A::MESS_TASK_TAB},
        {"news", true, M::INFO_MASK_NEWS | M::INFO_MASK_LEAVE_MESS, 0, A::MESS_NEWS},
        {"leave messages", true, M::INFO_MASK_LEAVE_MESS | M::INFO_MASK_DYNAMICS, 0, A::MESS_LEAVE_MESS},
        {"dynamics", true, M::INFO_MASK_DYNAMICS, 0, A::MESS_DYNAMICS},
        {"system messages keep the lists", true, M::INFO_MASK_SYSTEM | M::INFO_MASK_TASK, 0, A::MESS_LISTS},
        {"nothing new", true, 0, 0, A::MESS_LISTS},
        {"a visit: news", false, M::INFO_MASK_NEWS, M::INFO_MASK_DYNAMICS, A::MESS_NEWS},
        {"a visit: the friend's dynamics", false, 0, M::INFO_MASK_DYNAMICS, A::MESS_DYNAMICS},
        {"a visit: system messages keep the lists", false, M::INFO_MASK_SYSTEM | M::INFO_MASK_NEWS,
         M::INFO_MASK_DYNAMICS, A::MESS_LISTS},
        {"a visit: a day gift does not count there", false, M::INFO_MASK_INFO | M::INFO_MASK_TASK, 0, A::MESS_LISTS},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        pool->setCurRanch(c.own ? WHOSE_OWN_RANCH : WHOSE_FRIEND_RANCH);
        EXPECT_EQ(c.route, A::infoRoute(*pool, c.ownMask, c.visitedMask));
    }
}

TEST(MessRoute, TickerAndStatusBarShutWhileSomeoneIsInPrisonOrTheVisitForbidsIt) {
    DataPoolEnv folders;
    CManualTimeSource clock;
    // Installed before the time is read and taken out at the end, because the clock is a local
    // object. It stands still, so the prison terms keep their distance from now.
    setTimeSource(&clock);
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::getInsance();
    // Prison terms are kept in seconds and the clock gives milliseconds, hence the division by
    // 1000.
    const int64_t now = static_cast<int64_t>(clock.wallMs() / 1000);
    pool->m_myUserInfo.uLevel = 20;
    // The level needed on a friend's ranch: with 20 set here, a player of level 20 gets through
    // and one of level 19 does not.
    pool->setParam(67, 20);
    // The last row sets both terms one second in the past, which must count as served. A prison
    // term of 0 means none.
    const struct {
        const char* name;
        bool own;
        uint32_t isFri;
        int64_t myPrison;
        int64_t friendPrison;
        int level;
        bool opens;
    } cases[] = {
        {"own ranch", true, 0, 0, 0, 20, true},
        {"own ranch in prison", true, 0, now + 60, 0, 20, false},
        {"a friend", false, 2, 0, 0, 20, true},
        {"a good friend", false, 3, 0, 0, 20, true},
        {"a stranger", false, 0, 0, 0, 20, true},
        {"an inactive friend", false, 4, 0, 0, 20, false},
        {"the game's own ranch", false, 6, 0, 0, 20, false},
        {"a friend, the player below the level", false, 2, 0, 0, 19, false},
        {"a friend in prison", false, 2, 0, now + 60, 20, false},
        {"a prison term served", false, 2, now - 1, now - 1, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pool->setCurRanch(c.own ? WHOSE_OWN_RANCH : WHOSE_FRIEND_RANCH);
        pool->m_fridUserInfo.IsFri = c.isFri;
        pool->m_myUserInfo.uPM = c.myPrison;
        pool->m_fridUserInfo.uPM = c.friendPrison;
        pool->m_myUserInfo.uLevel = static_cast<uint32_t>(c.level);
        // Both buttons share the same conditions and differ only in the route they open when these
        // are met.
        EXPECT_EQ(c.opens ? A::MESS_SPEAKER : A::MESS_NONE, A::messRoute(*pool, MAIN_BTN_TICKER));
        EXPECT_EQ(c.opens ? A::MESS_INFO_FORM : A::MESS_NONE, A::messRoute(*pool, MAIN_BTN_STATUS_BAR));
    }
    setTimeSource(nullptr);
}

} // namespace
} // namespace tillora::test
