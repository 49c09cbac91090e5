#pragma once
#include <memory>
#include <string>
#include <vector>

#include "FzCore/ui/CView.h"
#include "FzCore/video/SColorf.h"

namespace GEngine {

class FontAttribute;
class IImage;
class TTFBitmap;

// One line of GBK text drawn with the bitmap fonts: when laid out while visible it
// renders the text into a 16-row RGBA image whose width is the next power of two,
// makes a texture of it through the driver and draws it as its quad. The glyph
// sets are registered once for the whole program (see loadFontLib).
//
// A stray byte (0x80, 0xFF, or a lead byte without a trail byte) is drawn as the
// single-byte '?'; a lead byte that ends the text is not drawn at all.
class CImageFont : public CView {
public:
    // Bit masks of the pixels of a glyph byte, leftmost first.
    static const unsigned char MASK[8];
    // 2, 4, ..., 65536: the image widths.
    static const int TWO_N_POWER[16];
    // Widest text that is rendered; wider text keeps the old texture.
    static constexpr int kMaxTextWidth = 1024;
    static constexpr int kImageHeight = 16;
    // Second colour start meaning "none".
    static constexpr int kNoSecondColor = 0xFFFF;

    CImageFont();
    ~CImageFont() override;

    CNode* Copy() override;
    void Copy(CNode* target) override;

    void onDraw(float dt, void* data) override;
    // A text view takes no texture from outside.
    void setTextureId(int id, const std::string& package) override;
    void setTexture(ITexture* texture) override;
    // Hands the text texture to the driver's delete queue (it cannot be fetched
    // again) and marks the view for rendering at its next layout.
    void relaseTexture() override;
    int getWidth() override;
    int getHeight() override;
    // After the GL context was lost: the texture goes at once; render again.
    void onResume() override;
    // Renders first when layout is pending and the view is visible on screen; a
    // hidden view stays pending until it is shown.
    void requestLayout(bool force) override;
    std::string getDebugText() const override { return m_text; }

    // Nothing (not even the colour) when the text is unchanged.
    virtual void setText(const std::string& text, const SColorf& color);
    virtual int getFontHeight();

    const std::string& getText() const { return m_text; }
    const SColorf& getTextColor() const { return m_color; }
    // From the character start on (counting characters, not bytes) the text is
    // drawn in the second colour.
    void set2ndColor(int start, const SColorf& color);
    int get2ndColorStart() const { return m_secondStart; }
    const SColorf& get2ndColor() const { return m_secondColor; }
    // Changes the colour of the current text; renders again when it differs.
    void setTextColor(const SColorf& color);
    int getTextWidth();
    void setAsciiFontSize(int size);
    void setAsciiFontStyle(int style);
    void setChineseFontSize(int size);
    void setChineseFontStyle(int style);
    const FontAttribute* getAsciiFont() const { return m_pAscii; }
    const FontAttribute* getChineseFont() const { return m_pChinese; }
    // Shows a system-font bitmap instead of the bitmap fonts (not owned; null
    // detaches it).
    void setTTFBitmap(TTFBitmap* bitmap);
    // Renders the text and makes the texture (the driver is the UI manager's).
    void prepare();

    // The text as the bitmap fonts draw it: a new 16-row image of the next power
    // of two width, or null when there is nothing to draw (empty text, a set
    // missing, or wider than kMaxTextWidth). textWidth receives the text width.
    IImage* renderImage(int* textWidth);

    // The glyph sets of the program, owned until releaseLib().
    static void addAsciiLib(FontAttribute* set);
    static void addChineseLib(FontAttribute* set);
    static int getChineseFontHeight(int size, int style);
    static int getChineseFontWidth(int size, int style);
    // The first single-byte set of that size and style; else the row width in
    // bits of the first single-byte set; 0 without sets.
    static int getAsciiFontWidth(int size, int style);
    static void releaseLib();
    static const std::vector<FontAttribute*>& asciiFonts();
    static const std::vector<FontAttribute*>& chineseFonts();
    // Registers the sets of a font file ("/res/font.dat"). Returns the number of
    // sets registered; a file that cannot be used registers none, and error says
    // why (also for single records that were refused).
    static int loadFontLib(const std::string& path, std::string* error = nullptr);

private:
    void updateFontHeight();
    void chooseFont(bool ascii, int size, int style);
    void destroyTextureNow();
    void prepareSystemFont();
    void installTexture(IImage* image);
    // Whether the texture shows the line as it is now (text, sets, colours).
    bool textureIsCurrent() const;

    // What the texture was rendered from; a layout pass with the same look (a
    // line that only moves) keeps the texture.
    struct RenderedLook {
        bool valid = false;
        std::string text;
        const FontAttribute* ascii = nullptr;
        const FontAttribute* chinese = nullptr;
        SColorf color, second;
        int secondStart = 0;
    };
    RenderedLook m_rendered;

    FontAttribute* m_pAscii;
    FontAttribute* m_pChinese;
    int m_fontHeight;
    std::string m_text;
    SColorf m_color;
    bool m_bWidthKnown;
    bool m_bTextChanged;
    int m_textWidth;
    int m_secondStart;
    SColorf m_secondColor;
    TTFBitmap* m_pTTF;
};

} // namespace GEngine
