/*
 * Bobs a view along one axis by rewriting its layout position on clock ticks. createTimer hooks a
 * CArrowTime listener to the clock, the listener adds up the elapsed time, and moveTo turns that
 * total into an offset from the origin, so rounding never builds up.
 */
#include "FzClient/commctrl/CArrow.h"

#include <climits>
#include <cstdint>


namespace GEngine {

namespace {

// Origins are unsigned, so an origin plus or minus the offset may not fit the int layout fields.
int clampToInt(int64_t v) {
    if (v < INT_MIN)
        return INT_MIN;
    if (v > INT_MAX)
        return INT_MAX;
    return static_cast<int>(v);
}

} // namespace

CArrow::CArrow(unsigned direction, unsigned amplitude)
    : m_originX(0), m_originY(0), m_direction(direction & 3), m_period(kPeriodMs), m_amplitude(amplitude),
      m_bStopped(true), m_pListener(nullptr) {}

CArrow::~CArrow() {
    clearState();
}

// The clock and listener are not carried over, so the copy needs its own createTimer call to move.
CNode* CArrow::Copy() {
    CArrow* fresh = new CArrow(m_direction, m_amplitude);
    finishCopy(fresh);
    fresh->m_originX = m_originX;
    fresh->m_originY = m_originY;
    fresh->m_period = m_period;
    return fresh;
}

void CArrow::createTimer() {
    if (!m_clock.clock()) {
        m_pListener = new CArrowTime(this);
        m_clock.make(m_pListener);
    }
    if (!m_bStopped)
        return;
    // If attaching fails the arrow still counts as stopped, and a later call tries again with the
    // same clock and listener.
    if (m_clock.attach())
        m_bStopped = false;
}

void CArrow::clearState() {
    // Must come before the clock stops: the clock owns the listener, and a late tick must no
    // longer find the arrow.
    if (m_pListener)
        m_pListener->detach();
    m_pListener = nullptr;
    m_clock.stop();
    m_bStopped = true;
}

// With amplitude 10 and period 500, 100 ms gives 10 * 100 / 250 = 4, 250 ms gives the full 10, and
// 400 ms gives 16, folded back to 4.
unsigned CArrow::offsetAt(float totalMs) const {
    const unsigned half = m_period / 2;
    if (half == 0)
        return 0;
    const uint64_t total = totalMs > 0.0f ? static_cast<uint64_t>(totalMs) : 0;
    const uint64_t phase = total % m_period;
    uint64_t offset = static_cast<uint64_t>(m_amplitude) * phase / half;
    // Up to the amplitude and back down again: a triangle wave.
    if (offset > m_amplitude)
        offset = 2 * static_cast<uint64_t>(m_amplitude) - offset;
    return static_cast<unsigned>(offset);
}

void CArrow::moveTo(float totalMs) {
    CUIRelativeLayoutParams* lp = getLayoutParams();
    if (!lp)
        return;
    // Signed, so that subtracting it can go below zero.
    const int64_t offset = offsetAt(totalMs);
    switch (m_direction) {
    case 0: // up: layout y grows downwards
        lp->m_y = clampToInt(static_cast<int64_t>(m_originY) - offset);
        break;
    case 1:
        lp->m_y = clampToInt(static_cast<int64_t>(m_originY) + offset);
        break;
    case 2:
        lp->m_x = clampToInt(static_cast<int64_t>(m_originX) - offset);
        break;
    default:
        lp->m_x = clampToInt(static_cast<int64_t>(m_originX) + offset);
        break;
    }
    setLayoutPending(true);
}

void CArrowTime::OnTimeElpase(float ms) {
    if (!m_pArrow)
        return;
    m_total += ms;
    m_pArrow->moveTo(m_total);
}

} // namespace GEngine
