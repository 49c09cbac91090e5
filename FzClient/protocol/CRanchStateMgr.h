#pragma once
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/http/CThreadPool.h"
#include "FzCore/base/CCritSec.h"

#include <atomic>

namespace GEngine {

class IEventTimeSink;
class IPollClock;
class IStatePoller;
class RanchState;

// The two state pollers (own ranch, visited ranch) on a pool of their own. Every
// successful game reply hands over the server's next poll times; the first one
// builds the manager and starts both loops.
class CRanchStateMgr {
public:
    // Longest time the server may give, in seconds.
    static constexpr int kMaxEventTime = 268435454;

    // The manager, built (and both loops started) on first use.
    static CRanchStateMgr* getInstance();
    // The manager when one exists, else null; builds nothing.
    static CRanchStateMgr* peekInstance();
    // Hands the times to the manager (building it first), all under the
    // manager's lock, so it never meets a manager being torn down.
    static void setEventTimes(int own, int frid);
    // The data pool's sink that hands a reply's times to setEventTimes; the
    // client installs it (CDataPool::setEventTimeSink) for its lifetime.
    static IEventTimeSink* eventTimeSink();
    // Stops both loops, joins them and deletes the manager; the next use builds
    // a fresh one. Never with the game lock held: the loops take it to poll.
    static void destroyInstance();

    // What the next manager polls with and sleeps on (not owned; null: the game's
    // own poller, the system clock). For tests, benchmarks and other front ends.
    static void setStatePoller(IStatePoller* poller);
    static void setPollClock(IPollClock* clock);

    ~CRanchStateMgr();
    CRanchStateMgr(const CRanchStateMgr&) = delete;
    CRanchStateMgr& operator=(const CRanchStateMgr&) = delete;

    // Each time in 1 to 268,435,454 goes to its loop, capped: a time longer than
    // three base intervals becomes one base interval. Others are ignored.
    void setNextEventTime(int own, int frid);
    // The rule above for one time: the wait to use, or -1 to ignore it.
    static int limitEventTime(int seconds, int baseInterval);

    int baseInterval() const { return m_nBaseInterval; }
    // The loop of that ranch; valid while the manager lives.
    RanchState* getRanchState(e_whose_ranch whose) const;

    static CCritSec m_CritSec;
    static std::atomic<CRanchStateMgr*> m_pRanchSttMgr;

private:
    CRanchStateMgr(IStatePoller* poller, IPollClock* clock);

    CThreadPool m_pool;
    RanchState* m_pOwnState = nullptr;
    RanchState* m_pFridState = nullptr;
    IStatePoller* m_pPoller;
    bool m_bOwnsPoller = false;
    int m_nBaseInterval = 0;
};

} // namespace GEngine
