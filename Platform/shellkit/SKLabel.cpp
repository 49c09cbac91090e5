/*
 * Keeps a text with its font, colour and line settings, and builds an SKText::Style from them
 * afresh for each measuring or drawing. The setters store a value and ask for a redraw; none of
 * them resizes the frame.
 */
#include "Platform/shellkit/SKLabel.h"

#include "Platform/shellkit/SKCanvas.h"

namespace GEngine {

SKLabel::SKLabel(const SKRect& frame, const std::string& text) : SKView(frame), m_text(text) {}

void SKLabel::setText(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    setNeedsDisplay();
}

void SKLabel::setFont(const SKFont& font) {
    m_font = font;
    setNeedsDisplay();
}

void SKLabel::setTextColor(const SKColor& color) {
    m_color = color;
    setNeedsDisplay();
}

void SKLabel::setTextAlignment(e_SKTextAlign align) {
    m_align = align;
    setNeedsDisplay();
}

void SKLabel::setNumberOfLines(int lines) {
    m_lines = lines < 0 ? 0 : lines;
    // Going from 1 line to 2 turns the default truncation into word wrap. A later setLineBreakMode
    // can still choose truncation.
    if (m_lines != 1 && m_mode == SK_LINE_BREAK_TAIL_TRUNCATION) m_mode = SK_LINE_BREAK_WORD_WRAP;
    setNeedsDisplay();
}

void SKLabel::setLineBreakMode(e_SKLineBreak mode) {
    m_mode = mode;
    setNeedsDisplay();
}

SKSize SKLabel::textSize() const {
    SKText::Style style;
    style.font = m_font;
    style.lineBreak = m_lines == 1 ? SK_LINE_BREAK_TAIL_TRUNCATION : m_mode;
    style.maxLines = m_lines;
    return SKText::measure(m_text, style, frame().width);
}

void SKLabel::drawContent(SKCanvas& canvas) {
    SKText::Style style;
    style.font = m_font;
    style.align = m_align;
    // A one-line label truncates unless clipping was asked for, so word wrap has no effect on it.
    style.lineBreak = m_lines == 1 && m_mode != SK_LINE_BREAK_CLIP ? SK_LINE_BREAK_TAIL_TRUNCATION : m_mode;
    style.maxLines = m_lines == 1 ? 0 : m_lines;
    canvas.drawText(m_text, bounds(), style, m_color);
}

} // namespace GEngine
