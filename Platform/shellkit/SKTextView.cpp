/*
 * Shows wrapped, optionally editable text and scrolls it vertically with the wheel. Height, caret
 * and drawing work from the editor's display text, preedit included, wrapped to the frame width
 * less the padding on both sides. These measurements must use the same width and font, or the
 * caret and the scroll range would drift from the drawn lines.
 */
#include "Platform/shellkit/SKTextView.h"

#include <algorithm>

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKText.h"
#include "Platform/shellkit/ISKViewHost.h"

namespace GEngine {

namespace {
constexpr double kPad = 6;
}

SKTextView::SKTextView(const SKRect& frame) : SKEditableView(frame, true) { setBackgroundColor(SKColor::white()); }

bool SKTextView::becomeFirstResponder() {
    ISKViewHost* w = window();
    // A read-only view refuses the focus.
    return w && m_editable && w->focus(this);
}

std::string SKTextView::dumpState() const {
    std::string s = m_editable ? "editable" : "read-only";
    if (m_editing) s += " editing";
    if (!m_editor.preedit().empty()) s += " preedit=" + m_editor.preedit();
    return s;
}

void SKTextView::touchEnded(SKPoint, bool inside) {
    if (inside && m_editable) becomeFirstResponder();
}

double SKTextView::contentHeight() const {
    SKText::Style style;
    style.font = m_font;
    return SKText::measure(m_editor.display().text, style, frame().width - 2 * kPad).height + 2 * kPad;
}

bool SKTextView::wheel(double, double dy) {
    // Content 160 high in a view of 100 can scroll by up to 60; shorter content gives 0.
    const double most = std::max(0.0, contentHeight() - frame().height);
    const double next = std::clamp(m_scroll - dy * 20, 0.0, most);
    // At either end the wheel is still taken if the text can scroll at all; otherwise it is
    // reported as unused.
    if (next == m_scroll) return most > 0;
    m_scroll = next;
    setNeedsDisplay();
    return true;
}

bool SKTextView::caretRect(SKRect& rect) const {
    // The caret's line: the text up to it measured in the view's width.
    const SKTextEditor::Display d = m_editor.display();
    SKText::Style style;
    style.font = m_font;
    const std::string before = d.text.substr(0, d.caret);
    const double lineHeight = SKText::measure("Ag", style, 0).height;
    // The bar stands in for a character at the caret, so the caret's own line is counted. Three
    // lines of 18 measure 54, and taking one off puts the top at 36.
    const double top = before.empty() ? 0 : SKText::measure(before + "|", style, frame().width - 2 * kPad).height - lineHeight;
    const size_t lineFrom = before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1;
    const double x = SKText::caretX(before.substr(lineFrom), m_font, before.size() - lineFrom);
    // Held at the right edge of the text area, so the caret does not leave it.
    rect = {kPad + std::min(x, frame().width - 2 * kPad), kPad + top - m_scroll, 1, lineHeight};
    return true;
}

void SKTextView::drawContent(SKCanvas& canvas) {
    const SKTextEditor::Display d = m_editor.display();
    SKText::Style style;
    style.font = m_font;
    style.underlineStart = d.preeditStart;
    style.underlineEnd = d.preeditEnd;
    const double w = frame().width - 2 * kPad;
    const double h = std::max(frame().height, contentHeight());
    canvas.save();
    canvas.clipTo(bounds());
    // Top-aligned: the box is exactly as tall as the text.
    const double textHeight = SKText::measure(d.text, style, w).height;
    // SKText::draw centres text in a taller box, so a box of the text's own height keeps it at the
    // top. It also skips a box without height, hence the minimum of 1.
    canvas.drawText(d.text, {kPad, kPad - m_scroll, w, std::min(h, std::max(textHeight, 1.0))}, style, m_textColor);
    if (m_editing) {
        SKRect caret;
        caretRect(caret);
        canvas.fillRect(caret, SKColor::rgb(40, 90, 220));
    }
    canvas.restore();
}

} // namespace GEngine
