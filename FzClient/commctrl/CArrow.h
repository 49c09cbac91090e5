#pragma once
#include "FzClient/commctrl/CSceneClock.h"
#include "FzCore/base/CTimeListener.h"
#include "FzCore/ui/CView.h"

namespace GEngine {

class CArrowTime;
class CTimerClock;

// A pointer picture that bobs from its rest position by up to its amplitude and
// back, once per period (a triangle wave), driven by a clock of the 3D scene.
// Directions: 0 up, 1 down, 2 left, 3 right.
class CArrow : public CView {
public:
    static constexpr unsigned kPeriodMs = 500;
    static constexpr float kClockMs = 100.0f;

    // direction & 3.
    CArrow(unsigned direction, unsigned amplitude);
    // Stops the movement.
    ~CArrow() override;

    // The look and the movement settings; the copy is stopped.
    CNode* Copy() override;

    void setOriginPosX(unsigned x) { m_originX = x; }
    void setOriginPosY(unsigned y) { m_originY = y; }
    // Starts the movement on the data pool's scene manager (a new clock after a
    // stop). Nothing while running, or without a scene manager.
    void createTimer();
    // Stops the movement where the last tick left the arrow; the clock is freed
    // once no tick can reach it any more.
    void clearState();

    // The movement step: the layout position for a running total of ms.
    void moveTo(float totalMs);
    // The offset from the rest position after totalMs.
    unsigned offsetAt(float totalMs) const;

    unsigned getDirection() const { return m_direction; }
    unsigned getAmplitude() const { return m_amplitude; }
    unsigned getPeriod() const { return m_period; }
    unsigned getOriginPosX() const { return m_originX; }
    unsigned getOriginPosY() const { return m_originY; }
    bool isStopped() const { return m_bStopped; }
    CTimerClock* getClock() const { return m_clock.clock(); }

private:
    CSceneClock m_clock{kClockMs};
    unsigned m_originX;
    unsigned m_originY;
    unsigned m_direction;
    unsigned m_period;
    unsigned m_amplitude;
    bool m_bStopped;
    CArrowTime* m_pListener;
};

// The clock listener that moves an arrow. The clock owns it; the arrow cuts the
// link when it stops, so a tick that still arrives does nothing.
class CArrowTime : public CTimeListener {
public:
    explicit CArrowTime(CArrow* arrow) : m_pArrow(arrow) {}

    // ms: the time the clock gathered since its last tick.
    void OnTimeElpase(float ms) override;

    void detach() { m_pArrow = nullptr; }
    CArrow* getArrow() const { return m_pArrow; }
    float getTotal() const { return m_total; }

private:
    CArrow* m_pArrow;
    float m_total = 0.0f;
};

} // namespace GEngine
