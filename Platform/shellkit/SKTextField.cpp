/*
 * Draws a one-line text field and handles its taps, Return key and clear button, leaving the text
 * itself to m_editor. Drawing works on the editor's display form, where dots and preedit are
 * already in place, and scrolls it sideways to follow the caret. That scroll is updated while
 * drawing, and caretRect and the tap handling then use it to convert between view and text
 * positions. The clear button narrows the text box while it is shown.
 */
#include "Platform/shellkit/SKTextField.h"

#include <algorithm>

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKText.h"
#include "Platform/shellkit/ISKViewHost.h"

namespace GEngine {

namespace {
constexpr double kPadX = 6;
constexpr double kClearSide = 19;
}  // namespace

SKTextField::SKTextField(const SKRect& frame) : SKEditableView(frame, false) {}

void SKTextField::setPlaceholder(const std::string& placeholder) {
    m_placeholder = placeholder;
    setNeedsDisplay();
}

void SKTextField::setSecure(bool secure) {
    m_editor.secure = secure;
    setNeedsDisplay();
}

void SKTextField::setClearButton(bool shown) {
    m_clearButton = shown;
    setNeedsDisplay();
}

void SKTextField::setBordered(bool bordered) {
    m_bordered = bordered;
    setNeedsDisplay();
}

void SKTextField::wipe() { m_editor.wipe(); }

bool SKTextField::becomeFirstResponder() {
    ISKViewHost* w = window();
    if (!w) return false;
    // A field that already has the focus does not ask shouldBeginEditing again.
    if (w->focused() == this) return true;
    if (shouldBeginEditing && !shouldBeginEditing()) return false;
    return w->focus(this);
}

void SKTextField::resignFirstResponder() {
    ISKViewHost* w = window();
    // Checked so that a field without the focus does not take it away from another view.
    if (w && w->focused() == this) w->resignFocus();
}

std::string SKTextField::dumpState() const {
    std::string s;
    if (m_editing) s += "editing ";
    if (m_editor.secure) s += "secure ";
    if (m_editor.numeric) s += "numeric ";
    // A secure preedit is dumped as a single dot, which does not give away its length either.
    if (!m_editor.preedit().empty()) s += "preedit=" + (m_editor.secure ? std::string("•") : m_editor.preedit()) + " ";
    if (m_editor.text().empty() && !m_placeholder.empty()) s += "placeholder=" + m_placeholder + " ";
    // Each part adds a space after itself; the last one is dropped here.
    if (!s.empty()) s.pop_back();
    return s;
}

SKRect SKTextField::textBox() const {
    // A field 200 wide has 188 for text, or 163 with the button, which leaves 8 points between the
    // text and the button.
    const double right = clearButtonShown() ? kClearSide + 6 : 0;
    return {kPadX, 0, std::max(0.0, frame().width - 2 * kPadX - right), frame().height};
}

SKRect SKTextField::clearButtonBox() const {
    return {frame().width - kClearSide - 4, (frame().height - kClearSide) / 2, kClearSide, kClearSide};
}

bool SKTextField::clearButtonShown() const { return m_clearButton && m_editing && !m_editor.text().empty(); }

bool SKTextField::touchBegan(SKPoint p) {
    // The negative inset widens the 19-point button to a 31-point target. Where the press began is
    // kept, because the release must hit the button too.
    m_pressOnClear = clearButtonShown() && clearButtonBox().inset(-6, -6).contains(p);
    return true;
}

void SKTextField::touchEnded(SKPoint p, bool inside) {
    if (!inside) return;
    if (m_pressOnClear && clearButtonBox().inset(-6, -6).contains(p)) {
        // Clearing goes through replace, so the change hook can refuse it like any other edit.
        m_editor.replace({0, m_editor.text().size()}, "");
        return;
    }
    if (!becomeFirstResponder()) return;
    // offsetAtX measures the real text, which matches what is on screen only without dots and
    // without a preedit. In those cases the caret stays where it was.
    if (!m_editor.secure && m_editor.preedit().empty()) {
        const SKRect box = textBox();
        // From view to text position: a tap at 50 with the box at 6 and a scroll of 20 is 64 into
        // the text.
        m_editor.setCaret(SKText::offsetAtX(m_editor.text(), m_font, p.x - box.x + m_scroll));
        setNeedsDisplay();
    }
}

bool SKTextField::keyDown(e_SKKey key, int modifiers) {
    // Return is taken here whatever shouldReturn answers. While text is being composed it goes to
    // the base class.
    if (key == SK_KEY_RETURN && m_editor.preedit().empty()) {
        if (shouldReturn) shouldReturn();
        return true;
    }
    return SKEditableView::keyDown(key, modifiers);
}

bool SKTextField::caretRect(SKRect& rect) const {
    const SKTextEditor::Display d = m_editor.display();
    const SKRect box = textBox();
    const double x = box.x + SKText::caretX(d.text, m_font, d.caret) - m_scroll;
    // The caret is 1.3 times the font size and centred: for size 14 in a field 40 high, 18.2 tall
    // from 10.9 down.
    rect = {x, (frame().height - m_font.size * 1.3) / 2, 1, m_font.size * 1.3};
    return true;
}

void SKTextField::drawContent(SKCanvas& canvas) {
    const SKRect all = bounds();
    if (m_bordered) {
        canvas.fillRoundedRect(all, 6, SKColor::white());
        canvas.strokeRoundedRect(all, 6, SKColor::rgb(160, 160, 170), 1);
    }
    const SKRect box = textBox();
    const SKTextEditor::Display d = m_editor.display();
    SKText::Style style;
    style.font = m_font;
    style.lineBreak = SK_LINE_BREAK_CLIP;
    if (d.text.empty()) {
        if (!m_placeholder.empty()) {
            style.lineBreak = SK_LINE_BREAK_TAIL_TRUNCATION;
            canvas.drawText(m_placeholder, box, style, SKColor::rgb(178, 178, 178));
        }
    } else {
        // Scrolled so the caret stays in view.
        const double caretX = SKText::caretX(d.text, m_font, d.caret);
        // With a box 100 wide and the caret at 150, the scroll becomes 52 and puts the caret at
        // 98, leaving 2 points to draw it. If the caret then moves to 30, the next line scrolls to
        // 30 and it sits at the left edge.
        if (caretX - m_scroll > box.width - 2) m_scroll = caretX - box.width + 2;
        if (caretX < m_scroll) m_scroll = caretX;
        if (m_scroll < 0) m_scroll = 0;
        style.underlineStart = d.preeditStart;
        style.underlineEnd = d.preeditEnd;
        canvas.save();
        canvas.clipTo(box);
        // Painted before the text, which would otherwise be covered.
        if (m_editing && d.selectionEnd > d.selectionStart) {
            const double a = SKText::caretX(d.text, m_font, d.selectionStart) - m_scroll;
            const double b = SKText::caretX(d.text, m_font, d.selectionEnd) - m_scroll;
            canvas.fillRect({box.x + a, 4, b - a, all.height - 8}, SKColor::rgb(180, 210, 250));
        }
        // The box passed on starts left of the view by the scroll, so it is made wide enough for
        // the whole text and at least up to the visible right edge. The clip above trims the rest.
        const double width = SKText::measure(d.text, style, 0).width + 4;
        canvas.drawText(d.text, {box.x - m_scroll, 0, std::max(width, box.width + m_scroll), all.height}, style,
                        m_textColor);
        canvas.restore();
    }
    if (m_editing) {
        SKRect caret;
        // Must come after the scroll update above, as caretRect subtracts m_scroll.
        caretRect(caret);
        canvas.fillRect(caret, SKColor::rgb(40, 90, 220));
    }
    if (clearButtonShown()) {
        const SKRect c = clearButtonBox();
        canvas.fillCircle({c.x + c.width / 2, c.y + c.height / 2}, c.width / 2, SKColor::rgb(170, 170, 170));
        // Each arm of the cross reaches 0.28 of the side from the centre, 5.32 points for a side
        // of 19.
        const double k = c.width * 0.28;
        const SKPoint m{c.x + c.width / 2, c.y + c.height / 2};
        canvas.drawLine({m.x - k, m.y - k}, {m.x + k, m.y + k}, SKColor::white(), 2);
        canvas.drawLine({m.x - k, m.y + k}, {m.x + k, m.y - k}, SKColor::white(), 2);
    }
}

} // namespace GEngine
