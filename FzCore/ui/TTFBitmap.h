#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "FzCore/math/CDimension2d.h"
#include "FzCore/ui/ISystemFont.h"

namespace GEngine {

// A GBK text drawn with the platform's system font (ISystemFont) into a
// power-of-two RGBA buffer, row 0 on top, that a CImageFont can show. The text is
// split into runs that share a font and a colour; lines break at line breaks and
// before a character that would pass the width, and a text taller than the height
// ends its last whole line with "...".
class TTFBitmap {
public:
    // Line heights of the system font sizes 10, 11 and 12, used for the ellipsis;
    // "size-height-map.xml" may change them at start-up.
    static int FONT_10_HEIGHT;
    static int FONT_11_HEIGHT;
    static int FONT_12_HEIGHT;

    enum {
        ALIGN_LEFT = 0,
        ALIGN_CENTER = 8,      // 32 centres as well
        ALIGN_CENTER_ALT = 32,
        ALIGN_RIGHT = 16,      // right aligned, top
    };

    struct SRun {
        std::string fontName;  // GBK, for style 0
        int fontSize = 12;
        int fontStyle = 3;     // 1 bold, 2 italic, other non-zero system font, 0 named font
        uint32_t color = 0;    // 0xRRGGBB
        int charCount = 0;
    };

    explicit TTFBitmap(const std::string& text = std::string());
    ~TTFBitmap();
    TTFBitmap(const TTFBitmap&) = delete;
    TTFBitmap& operator=(const TTFBitmap&) = delete;

    // Reads the root's "size-height-map" elements (attributes size and height);
    // sizes 10, 11 and 12 with both values above 0 replace the heights above.
    static void loadPlatformFontSizeAndFontHeightMap(const char* path);
    // The smallest power of two not below n (n >= 1).
    static int ttfNextPOT(int n);
    // Line-break bookkeeping over the marker (character code) of a line break or
    // any other character. state: 0 nothing seen, 1 carriage return, 2 line feed,
    // 3 carriage return then line feed. True when a line has ended.
    static bool lastCharIsNewLineCtrlSysmol(int marker, int* state);

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    // Runs cover the characters in order; characters after the last run use the
    // last run, and a text without runs uses the system font of size 12 in black.
    void addRun(const SRun& run);
    void setPadding(int left, int right, int top, int bottom);
    void setAlignment(int alignment) { m_alignment = alignment; }

    // Lays the text out in width x height (a negative value: no limit). Measuring
    // only fills the sizes and returns null; drawing returns a new buffer of
    // bitmap width x height x 4 bytes (free it with delete[]), or null when there
    // is nothing to draw into.
    uint8_t* initRichTextBitmap(int width, int height, bool measureOnly);

    CDimension2di getContentSize() const { return m_contentSize; }
    CDimension2di getBitmapSize() const { return m_bitmapSize; }
    CDimension2di getDrawnSize() const { return m_drawnSize; }
    int getCharCount() const { return static_cast<int>(m_chars.size()); }
    // Lines of the last layout, and whether / where it put the ellipsis.
    int getLineCount() const { return m_lineCount; }
    bool hasEllipsis() const { return m_ellipsis; }
    int getEllipsisLine() const { return m_ellipsisLine; }

private:
    struct SLine {
        int first = 0;  // character range [first, end)
        int end = 0;
        int next = 0;   // first character of the next line
        int top = 0;
        int width = 0;
        int height = 0;
    };

    void drawPrepare();
    void initTextExtentPoint();
    // Lays the lines out in the available size; draws them when rgba is given.
    void drawRichText(int availWidth, int availHeight, uint8_t* rgba, int x0, int y0);
    void drawEllipsis(int x, int y);
    CDimension2di sizeOfEllipsis();
    const SRun& runOf(int charIndex) const;
    SSystemFontSpec specOf(const SRun& run) const;

    std::string m_text;
    std::u32string m_chars;
    std::vector<SRun> m_runs;
    std::vector<int> m_runOfChar;
    // Per character: width, and height with a line break's code in the top byte.
    std::vector<int> m_sizes;
    int m_padLeft = 0, m_padRight = 0, m_padTop = 0, m_padBottom = 0;
    int m_alignment = ALIGN_LEFT;
    bool m_ellipsis = false;
    int m_ellipsisLine = -1;
    int m_lineCount = 0;
    CDimension2di m_contentSize;
    CDimension2di m_drawnSize;
    CDimension2di m_bitmapSize;
    bool m_prepared = false;
    // While drawing.
    uint8_t* m_rgba = nullptr;
};

} // namespace GEngine
