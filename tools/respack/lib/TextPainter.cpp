/*
 * Renders UTF-8 text onto a Canvas with FreeType, glyph by glyph along a horizontal pen. A font
 * must be opened first; without one, measuring gives 0 and drawing does nothing. Measuring and
 * drawing both set the size on the one shared face, so calls on the same painter must not overlap
 * in time. Outlines repeat the drawing pass at shifted positions, while centring and fitting build
 * on the measured width.
 */
#include "tools/respack/lib/TextPainter.h"

#include "tools/respack/lib/Canvas.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace respack {

struct TextPainter::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

TextPainter::TextPainter() : m_impl(new Impl) {}

TextPainter::~TextPainter() {
    // The face belongs to the library, so it has to go first.
    if (m_impl->face) FT_Done_Face(m_impl->face);
    if (m_impl->library) FT_Done_FreeType(m_impl->library);
    delete m_impl;
}

bool TextPainter::open(const std::string& fontPath, int faceIndex, std::string* error) {
    if (!m_impl->library && FT_Init_FreeType(&m_impl->library) != 0) {
        if (error) *error = "FreeType could not be initialised";
        return false;
    }
    // The old face goes before the new one loads, so a failed open leaves the painter without a
    // font. The library is kept for the next try.
    if (m_impl->face) FT_Done_Face(m_impl->face);
    m_impl->face = nullptr;
    if (FT_New_Face(m_impl->library, fontPath.c_str(), faceIndex, &m_impl->face) != 0) {
        m_impl->face = nullptr;
        if (error) *error = "cannot open font " + fontPath;
        return false;
    }
    return true;
}

bool TextPainter::isOpen() const { return m_impl->face != nullptr; }

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes to follow: 0xE4 >> 4 is 14, so two.
        // Stray continuation bytes give -1 and are skipped, as is a lead byte whose sequence runs
        // past the end.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. E4 B8 AD starts as 4, then grows to 0x138 and
        // 0x4E2D.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (t & 0x3F);
        }
        // A broken sequence costs one byte only, so a valid character starting inside it is still
        // found.
        i += ok ? extra + 1 : 1;
        if (ok) out.push_back(cp);
    }
    return out;
}

int TextPainter::measure(const std::string& utf8, int pixelSize) const {
    FT_Face face = m_impl->face;
    if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return 0;
    long width = 0;
    for (char32_t cp : decodeUtf8(utf8)) {
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) continue;
        width += face->glyph->advance.x;
    }
    // Advances are in 1/64 pixel and are rounded up once, after summing: 65 gives 2 pixels.
    return static_cast<int>((width + 63) / 64);
}

void TextPainter::drawPass(Canvas& canvas, const std::string& utf8, float x, float baseline, int pixelSize,
                           uint32_t colour, int dx, int dy) const {
    FT_Face face = m_impl->face;
    if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return;
    // The pen keeps its fractions, and only the placing of a glyph cuts them off: advances of 10.5
    // pixels from 0 put glyphs at 0, 10 and 21.
    long pen = std::lround(x * 64);
    const int base = static_cast<int>(std::lround(baseline));
    for (char32_t cp : decodeUtf8(utf8)) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        const int left = static_cast<int>(pen / 64) + g->bitmap_left + dx;
        // bitmap_top counts upwards from the baseline while canvas rows grow downwards, hence the
        // subtraction.
        const int top = base - g->bitmap_top + dy;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const unsigned char v = bm.buffer[row * bm.pitch + col];
                if (v) canvas.blend(left + static_cast<int>(col), top + static_cast<int>(row), colour, v / 255.0f);
            }
        pen += g->advance.x;
    }
}

void TextPainter::draw(Canvas& canvas, const std::string& utf8, float x, float baseline, int pixelSize,
                       uint32_t colour, int outline, uint32_t outlineColour) const {
    // The + 1 rounds the outline off without losing near diagonals: width 1 takes all eight
    // neighbours, width 2 takes (2, 1) but not (2, 2). The text itself comes last, to lie over the
    // outline.
    for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx)
            if ((dx || dy) && dx * dx + dy * dy <= outline * outline + 1)
                drawPass(canvas, utf8, x, baseline, pixelSize, outlineColour, dx, dy);
    drawPass(canvas, utf8, x, baseline, pixelSize, colour, 0, 0);
}

void TextPainter::drawCentred(Canvas& canvas, const std::string& utf8, float cx, float cy, int pixelSize,
                              uint32_t colour, int outline, uint32_t outlineColour) const {
    const int w = measure(utf8, pixelSize);
    // CJK glyphs sit about 0.8 of the size above the baseline: centre on that box.
    const float baseline = cy + pixelSize * 0.36f;
    draw(canvas, utf8, cx - w / 2.0f, baseline, pixelSize, colour, outline, outlineColour);
}

int TextPainter::fitSize(const std::string& utf8, int maxWidth, int maxSize, int minSize) const {
    // Returns minSize even if the text is still too wide there, so callers cannot take the result
    // as proof of a fit.
    int size = maxSize;
    while (size > minSize && measure(utf8, size) > maxWidth) --size;
    return size;
}

} // namespace respack
