#pragma once
#include <string>

#include "FzCore/ui/CView.h"
#include "FzCore/video/SColorf.h"

namespace GEngine {

class CImageFont;
class TTFBitmap;

enum eStaticTextStyle {
    STATIC_TEXT_LEFT = 1,
    STATIC_TEXT_RIGHT = 2,
    STATIC_TEXT_CENTER = 4,
};

// A one-line text label drawn with the bitmap fonts. Its first child is the font
// view that shows the caption; the label itself draws no quad unless it is given a
// background texture. Made wrap-content, so its size is that of its text unless a
// size is set; with ellipsis the caption is shortened with "..." to fit the width.
class CStatic : public CView {
public:
    explicit CStatic(bool ellipsis = false);
    ~CStatic() override;

    CNode* Copy() override;
    void Copy(CNode* target) override;

    // Only for a label with a background texture of its own.
    void setAlpha(float alpha) override;
    // The size of the text (of the font view), whatever its alignment.
    int getContentWidth() override;
    int getContentHeight() override;
    // prepare(), then the view's layout.
    void requestLayout(bool withBrothers) override;
    std::string getDebugText() const override { return m_caption; }

    void setStyle(eStaticTextStyle style);
    void setFontSize(int size);
    void setFontStyle(int style);
    void setFontColor(const SColorf& color);
    // Channels 0 to 255.
    void setFontColor(int r, int g, int b, int a);
    // 0xRRGGBB, opaque.
    void setFontColor(int rgb);
    // Marks layout pending only when the text changes.
    void setCaption(const std::string& caption);
    // From character start on the text is drawn in the second colour.
    void set2ndColor(int start, const SColorf& color);

    const std::string& getCaption() const { return m_caption; }
    eStaticTextStyle getStyle() const { return m_style; }
    int getFontSize() const { return m_fontSize; }
    int getFontStyle() const { return m_fontStyle; }
    const SColorf& getFontColor() const { return m_fontColor; }
    bool isEllipsis() const { return m_bEllipsis; }
    // The font view (after the first layout), or null.
    CImageFont* getFontView() const;

    // Makes or refreshes the font view from the caption and settings.
    void prepare();
    // The caption, shortened with "..." when it does not fit the label's width.
    std::string AutoEllipsis();
    // The same for given glyph widths (single-byte a, two-byte c) and width.
    static std::string AutoEllipsis(const std::string& caption, int avail, int a, int c);

private:
    std::string m_caption;
    int m_fontSize;
    int m_fontStyle;
    SColorf m_fontColor;
    eStaticTextStyle m_style;
    bool m_bEllipsis;
    int m_secondStart;
    SColorf m_secondColor;
    TTFBitmap* m_pTTF;
};

} // namespace GEngine
