#pragma once

namespace GEngine {

class CTimeListener;

// Accumulates frame time and tells its listener the running total on every tick.
// The counter owns its listener.
class CTimeCounter {
public:
    explicit CTimeCounter(CTimeListener* listener = nullptr) : m_pListener(listener) {}
    virtual ~CTimeCounter();
    CTimeCounter(const CTimeCounter&) = delete;
    CTimeCounter& operator=(const CTimeCounter&) = delete;

    // Restarts the total from 0.
    virtual void reCount();
    // Adds ms, then calls the listener with the new total.
    virtual void elpase(float ms);
    virtual float getElapse();
    // Replaces the listener; the previous one is handed back to the caller's care
    // (it is not deleted here).
    virtual void setListener(CTimeListener* listener);

    CTimeListener* getListener() const { return m_pListener; }

protected:
    float m_fElapse = 0.0f;
    CTimeListener* m_pListener;
};

} // namespace GEngine
