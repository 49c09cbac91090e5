/*
 * Turns text into pixels: fontconfig maps a name pattern to a font file, FreeType opens it, and
 * glyph coverage is blended into RGBA buffers. Measuring and drawing share one path: take the
 * lock, let faceFor pick and size a face, let loadGlyph fill that face's glyph slot, and let
 * lineMetrics give the line box. The slot and the face's current size are overwritten by the next
 * call, so results are read before the lock is let go. The UTF-8 helpers decode first, then work
 * one code point at a time and add up whole-pixel advances, without kerning.
 */
#include "Platform/text/CFreeTypeFont.h"

#include <algorithm>
#include <cstring>
#include <iconv.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "FzCore/ui/GbkText.h"

namespace GEngine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
const char* const kDefaultPatterns[] = {"WenQuanYi Micro Hei", "sans-serif:lang=zh-cn", "sans-serif"};

FT_Library lib(void* p) { return static_cast<FT_Library>(p); }
} // namespace

// Owns one FreeType face. It has to be destroyed before the library that opened it.
struct CFreeTypeFont::Face {
    FT_Face face = nullptr;
    // The size last asked for, before clamping, so asking for 600 twice sets 512 once and then
    // skips the call.
    int pixelSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

std::string CFreeTypeFont::findFontFile(const std::string& pattern, int* faceIndex) {
    if (faceIndex) *faceIndex = 0;
    // This loads a configuration of its own, which costs time and must be destroyed below; faceFor
    // caches its lookups for that reason.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        // The match needs both substitutions first: the configured aliases, then defaults for what
        // the pattern leaves open.
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pat, &result);
        if (match) {
            FcChar8* path = nullptr;
            int index = 0;
            // The path belongs to the match, so it is copied into the string before the match is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
                file = reinterpret_cast<const char*>(path);
                if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch && faceIndex) *faceIndex = index;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return file;
}

// A malformed sequence costs one U+FFFD and one byte, and decoding resumes at the next byte. E4 B8
// 41 gives U+FFFD, U+FFFD and "A", so the letter after a broken character survives.
std::u32string CFreeTypeFont::decodeUtf8(const std::string& text) {
    std::u32string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        // The lead byte's top bits give the length; a stray continuation byte gives 0. For E4 B8
        // AD the length is 3 and cp goes 0x4, 0x138, 0x4E2D.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // Checked before the loop, so a sequence cut off by the end of the text is malformed and
        // is not read past the end.
        bool good = len > 0 && i + static_cast<size_t>(len) <= n;
        for (int k = 1; good && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) good = false;
            else cp = cp << 6 | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by length: C0 80 decodes to 0, which is below the 0x80 a two-byte form
        // must reach.
        if (good && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) good = false;
        if (!good) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// The first pattern that yields a file wins. When a later step fails, m_default stays null and
// valid() is false.
CFreeTypeFont::CFreeTypeFont() {
    for (const char* pattern : kDefaultPatterns) {
        int index = 0;
        std::string file = findFontFile(pattern, &index);
        if (file.empty()) continue;
        m_defaultFile = file;
        m_defaultIndex = index;
        break;
    }
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) return;
    // Kept even when no face opens, because the destructor releases it.
    m_library = l;
    if (m_defaultFile.empty()) return;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(l, m_defaultFile.c_str(), m_defaultIndex, &face->face) == 0) m_default = std::move(face);
    else face->face = nullptr;
}

// Bypasses fontconfig for the default face only; named fonts are still looked up in faceFor.
CFreeTypeFont::CFreeTypeFont(const std::string& fontFile, int faceIndex)
    : m_defaultFile(fontFile), m_defaultIndex(faceIndex) {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) return;
    m_library = l;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(l, fontFile.c_str(), faceIndex, &face->face) == 0) m_default = std::move(face);
    else face->face = nullptr;
}

CFreeTypeFont::~CFreeTypeFont() {
    // Faces go first: FT_Done_FreeType also frees the faces left in the library, and ~Face would
    // then release them a second time.
    m_named.clear();
    m_default.reset();
    if (m_library) FT_Done_FreeType(lib(m_library));
}

bool CFreeTypeFont::valid() const { return m_default != nullptr; }

// Only style 0 uses the font's name; the other styles stay on the default face, which loadGlyph
// makes bold or slanted. A name that cannot be found or opened also falls back to the default
// face. Null means no face or a size that could not be set.
CFreeTypeFont::Face* CFreeTypeFont::faceFor(const SSystemFontSpec& font) {
    Face* face = m_default.get();
    if (font.style == 0 && !font.name.empty() && m_library) {
        auto it = m_named.find(font.name);
        if (it == m_named.end()) {
            std::unique_ptr<Face> named;
            int index = 0;
            const std::string file = findFontFile(font.name, &index);
            if (!file.empty()) {
                named = std::make_unique<Face>();
                if (FT_New_Face(lib(m_library), file.c_str(), index, &named->face) != 0) {
                    named->face = nullptr;
                    named.reset();
                }
            }
            // A failed lookup is stored as null, so fontconfig is asked once per name.
            it = m_named.emplace(font.name, std::move(named)).first;
        }
        if (it->second) face = it->second.get();
    }
    // One face serves requests of different sizes, so the size is checked on each use: 12, 16, 12
    // sets it three times.
    if (face && face->pixelSize != font.size) {
        const int size = std::clamp(font.size, 1, 512);
        // Width 0 means the same as the height. On failure the remembered size is unchanged, so
        // the next call tries again.
        if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(size)) != 0) return nullptr;
        face->pixelSize = font.size;
    }
    return face;
}

// A character the face lacks has index 0, the missing-glyph shape, and still loads. Embedded
// bitmaps are refused so that the slot holds an outline the slant can work on.
bool CFreeTypeFont::loadGlyph(Face* face, char32_t ch, const SSystemFontSpec& font) {
    const FT_UInt index = FT_Get_Char_Index(face->face, ch);
    if (FT_Load_Glyph(face->face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    // Emboldening also widens the advance, so measuring has to load glyphs through here to agree
    // with drawing.
    if (font.style == 1) FT_GlyphSlot_Embolden(face->face->glyph);
    else if (font.style == 2) FT_GlyphSlot_Oblique(face->face->glyph);
    return true;
}

void CFreeTypeFont::lineMetrics(Face* face, int* ascender, int* descender) {
    const FT_Size_Metrics& m = face->face->size->metrics;
    *ascender = static_cast<int>((m.ascender + 63) >> 6);
    *descender = static_cast<int>(m.descender >> 6);  // negative, rounded away from 0
}

std::u32string CFreeTypeFont::decodeGbk(const std::string& text) {
    std::u32string out;
    // GB18030 contains GBK. Naming the byte order keeps a byte-order mark out of the output.
    iconv_t cd = iconv_open("UTF-32LE", "GB18030");
    gbk::Walker walk(text);
    gbk::Char c;
    while (walk.next(c)) {
        if (!c.wide()) {
            out.push_back(c.hi < 0x80 ? char32_t{c.hi} : kReplacement);
            continue;
        }
        char32_t cp = kReplacement;
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            char in[2] = {static_cast<char>(c.hi), static_cast<char>(c.lo)};
            unsigned char buf[8];
            char* ip = in;
            char* op = reinterpret_cast<char*>(buf);
            size_t il = 2, ol = sizeof buf;
            // Clears any state a failed conversion left, so one bad pair cannot spoil the next.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Accepted only when both bytes were used and exactly one code point came out: D6 D0
            // gives 2D 4E 00 00, which is U+4E2D.
            if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0 && sizeof buf - ol == 4)
                cp = char32_t{buf[0]} | char32_t{buf[1]} << 8 | char32_t{buf[2]} << 16 | char32_t{buf[3]} << 24;
        }
        out.push_back(cp);
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    return out;
}

// The height is set before the glyph is loaded, so a glyph that fails still reports the line
// height, with width 0. The advance is rounded to the nearest pixel: 672/64 = 10.5 becomes 11.
bool CFreeTypeFont::measureChar(char32_t ch, const SSystemFontSpec& font, int* width, int* height) {
    std::lock_guard<std::mutex> hold(m_lock);
    *width = 0;
    *height = 0;
    Face* face = faceFor(font);
    if (!face) return false;
    int asc = 0, desc = 0;
    lineMetrics(face, &asc, &desc);
    *height = asc - desc;
    if (!loadGlyph(face, ch, font)) return false;
    *width = static_cast<int>((face->face->glyph->advance.x + 32) >> 6);
    return true;
}

void CFreeTypeFont::getMetrics(const SSystemFontSpec& font, int* ascender, int* descender, int* pixelSize) {
    std::lock_guard<std::mutex> hold(m_lock);
    *ascender = 0;
    *descender = 0;
    *pixelSize = font.size;
    Face* face = faceFor(font);
    if (face) lineMetrics(face, ascender, descender);
}

void CFreeTypeFont::drawChar(char32_t ch, const SSystemFontSpec& font, uint32_t rgb, uint8_t* rgba, int width,
                             int height, int x, int top) {
    std::lock_guard<std::mutex> hold(m_lock);
    drawLocked(ch, font, rgb, rgba, width, height, x, top);
}

// The caller holds m_lock. The mutex is not recursive, so renderUtf8 comes here and not through
// drawChar. The y position is the top of the line, not the baseline.
void CFreeTypeFont::drawLocked(char32_t ch, const SSystemFontSpec& font, uint32_t rgb, uint8_t* rgba, int width,
                               int height, int x, int top) {
    if (!rgba || width <= 0 || height <= 0) return;
    Face* face = faceFor(font);
    if (!face || !loadGlyph(face, ch, font)) return;
    FT_GlyphSlot slot = face->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    int asc = 0, desc = 0;
    lineMetrics(face, &asc, &desc);
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    const int left = x + slot->bitmap_left;
    // The baseline lies asc rows below top, and bitmap_top counts up from it: with top 0, asc 15
    // and bitmap_top 12 the glyph starts at row 3.
    const int rowTop = top + asc - slot->bitmap_top;
    const unsigned sr = (rgb >> 16) & 0xFF, sg = (rgb >> 8) & 0xFF, sb = rgb & 0xFF;
    for (unsigned r = 0; r < bm.rows; ++r) {
        const int y = rowTop + static_cast<int>(r);
        if (y < 0 || y >= height) continue;
        // Rows are pitch bytes apart, which may differ from the width.
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
            const int px = left + static_cast<int>(c);
            const unsigned a = src[c];
            // Glyphs may reach outside their advance, so each pixel is clipped to the buffer.
            if (px < 0 || px >= width || a == 0) continue;
            uint8_t* d = rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
            // Straight-alpha "over".
            const unsigned da = d[3];
            // Coverage 128 over a clear pixel gives alpha 128 with the text colour undimmed; black
            // at 128 over opaque white gives alpha 255 and grey 127.
            const unsigned outA = a + da * (255 - a) / 255;
            if (outA == 0) continue;
            auto mix = [&](unsigned s, unsigned dc) { return (s * a + dc * da * (255 - a) / 255) / outA; };
            d[0] = static_cast<uint8_t>(mix(sr, d[0]));
            d[1] = static_cast<uint8_t>(mix(sg, d[1]));
            d[2] = static_cast<uint8_t>(mix(sb, d[2]));
            d[3] = static_cast<uint8_t>(outA);
        }
    }
}

int CFreeTypeFont::measureUtf8(const std::string& text, const SSystemFontSpec& font, int* height) {
    int total = 0, h = 0;
    for (char32_t ch : decodeUtf8(text)) {
        int w = 0;
        measureChar(ch, font, &w, &h);
        total += w;
    }
    if (height) {
        // Empty text measured no character, so the height comes from the font itself.
        if (h == 0) {
            int asc = 0, desc = 0, px = 0;
            getMetrics(font, &asc, &desc, &px);
            h = asc - desc;
        }
        *height = h;
    }
    return total;
}

bool CFreeTypeFont::renderUtf8(const std::string& text, const SSystemFontSpec& font, uint32_t rgb, STextImage& out) {
    out = STextImage();
    const std::u32string chars = decodeUtf8(text);
    if (chars.empty() || !valid()) return false;
    // Kept so that drawing steps by the same rounded advances that made up the width.
    std::vector<int> advances;
    int width = 0, height = 0;
    for (char32_t ch : chars) {
        int w = 0;
        measureChar(ch, font, &w, &height);
        advances.push_back(w);
        width += w;
    }
    if (width <= 0 || height <= 0) return false;
    int asc = 0, desc = 0, px = 0;
    getMetrics(font, &asc, &desc, &px);
    out.width = width;
    out.height = height;
    out.baseline = asc;
    out.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // Taken only now, since measureChar and getMetrics above lock for themselves and would
    // deadlock. It is then held for the whole line.
    std::lock_guard<std::mutex> hold(m_lock);
    int x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        drawLocked(chars[i], font, rgb, out.rgba.data(), width, height, x, 0);
        x += advances[i];
    }
    return true;
}

} // namespace GEngine
