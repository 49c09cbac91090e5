#pragma once
#include "FzCore/base/CInstallSlot.h"
#include <cstdint>
#include <string>

namespace GEngine {

// A font of the platform, asked for by name, pixel size and style: 1 bold,
// 2 italic, another non-zero value the plain system font, 0 the named font (the
// system font when the name is empty or unknown).
struct SSystemFontSpec {
    std::string name;  // UTF-8
    int size = 12;
    int style = 3;
};

// The platform's text renderer behind the system-font text bitmaps. The engine
// does not know how fonts are found or drawn; Platform/text supplies an
// implementation (FreeType with fontconfig). Safe to call from any thread.
class ISystemFont {
public:
    virtual ~ISystemFont() = default;

    // Code points of a GBK text, one per character; bytes that form no GBK
    // character become U+FFFD. A half character at the end is dropped.
    virtual std::u32string decodeGbk(const std::string& text) = 0;

    // Size of one character drawn alone: its advance and the font's line height,
    // in whole pixels.
    virtual bool measureChar(char32_t ch, const SSystemFontSpec& font, int* width, int* height) = 0;

    // The font's ascender (above the baseline, positive) and descender (below,
    // negative) in pixels, and its nominal pixel size.
    virtual void getMetrics(const SSystemFontSpec& font, int* ascender, int* descender, int* pixelSize) = 0;

    // Draws one character into a width x height RGBA buffer whose row 0 is the
    // top row: its cell's top-left corner at (x, top), the colour 0xRRGGBB, the
    // glyph's coverage as alpha (not premultiplied), blended over what is there.
    virtual void drawChar(char32_t ch, const SSystemFontSpec& font, uint32_t rgb, uint8_t* rgba, int width,
                          int height, int x, int top) = 0;
};

// The system font the text bitmaps use; null until the platform installs one.
// The caller keeps ownership; install null before destroying it.
inline ISystemFont* getSystemFont() { return CInstallSlot<ISystemFont>::installed(); }
inline void setSystemFont(ISystemFont* font) { CInstallSlot<ISystemFont>::install(font); }

} // namespace GEngine
