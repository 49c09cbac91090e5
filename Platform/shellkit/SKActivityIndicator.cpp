/*
 * Draws a spinner whose position depends on elapsed time, not on the number of ticks.
 * startAnimating() arms it, the first tick() fixes the starting time, and later ticks work out the
 * phase that drawContent() turns into fading spokes.
 */
#include "Platform/shellkit/SKActivityIndicator.h"

#include <cmath>

#include "Platform/shellkit/SKCanvas.h"

namespace GEngine {

SKActivityIndicator::SKActivityIndicator(e_SKActivityStyle style) : m_style(style) {
    const double side = style == SK_ACTIVITY_WHITE_LARGE ? 37 : 20;
    setFrame({0, 0, side, side});
    // Matches the initial state: stopped, with m_hidesWhenStopped true.
    setHidden(true);
}

void SKActivityIndicator::startAnimating() {
    if (m_animating) return;
    m_animating = true;
    // Negative means "not started yet"; the next tick() puts its own time here, so no clock is
    // needed.
    m_start = -1;
    setHidden(false);
    setNeedsDisplay();
}

void SKActivityIndicator::stopAnimating() {
    if (!m_animating) return;
    m_animating = false;
    if (m_hidesWhenStopped) setHidden(true);
    setNeedsDisplay();
}

void SKActivityIndicator::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    if (!m_animating) setHidden(hides);
}

bool SKActivityIndicator::tick(double now) {
    if (!m_animating) return false;
    if (m_start < 0) m_start = now;
    // Twelve steps a second, wrapping after one turn: 1.25 seconds give 15, which is phase 3.
    const int phase = static_cast<int>((now - m_start) * 12) % 12;
    // Redraws only when the step changes, however often tick() is called.
    if (phase != m_phase) {
        m_phase = phase;
        setNeedsDisplay();
    }
    return true;
}

void SKActivityIndicator::drawContent(SKCanvas& canvas) {
    const SKRect b = bounds();
    const double r = std::min(b.width, b.height) / 2;
    const SKPoint c{b.width / 2, b.height / 2};
    const SKColor base = m_style == SK_ACTIVITY_GRAY ? SKColor::rgb(110, 110, 110) : SKColor::white();
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < 12; ++i) {
        // The brightest spoke is the phase; those behind it fade.
        const int age = (m_phase - i + 12) % 12;
        SKColor color = base;
        color.a = 1.0 - age / 14.0;
        // The quarter turn back puts spoke 0 at the top.
        const double a = i * pi / 6 - pi / 2;
        canvas.drawLine({c.x + std::cos(a) * r * 0.45, c.y + std::sin(a) * r * 0.45},
                        {c.x + std::cos(a) * r * 0.95, c.y + std::sin(a) * r * 0.95}, color, r * 0.18);
    }
}

} // namespace GEngine
