/*
 * Shows a row of equally wide segments and keeps the index of the selected one, -1 for none. A
 * finished touch is turned into an index by its x position; if that segment is a new one it is
 * selected first and the actions run afterwards, so they read the new index. Setting the index
 * from code takes the same path without the actions.
 */
#include "Platform/shellkit/SKSegmentedControl.h"

#include "Platform/shellkit/SKCanvas.h"

namespace GEngine {

SKSegmentedControl::SKSegmentedControl(const SKRect& frame, const std::vector<std::string>& items)
    : SKView(frame), m_items(items) {}

void SKSegmentedControl::setSelectedIndex(int index) {
    if (index < 0 || index >= numberOfSegments()) index = -1;
    if (index == m_selected) return;
    m_selected = index;
    setNeedsDisplay();
}

const std::string& SKSegmentedControl::titleForSegment(int index) const {
    // A static string, since the function returns a reference and needs something that outlives
    // the call for an index out of range.
    static const std::string none;
    return index >= 0 && index < numberOfSegments() ? m_items[static_cast<size_t>(index)] : none;
}

void SKSegmentedControl::addAction(std::function<void(SKSegmentedControl&)> action) {
    if (action) m_actions.push_back(std::move(action));
}

std::string SKSegmentedControl::dumpText() const {
    std::string s;
    for (const auto& item : m_items) s += (s.empty() ? "" : "|") + item;
    return s;
}

void SKSegmentedControl::touchEnded(SKPoint p, bool inside) {
    if (!inside || m_items.empty() || frame().width <= 0) return;
    // With a width of 300 and 3 segments each is 100 wide, so x = 150 gives 1. An x equal to the
    // width gives 3, which the next line rejects.
    const int index = static_cast<int>(p.x / (frame().width / numberOfSegments()));
    if (index < 0 || index >= numberOfSegments() || index == m_selected) return;
    setSelectedIndex(index);
    // An action may drop the last outside reference to this control; keep holds it until the loop
    // ends.
    std::shared_ptr<SKView> keep = shared_from_this();
    // The loop runs over a copy because an action may call addAction, which could move the
    // vector's elements.
    const auto actions = m_actions;
    for (const auto& action : actions) action(*this);
}

void SKSegmentedControl::drawContent(SKCanvas& canvas) {
    const SKRect b = bounds();
    const SKColor tint = SKColor::rgb(50, 90, 160);
    canvas.fillRoundedRect(b, 6, SKColor::white());
    const int n = numberOfSegments();
    if (n == 0) return;
    const double w = b.width / n;
    SKText::Style style;
    style.font = SKFont::boldSystem(13);
    style.align = SK_TEXT_ALIGN_CENTER;
    style.lineBreak = SK_LINE_BREAK_TAIL_TRUNCATION;
    for (int i = 0; i < n; ++i) {
        const SKRect seg{i * w, 0, w, b.height};
        if (i == m_selected) {
            canvas.save();
            // Clipping to the rounded outline keeps the square fill of an end segment out of the
            // corners.
            canvas.clipTo(b, 6);
            canvas.fillRect(seg, tint);
            canvas.restore();
        }
        if (i > 0) canvas.drawLine({seg.x, 0}, {seg.x, b.height}, tint, 1);
        canvas.drawText(m_items[static_cast<size_t>(i)], seg.inset(4, 0), style, i == m_selected ? SKColor::white() : tint);
    }
    canvas.strokeRoundedRect(b, 6, tint, 1);
}

} // namespace GEngine
