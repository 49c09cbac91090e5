/*
 * Puts one lazily made timer on and off the scene manager's counter list; make() must precede
 * arm(), which otherwise does nothing.
 */
#include "FzClient/guide/GuideClock.h"

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CTimeListener.h"
#include "FzCore/base/CTimerClock.h"
#include "FzCore/scene/ISceneManager.h"

namespace GEngine {

GuideClock::~GuideClock() {
    // Goes first because the scene's list was handed the raw pointer deleted next.
    disarm();
    delete m_pClock;  // owns its listener
}

void GuideClock::make(CTimeListener* listener) {
    if (m_pClock) {
        delete listener;
        return;
    }
    m_pClock = new CTimerClock(m_period, listener);
}

void GuideClock::arm() {
    if (!m_pClock || m_bArmed)
        return;
    // With no scene manager m_bArmed stays false, so a later arm() tries again.
    if (ISceneManager* scene = CDataPool::getSceneMgr()) {
        scene->addTimeCounter(m_pClock);
        m_bArmed = true;
    }
}

void GuideClock::disarm() {
    if (m_pClock && m_bArmed)
        if (ISceneManager* scene = CDataPool::getSceneMgr())
            scene->removeTimeCounter(m_pClock);
    m_bArmed = false;
}

} // namespace GEngine
