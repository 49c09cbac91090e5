/*
 * Makes font sets with shapes a test can predict pixel by pixel, writes them to a font file and
 * registers them for as long as a ScopedFonts object lives. Most glyphs are solid blocks, while
 * '?' and GBK glyph 0 have shapes of their own. Registration is global, so ScopedFonts objects
 * should not overlap.
 */
#include "tests/support/FontFixture.h"

#include <stdexcept>

#include "FzCore/ui/CImageFont.h"

namespace tillora::test {

namespace {
void fill(respack::GlyphSet& s, uint32_t glyph) {
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.setPixel(glyph, x, y);
}
} // namespace

respack::GlyphSet makeAsciiSet(int width, int height, int size, int style) {
    respack::GlyphSet s;
    s.kind = respack::GlyphSet::kAscii;
    s.width = width;
    s.height = height;
    s.size = size;
    s.style = style;
    s.allocate();
    for (uint32_t c = 1; c < 128; ++c)
        if (c != ' ' && c != '?') fill(s, c);
    // Only the left column is set: at 6 x 12 that is 12 pixels, against 72 in a solid glyph.
    for (int y = 0; y < height; ++y) s.setPixel('?', 0, y);
    return s;
}

respack::GlyphSet makeGbkSet(int width, int height, int size, int style) {
    respack::GlyphSet s;
    s.kind = respack::GlyphSet::kGbk;
    s.width = width;
    s.height = height;
    s.size = size;
    s.style = style;
    s.allocate();
    for (uint32_t g = 1; g < s.glyphCount(); ++g) fill(s, g);
    // Glyph 0 gets just its top row, which tells it from both the solid glyphs and the upright bar
    // of '?'.
    for (int x = 0; x < width; ++x) s.setPixel(0, x, 0);
    return s;
}

std::string writeFontFile(const TempDir& dir, const std::vector<respack::GlyphSet>& sets) {
    std::string error;
    const std::string path = dir.file("font.dat");
    if (!respack::writeFontData(path, sets, &error)) throw std::runtime_error(error);
    return path;
}

ScopedFonts::ScopedFonts(const std::vector<respack::GlyphSet>& sets) {
    // Sets registered earlier are dropped first, so they cannot be found in place of the ones
    // given.
    GEngine::CImageFont::releaseLib();
    std::string error;
    m_registered = GEngine::CImageFont::loadFontLib(writeFontFile(m_dir, sets), &error);
    // The count must match exactly, or a test could run with a set missing.
    if (m_registered != static_cast<int>(sets.size())) throw std::runtime_error("font sets not registered: " + error);
}

ScopedFonts::~ScopedFonts() { GEngine::CImageFont::releaseLib(); }

std::vector<respack::GlyphSet> standardSets() { return {makeAsciiSet(6, 12, 12, 1), makeGbkSet(12, 12, 12, 1)}; }

} // namespace tillora::test
