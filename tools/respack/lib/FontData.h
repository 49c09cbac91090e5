#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace respack {

// One bitmap glyph set as the game's font file holds it: kind 1 has the 128
// single-byte glyphs, kind 2 the GBK glyphs in code order (lead 0x81-0xFE times
// trail 0x40-0xFE without 0x7F). Each glyph is height rows of ceil(width / 8)
// bytes, most significant bit leftmost, top row first.
struct GlyphSet {
    int kind = 1;
    int width = 0;
    int height = 0;
    int size = 0;
    int style = 1;
    std::vector<uint8_t> glyphs;

    static constexpr int kAscii = 1;
    static constexpr int kGbk = 2;

    int rowBytes() const { return (width + 7) / 8; }
    int glyphBytes() const { return height * rowBytes(); }
    uint32_t glyphCount() const { return kind == kAscii ? 128u : 126u * 190u; }
    // Sizes the glyph store for every glyph of the kind, all empty.
    void allocate();
    void setPixel(uint32_t glyph, int x, int y, bool on = true);
    bool pixel(uint32_t glyph, int x, int y) const;
    // Index of the GBK pair (hi, lo) in a GBK set; -1 outside the ranges.
    static int gbkIndex(unsigned char hi, unsigned char lo);
};

// The bytes of a font file holding the sets in this order. The 12 bytes before the
// set count carry a tag, a format version and the file size.
std::string buildFontData(const std::vector<GlyphSet>& sets);
// Writes the font file (temporary file, then rename); false with a reason on error.
bool writeFontData(const std::string& path, const std::vector<GlyphSet>& sets, std::string* error);

} // namespace respack
