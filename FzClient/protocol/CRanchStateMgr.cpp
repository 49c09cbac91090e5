/*
 * Builds and ends the one manager that runs the two polling loops, and passes them their next poll
 * times. Times enter through the sink, go to setEventTimes and reach the loops once limitEventTime
 * has checked them. An installed poller or clock is picked up only when a manager is built, so a
 * change does not reach one already running.
 */
#include "FzClient/protocol/CRanchStateMgr.h"

#include "FzClient/data/IEventTimeSink.h"
#include "FzClient/protocol/GameStatePoller.h"
#include "FzClient/protocol/IPollClock.h"
#include "FzClient/protocol/IStatePoller.h"
#include "FzClient/protocol/RanchState.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CInstallSlot.h"

namespace GEngine {
namespace {
// The next manager's clock: a slot of its own, apart from the clock every poll reads.
struct NextManagerClock;
using PollerSlot = CInstallSlot<IStatePoller>;
using ClockSlot = CInstallSlot<IPollClock, NextManagerClock>;

class PollerTimeSink : public IEventTimeSink {
public:
    void setNextEventTime(int own, int friendRanch) override { CRanchStateMgr::setEventTimes(own, friendRanch); }
};
} // namespace

CCritSec CRanchStateMgr::m_CritSec;
std::atomic<CRanchStateMgr*> CRanchStateMgr::m_pRanchSttMgr{nullptr};

CRanchStateMgr* CRanchStateMgr::getInstance() {
    CRanchStateMgr* mgr = m_pRanchSttMgr.load(std::memory_order_acquire);
    if (mgr) return mgr;
    CAutoLock lock(&m_CritSec);
    // Read again under the lock, as another thread may have built the manager since the first
    // read.
    mgr = m_pRanchSttMgr.load(std::memory_order_acquire);
    if (!mgr) {
        mgr = new CRanchStateMgr(PollerSlot::installed(), ClockSlot::installed());
        // Published only after the constructor is done, so a thread that reads the pointer without
        // the lock sees a complete manager.
        m_pRanchSttMgr.store(mgr, std::memory_order_release);
    }
    return mgr;
}

CRanchStateMgr* CRanchStateMgr::peekInstance() { return m_pRanchSttMgr.load(std::memory_order_acquire); }

void CRanchStateMgr::setEventTimes(int own, int frid) {
    // Held over both lookup and hand-over, so destroyInstance cannot detach the manager in
    // between. getInstance may take the lock again on this thread, so it must allow that.
    CAutoLock lock(&m_CritSec);
    getInstance()->setNextEventTime(own, frid);
}

IEventTimeSink* CRanchStateMgr::eventTimeSink() {
    static PollerTimeSink sink;
    return &sink;
}

void CRanchStateMgr::destroyInstance() {
    CRanchStateMgr* mgr;
    {
        CAutoLock lock(&m_CritSec);
        mgr = m_pRanchSttMgr.exchange(nullptr, std::memory_order_acq_rel);
    }
    // Joined outside the manager's lock: a loop may be waiting for the game lock
    // held by a reply that is waiting for this one.
    delete mgr;
}

void CRanchStateMgr::setStatePoller(IStatePoller* poller) { PollerSlot::install(poller); }
void CRanchStateMgr::setPollClock(IPollClock* clock) { ClockSlot::install(clock); }

CRanchStateMgr::CRanchStateMgr(IStatePoller* poller, IPollClock* clock) : m_pool(2, 2, "tl-poll"), m_pPoller(poller) {
    if (!m_pPoller) {
        m_pPoller = new GameStatePoller;
        // Remembers that this poller is the manager's to delete; an installed one stays with its
        // owner.
        m_bOwnsPoller = true;
    }
    if (!clock) clock = getPollClock();
    m_nBaseInterval = m_pPoller->gameParam(IStatePoller::kParamBaseInterval);
    m_pOwnState = new RanchState(WHOSE_OWN_RANCH, m_pPoller, clock);
    m_pFridState = new RanchState(WHOSE_FRIEND_RANCH, m_pPoller, clock);
    m_pool.CreatePool();
    m_pool.Run(m_pOwnState);
    m_pool.Run(m_pFridState);
}

CRanchStateMgr::~CRanchStateMgr() {
    // Both loops are told to stop before the pool is taken down, which waits for them. The poller
    // goes last, because the loops use it until they end.
    m_pOwnState->exitRanchState();
    m_pFridState->exitRanchState();
    // The pool deletes each loop when its Run returns.
    m_pool.DestroyPool();
    if (m_bOwnsPoller) delete m_pPoller;
}

int CRanchStateMgr::limitEventTime(int seconds, int baseInterval) {
    if (seconds < 1 || seconds > kMaxEventTime) return -1;
    // Without a usable base interval there is nothing to cap against.
    if (baseInterval > 0 && static_cast<long long>(seconds) > 3LL * baseInterval) return baseInterval;
    return seconds;
}

void CRanchStateMgr::setNextEventTime(int own, int frid) {
    m_pOwnState->setNextEventTime(limitEventTime(own, m_nBaseInterval));
    m_pFridState->setNextEventTime(limitEventTime(frid, m_nBaseInterval));
}

RanchState* CRanchStateMgr::getRanchState(e_whose_ranch whose) const {
    return whose == WHOSE_OWN_RANCH ? m_pOwnState : m_pFridState;
}

} // namespace GEngine
