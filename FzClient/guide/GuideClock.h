#pragma once

namespace GEngine {

class CTimeListener;
class CTimerClock;

// A clock of the 3D scene's time counters that is made once and kept, put on
// the scene manager's list and taken off it as the guide waits and shows.
class GuideClock {
public:
    explicit GuideClock(float periodMs) : m_period(periodMs) {}
    // Off the list, freed with its listener.
    ~GuideClock();
    GuideClock(const GuideClock&) = delete;
    GuideClock& operator=(const GuideClock&) = delete;

    bool made() const { return m_pClock != nullptr; }
    // The clock with its listener (taken); ignored (the listener deleted) once made.
    void make(CTimeListener* listener);
    // On the list unless it is; nothing without a clock or a scene manager.
    void arm();
    // Off the list; the clock stays for the next arm.
    void disarm();
    bool armed() const { return m_bArmed; }

private:
    float m_period;
    CTimerClock* m_pClock = nullptr;
    bool m_bArmed = false;
};

} // namespace GEngine
