/*
 * Turns in-memory glyph bitmaps into the bytes of a font file. setPixel and pixel use the same
 * addressing (glyph, then row, then byte x / 8), and buildFontData copies that store out
 * unchanged. Kind, width and height must be set before allocate, because the size of the store is
 * derived from them.
 */
#include "tools/respack/lib/FontData.h"

#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/FileBytes.h"

namespace respack {

void GlyphSet::allocate() { glyphs.assign(static_cast<size_t>(glyphCount()) * glyphBytes(), 0); }

void GlyphSet::setPixel(uint32_t glyph, int x, int y, bool on) {
    if (glyph >= glyphCount() || x < 0 || x >= width || y < 0 || y >= height) return;
    const size_t at = static_cast<size_t>(glyph) * glyphBytes() + static_cast<size_t>(y) * rowBytes() + x / 8;
    // Guards against a store that was not allocated, or was allocated for smaller dimensions: the
    // write is dropped.
    if (at >= glyphs.size()) return;
    // For x = 10 the byte is 1 within the row and the mask 0x80 >> 2 = 0x20.
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
    if (on) glyphs[at] |= mask;
    else glyphs[at] &= static_cast<uint8_t>(~mask);
}

bool GlyphSet::pixel(uint32_t glyph, int x, int y) const {
    if (glyph >= glyphCount() || x < 0 || x >= width || y < 0 || y >= height) return false;
    const size_t at = static_cast<size_t>(glyph) * glyphBytes() + static_cast<size_t>(y) * rowBytes() + x / 8;
    return at < glyphs.size() && (glyphs[at] & (0x80 >> (x % 8))) != 0;
}

int GlyphSet::gbkIndex(unsigned char hi, unsigned char lo) {
    if (hi < 0x81 || hi > 0xFE || lo < 0x40 || lo > 0xFE || lo == 0x7F) return -1;
    // A lead byte has 190 trails, as 0x7F is left out and later trails move down by one. 0xB0 0xA1
    // gives 47 * 190 + 97 - 1 = 9026.
    return (hi - 0x81) * 190 + (lo - 0x40) - (lo >= 0x80 ? 1 : 0);
}

std::string buildFontData(const std::vector<GlyphSet>& sets) {
    GEngine::CByteWriter out;
    out.bytes("TFNT", 4);
    out.u32le(1);
    // The file size and the set offsets are not known yet, so zeros hold their places until
    // patchU32le fills them in.
    const size_t sizeAt = out.size();
    out.u32le(0);
    out.u32le(static_cast<uint32_t>(sets.size()));
    std::vector<size_t> offsetAt;
    for (const GlyphSet& s : sets) {
        out.i32le(s.kind);
        out.i32le(s.width);
        out.i32le(s.height);
        out.i32le(s.size);
        out.i32le(s.style);
        offsetAt.push_back(out.size());
        out.i32le(0);
    }
    for (size_t i = 0; i < sets.size(); ++i) {
        // Aligns the set to 4 bytes: at size 45 three zeros are added, at 44 none.
        out.zeros((4 - out.size() % 4) % 4);
        out.patchU32le(offsetAt[i], static_cast<uint32_t>(out.size()));
        // Sets given with fewer glyph bytes than their kind needs are padded with
        // empty glyphs, so the file always holds whole sets.
        const size_t need = static_cast<size_t>(sets[i].glyphCount()) * sets[i].glyphBytes();
        const size_t have = sets[i].glyphs.size() < need ? sets[i].glyphs.size() : need;
        out.bytes(sets[i].glyphs.data(), have);
        out.zeros(need - have);
    }
    out.patchU32le(sizeAt, static_cast<uint32_t>(out.size()));
    return out.take();
}

bool writeFontData(const std::string& path, const std::vector<GlyphSet>& sets, std::string* error) {
    if (GEngine::writeFileAtomic(path, buildFontData(sets))) return true;
    if (error) *error = "cannot write " + path;
    return false;
}

} // namespace respack
