#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FzCore/ui/ISystemFont.h"

namespace GEngine {

// The system font of this platform: FreeType faces found through fontconfig. The
// default face is the Chinese sans-serif font (WenQuanYi Micro Hei when it is
// installed), which also holds Latin letters. Bold and italic are synthesised
// from the outlines. One lock guards FreeType, so any thread may draw.
class CFreeTypeFont : public ISystemFont {
public:
    // An RGBA picture of one line of text, row 0 on top.
    struct STextImage {
        int width = 0;
        int height = 0;
        int baseline = 0;  // rows from the top to the baseline
        std::vector<uint8_t> rgba;
    };

    // The default face found through fontconfig.
    CFreeTypeFont();
    // A given font file (a face of a collection by index).
    CFreeTypeFont(const std::string& fontFile, int faceIndex);
    ~CFreeTypeFont() override;
    CFreeTypeFont(const CFreeTypeFont&) = delete;
    CFreeTypeFont& operator=(const CFreeTypeFont&) = delete;

    // False when no usable face was found.
    bool valid() const;
    const std::string& fontFile() const { return m_defaultFile; }

    // The font file fontconfig picks for a pattern ("WenQuanYi Micro Hei",
    // "sans-serif:lang=zh-cn"); empty when it finds none.
    static std::string findFontFile(const std::string& pattern, int* faceIndex);
    // Code points of UTF-8 text; malformed sequences become U+FFFD.
    static std::u32string decodeUtf8(const std::string& text);

    std::u32string decodeGbk(const std::string& text) override;
    bool measureChar(char32_t ch, const SSystemFontSpec& font, int* width, int* height) override;
    void getMetrics(const SSystemFontSpec& font, int* ascender, int* descender, int* pixelSize) override;
    void drawChar(char32_t ch, const SSystemFontSpec& font, uint32_t rgb, uint8_t* rgba, int width, int height,
                  int x, int top) override;

    // Width (sum of advances) and line height of a UTF-8 line.
    int measureUtf8(const std::string& text, const SSystemFontSpec& font, int* height);
    // Draws a UTF-8 line into a picture exactly as wide as its advances and as high
    // as the font's line; false (empty picture) for an empty text or no face.
    bool renderUtf8(const std::string& text, const SSystemFontSpec& font, uint32_t rgb, STextImage& out);

private:
    struct Face;
    Face* faceFor(const SSystemFontSpec& font);                 // locked
    bool loadGlyph(Face* face, char32_t ch, const SSystemFontSpec& font);  // locked
    void lineMetrics(Face* face, int* ascender, int* descender);           // locked
    void drawLocked(char32_t ch, const SSystemFontSpec& font, uint32_t rgb, uint8_t* rgba, int width, int height,
                    int x, int top);

    std::mutex m_lock;
    void* m_library = nullptr;  // FT_Library
    std::string m_defaultFile;
    int m_defaultIndex = 0;
    std::unique_ptr<Face> m_default;
    std::map<std::string, std::unique_ptr<Face>> m_named;  // by font name; null when not found
};

} // namespace GEngine
