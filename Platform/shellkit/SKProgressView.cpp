/*
 * Draws a rounded track, the filled part and an outline, the fill's width coming from a progress
 * kept between 0 and 1.
 */
#include "Platform/shellkit/SKProgressView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Platform/shellkit/SKCanvas.h"

namespace GEngine {

SKProgressView::SKProgressView(const SKRect& frame) : SKView(frame) {}

void SKProgressView::setProgress(double progress) {
    // NaN counts as nothing done.
    progress = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
    if (progress == m_progress) return;
    m_progress = progress;
    setNeedsDisplay();
}

std::string SKProgressView::dumpState() const {
    char text[32];
    std::snprintf(text, sizeof text, "progress=%.2f", m_progress);
    return text;
}

void SKProgressView::drawContent(SKCanvas& canvas) {
    const SKRect b = bounds();
    const double r = b.height / 2;
    canvas.fillRoundedRect(b, r, SKColor::rgb(220, 220, 220));
    if (m_progress > 0) {
        canvas.save();
        // The clip gives the fill the track's rounded ends; at progress 0.5 a 150-point bar is
        // filled 75 points wide. It is lifted again before the outline is stroked.
        canvas.clipTo(b, r);
        canvas.fillRect({0, 0, b.width * m_progress, b.height}, SKColor::rgb(40, 110, 230));
        canvas.restore();
    }
    canvas.strokeRoundedRect(b, r, SKColor::rgb(130, 130, 130), 1);
}

} // namespace GEngine
