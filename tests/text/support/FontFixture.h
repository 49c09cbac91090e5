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

} // namespace tillora::test
