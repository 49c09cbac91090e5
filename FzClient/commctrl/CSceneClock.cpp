#include "FzClient/commctrl/CSceneClock.h"

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CTimerClock.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/scene/ISceneManager.h"

namespace GEngine {

void CSceneClock::make(CTimeListener* listener) {
    if (!m_pClock) m_pClock = new CTimerClock(m_period, listener);
}

bool CSceneClock::attach() {
    if (m_pSceneMgr) return true;
    ISceneManager* smgr = CDataPool::getSceneMgr();
    if (!m_pClock || !smgr) return false;
    // Held while the clock is on its list: the device lets the scene go before the
    // views, and the owner must still be able to take its clock off.
    smgr->ref();
    m_pSceneMgr = smgr;
    smgr->addTimeCounter(m_pClock);
    return true;
}

void CSceneClock::stop() {
    if (m_pClock) {
        if (m_pSceneMgr) m_pSceneMgr->removeTimeCounter(m_pClock);
        // The scene drops the clock from its list at its next tick, before it ticks
        // anything; until the running tick or dispatch is over the clock may still
        // be the one being called.
        CUIDeferredList::retire(m_pClock);
        m_pClock = nullptr;
    }
    if (ISceneManager* smgr = m_pSceneMgr) {
        m_pSceneMgr = nullptr;
        smgr->release();
    }
}

} // namespace GEngine
