#pragma once

namespace GEngine {

class CTimeListener;
class CTimerClock;
class ISceneManager;

// The clock of a view's animation on the data pool's scene manager: made with
// its listener, put on the scene's time counters while it runs, taken off and
// retired through the deferred list when it stops (also from inside its own
// tick), the scene manager held meanwhile so the clock can always be taken off.
// Owners detach their listener before stop() when a tick of the running pass
// could still reach it.
class CSceneClock {
public:
    explicit CSceneClock(float periodMs) : m_period(periodMs) {}
    ~CSceneClock() { stop(); }
    CSceneClock(const CSceneClock&) = delete;
    CSceneClock& operator=(const CSceneClock&) = delete;

    // A new clock for the listener (the clock owns it); only when there is none.
    void make(CTimeListener* listener);
    // Puts the clock on the scene's counters; false without a clock or a scene
    // manager, true when it is on them.
    bool attach();
    void stop();

    CTimerClock* clock() const { return m_pClock; }
    bool attached() const { return m_pSceneMgr != nullptr; }

private:
    float m_period;
    CTimerClock* m_pClock = nullptr;
    ISceneManager* m_pSceneMgr = nullptr;
};

} // namespace GEngine
