/*
 * Draws the looks the interface pictures share and hands finished canvases to the bundle. The
 * painters of buttons, wood, paper and glass return a new canvas, so a caller can draw more on it
 * before passing it to add. Nothing is stored between calls but the two references, which must
 * outlive the painter.
 */
#include "tools/demobundle/lib/DemoPainter.h"

#include <algorithm>

#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/TextPainter.h"

namespace demobundle {

using respack::Canvas;
using respack::shade;
using respack::withAlpha;

void DemoPainter::add(int id, const Canvas& c) { m_out.addPicture("ui", id, c.encode(true)); }

// An empty text or a font that is not open leaves the canvas as it was, so buttons still come out,
// just without words.
void DemoPainter::label(Canvas& c, const std::string& text, float cx, float cy, float maxWidth, int maxSize,
                        uint32_t colour, uint32_t outline) {
    if (text.empty() || !m_text.isOpen()) return;
    const int size = m_text.fitSize(text, static_cast<int>(maxWidth), maxSize);
    m_text.drawCentred(c, text, cx, cy, size, colour, outline ? 1 : 0, outline);
}

Canvas DemoPainter::button(int w, int h, uint32_t colour, const std::string& text, bool round, int textSize) {
    Canvas c(w, h);
    // A round 48 by 48 button gets radius 24, a full circle; a plain 78 by 36 one gets min(10, 12)
    // = 10.
    const float r = round ? std::min(w, h) / 2.0f : std::min(10.0f, h / 3.0f);
    c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, r, shade(colour, 0.5f));
    c.fillRoundRect(2, 2, w - 4.0f, h - 4.0f, r - 1.5f, Canvas::vertical(2, h - 2.0f, shade(colour, 1.28f), shade(colour, 0.82f)));
    c.fillRoundRect(4, 3, w - 8.0f, h * 0.42f, r - 3, withAlpha(0xFFFFFFFF, 70));
    // Zero asks for a size from the height: 32 gives 16, and tall buttons stop at 20.
    const int size = textSize ? textSize : static_cast<int>(std::min(h * 0.52f, 20.0f));
    label(c, text, w / 2.0f, h / 2.0f + 1, w - 8.0f, size, 0xFFFFFFFF, shade(colour, 0.38f));
    return c;
}

Canvas DemoPainter::wood(int w, int h, int radius, int alpha) {
    Canvas c(w, h);
    c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, radius, withAlpha(0x5A3A1EFF, alpha));
    c.fillRoundRect(2, 2, w - 4.0f, h - 4.0f, radius - 1.5f,
                    Canvas::vertical(0, h, withAlpha(0xC8905AFF, alpha), withAlpha(0x9A6436FF, alpha)));
    // Seams fall a third of the height apart, starting 2 down: a board 36 high gets them at 14 and
    // 26, and 38 is past the limit.
    for (float y = 2 + h / 3.0f; y < h - 4; y += h / 3.0f) c.fillRect(4, y, w - 8.0f, 1, withAlpha(0x7A4E2AFF, alpha / 2));
    c.strokeRoundRect(3, 3, w - 6.0f, h - 6.0f, radius - 2, 1, withAlpha(0xE8C090FF, alpha / 2));
    return c;
}

Canvas DemoPainter::paper(int w, int h, int radius) {
    Canvas c(w, h);
    c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, radius, 0x8A5A2AFF);
    c.fillRoundRect(3, 3, w - 6.0f, h - 6.0f, radius - 2, Canvas::vertical(0, h, 0xFFF8E6FF, 0xF4E2B8FF));
    c.strokeRoundRect(6, 6, w - 12.0f, h - 12.0f, radius - 4, 1, withAlpha(0xC8A070FF, 160));
    return c;
}

Canvas DemoPainter::glass(int w, int h, int radius, uint32_t tint, int alpha) {
    Canvas c(w, h);
    c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, radius, withAlpha(tint, alpha));
    c.strokeRoundRect(1, 1, w - 2.0f, h - 2.0f, radius, 1, withAlpha(0xFFFFFFFF, 90));
    return c;
}

} // namespace demobundle
