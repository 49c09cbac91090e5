#pragma once
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/respack/lib/FontData.h"

namespace tillora::test {

// Hand-made glyph sets whose glyphs are easy to tell apart in a picture:
//  single-byte: every glyph fills its cell, except space (empty), '?' (left column
//    only) and glyph 0 (empty);
//  GBK: every glyph fills its cell, except glyph 0, which has only its top row.
respack::GlyphSet makeAsciiSet(int width, int height, int size = 12, int style = 1);
respack::GlyphSet makeGbkSet(int width, int height, int size = 12, int style = 1);

// Writes a font file of the sets into dir as "font.dat" and returns its path.
std::string writeFontFile(const TempDir& dir, const std::vector<respack::GlyphSet>& sets);

// Registers the sets with CImageFont (through a written font file) for the life
// of the object; the program's sets are released when it goes.
class ScopedFonts {
public:
    explicit ScopedFonts(const std::vector<respack::GlyphSet>& sets);
    ~ScopedFonts();
    ScopedFonts(const ScopedFonts&) = delete;
    ScopedFonts& operator=(const ScopedFonts&) = delete;
    int registered() const { return m_registered; }

private:
    TempDir m_dir;
    int m_registered = 0;
};

// The usual pair: a 6 x 12 single-byte set and a 12 x 12 GBK set, size 12 style 1.
std::vector<respack::GlyphSet> standardSets();

} // namespace tillora::test
