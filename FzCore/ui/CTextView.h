#pragma once
#include <string>
#include <vector>

#include "FzCore/ui/CView.h"
#include "FzCore/video/SColorf.h"

namespace GEngine {

class CImageFont;

enum eFontStyle {
    FONT_STYLE_NORMAL = 1,
    FONT_STYLE_BOLD = 4,
};

enum eViewPadding {
    PADDING_LEFT = 0,
    PADDING_RIGHT = 1,
    PADDING_TOP = 2,
    PADDING_BOTTOM = 3,
};

// A possibly multi-line GBK text in a view of fixed or wrapping width: broken into
// lines by the bitmap fonts' glyph widths, the last visible line shortened with
// "...", each line shown by a child CImageFont (made on demand and reused),
// aligned left, right or centred, optionally centred vertically.
class CTextView : public CView {
public:
    // Style bits.
    enum {
        STYLE_SINGLE_LINE = 0x01,  // wins over multi-line
        STYLE_MULTI_LINE = 0x02,
        STYLE_LEFT = 0x04,
        STYLE_RIGHT = 0x10,        // neither left nor right: centred
        STYLE_VCENTER = 0x20,
    };
    static constexpr int kNoSecondColor = 0xFFFF;

    // maxLines limits the lines of multi-line text; 0 or less is no limit, except
    // that a wrap-content view with 0 shows no line.
    explicit CTextView(int maxLines);
    ~CTextView() override;

    CNode* Copy() override;
    void Copy(CNode* target) override;

    // Only the text view's own quad, and only when it has a texture. A new text
    // view has alpha 0: its own quad is not drawn.
    void setAlpha(float alpha) override;
    int getContentHeight() override;
    int getContentWidth() override;
    // Breaks the text into lines and places the line views, then the usual layout.
    void requestLayout(bool force) override;
    std::string getDebugText() const override { return m_text; }

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setTextViewStyle(int style);
    int getTextViewStyle() const { return m_style; }
    void setVCenter(bool center);
    void setHCenter(bool center);
    void setFontSize(int size);
    void setFontStyle(eFontStyle style);
    void setFontStyle(int style) { setFontStyle(static_cast<eFontStyle>(style)); }
    int getFontSize() const { return m_fontSize; }
    int getFontStyle() const { return m_fontStyle; }
    void setTextColor(const SColorf& color);
    // Channels 0 to 255.
    void setTextColor(int r, int g, int b, int a);
    // 0xRRGGBB, opaque.
    void setTextColor(int rgb);
    const SColorf& getTextColor() const { return m_color; }
    // From character start of the first line on (and all later lines when start
    // is 0xFFFE or less), the text is drawn in colour 0xRRGGBB.
    void set2ndColor(int start, int rgb);
    // Sets all four; does not lay the view out again.
    void setPadding(int left, int right, int top, int bottom);
    // One side (eViewPadding); other values change nothing.
    void setPadding(eViewPadding which, unsigned value);
    void setPadding(int which, unsigned value) { setPadding(static_cast<eViewPadding>(which), value); }
    int getPadding(eViewPadding which) const;
    void setLineSpacing(int spacing);
    int getLineSpacing() const { return m_lineSpacing; }
    int getMaxLines() const { return m_maxLines; }
    void setMaxLines(int maxLines);

    // The lines of the last layout.
    const std::vector<std::string>& getLines() const { return m_lines; }
    // Breaks the text into lines for the current width, fonts and style.
    void sprit();
    // The text, shortened with "..." to fit width with the view's fonts.
    std::string AutoEllipsis(const std::string& text, int width) const;
    // The same with given glyph widths (single-byte w1, GBK w2).
    static std::string AutoEllipsis(const std::string& text, int width, int w1, int w2);
    // Line breaking by glyph widths, for the given style, width (-2 wrap content),
    // available width and line limit.
    static std::vector<std::string> splitLines(const std::string& text, int style, bool wrapWidth, int available,
                                               int maxLines, int w1, int w2);

private:
    void prepareViews();

    int m_style;
    std::string m_text;
    std::vector<std::string> m_lines;
    int m_lineSpacing;
    SColorf m_color;
    int m_fontSize;
    int m_fontStyle;
    int m_padLeft;
    int m_padRight;
    int m_padTop;
    int m_padBottom;
    int m_maxLines;
    int m_secondStart;
    SColorf m_secondColor;
};

} // namespace GEngine
