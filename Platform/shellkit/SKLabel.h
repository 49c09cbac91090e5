#pragma once
#include <string>

#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

// Text in a box: wraps by word (Chinese by character) over as many lines as the
// box or numberOfLines allows, the last line ending in an ellipsis when the text
// runs out; one line (numberOfLines 1) ends in an ellipsis as well.
class SKLabel : public SKView {
public:
    explicit SKLabel(const SKRect& frame = {}, const std::string& text = std::string());

    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    void setFont(const SKFont& font);
    const SKFont& font() const { return m_font; }
    void setTextColor(const SKColor& color);
    void setTextAlignment(e_SKTextAlign align);
    // 0: as many as fit.
    void setNumberOfLines(int lines);
    void setLineBreakMode(e_SKLineBreak mode);
    // The size the text takes within the label's width.
    SKSize textSize() const;

    const char* className() const override { return "SKLabel"; }
    std::string dumpText() const override { return m_text; }
    // Labels do not take touches: the view under them does.
    SKView* hitTest(SKPoint) override { return nullptr; }

protected:
    void drawContent(SKCanvas& canvas) override;

private:
    std::string m_text;
    SKFont m_font = SKFont::system(17);
    SKColor m_color = SKColor::black();
    e_SKTextAlign m_align = SK_TEXT_ALIGN_LEFT;
    int m_lines = 1;
    e_SKLineBreak m_mode = SK_LINE_BREAK_TAIL_TRUNCATION;
};

} // namespace GEngine
