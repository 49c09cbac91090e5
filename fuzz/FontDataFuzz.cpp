// Font files ("/res/font.dat") come with the resource update: any bytes must give
// sets that read only inside the file, or a refusal, and lines drawn with those
// sets stay inside their image.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzCore/ui/CFontFile.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/FontAttribute.h"
#include "FzCore/video/IImage.h"
#include "fuzz/FuzzSeeds.h"
#include "tools/respack/lib/FontData.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFontFile::SLoaded loaded;
    if (!CFontFile::openBytes(std::string(reinterpret_cast<const char*>(data), size), loaded)) return 0;
    std::vector<uint8_t> glyph;
    for (const auto& set : loaded.ascii) {
        glyph.resize(static_cast<size_t>(set->glyphSize()));
        // An offset is the code times the glyph size, widened to 64 bits before multiplying: with
        // 12-byte glyphs 'A' (65) is read at 780. 127 and 128 sit on either side of the end of
        // ASCII.
        for (unsigned c : {0u, 'A' + 0u, 127u, 128u, 255u}) set->readGlyph(uint64_t{c} * set->glyphSize(), glyph.data());
    }
    for (const auto& set : loaded.chinese) {
        glyph.resize(static_cast<size_t>(set->glyphSize()));
        const unsigned gs = static_cast<unsigned>(set->glyphSize());
        // The high byte leads and the low byte trails. 0x8140 and 0xFEFE are the corners of the
        // GBK range; 0xFFFF and 0x807F have lead bytes outside it.
        for (unsigned pair : {0x8140u, 0xB0A1u, 0xFEFEu, 0xFFFFu, 0x807Fu})
            set->readGlyph(getGbkOffset(pair >> 8, pair & 0xFF, gs), glyph.data());
    }
    // The line below needs a set of each kind; with one missing, the sets are freed with loaded.
    if (loaded.ascii.empty() || loaded.chinese.empty()) return 0;

    // Draw a line with the first set of each kind.
    const int asciiSize = loaded.ascii[0]->fontSize(), asciiStyle = loaded.ascii[0]->fontStyle();
    // Sizes and styles are copied now, because release() below leaves null pointers in loaded.
    const int gbkSize = loaded.chinese[0]->fontSize(), gbkStyle = loaded.chinese[0]->fontStyle();
    // From here the font library holds the sets, until releaseLib() at the end; without that call
    // they would stay registered for the next input.
    for (auto& set : loaded.ascii) CImageFont::addAsciiLib(set.release());
    for (auto& set : loaded.chinese) CImageFont::addChineseLib(set.release());
    {
        // The inner block destroys the line before releaseLib() drops the sets it was drawn with.
        CImageFont line;
        line.setAsciiFontSize(asciiSize);
        line.setAsciiFontStyle(asciiStyle);
        line.setChineseFontSize(gbkSize);
        line.setChineseFontStyle(gbkStyle);
        // Mixes ASCII with the pair 0xB0A1 and with 0x80, which is no GBK lead byte, and ends on
        // the lead byte 0x81 with no trail byte after it.
        line.setText("Ab\xB0\xA1\x80\xFE\xFE" "z\x81", SColorf(1, 0, 0, 1));
        if (IImage* image = line.renderImage(nullptr)) image->release();
    }
    CImageFont::releaseLib();
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    auto set = [](int kind, int width, int height, int size, int style) {
        respack::GlyphSet s;
        s.kind = kind;
        s.width = width;
        s.height = height;
        s.size = size;
        s.style = style;
        s.allocate();
        // Sets every third byte, keeping the low eight bits of the mix: byte 0 becomes 0xA5, byte
        // 3 becomes 0xA6.
        for (size_t i = 0; i < s.glyphs.size(); i += 3) s.glyphs[i] = static_cast<uint8_t>(0xA5 ^ i);
        return s;
    };
    using respack::GlyphSet;
    out->push_back(respack::buildFontData({set(GlyphSet::kAscii, 6, 12, 12, 1), set(GlyphSet::kGbk, 12, 12, 12, 1)}));
    out->push_back(respack::buildFontData({set(GlyphSet::kAscii, 9, 20, 12, 1), set(GlyphSet::kGbk, 3, 2, 12, 1),
                                           set(GlyphSet::kAscii, 5, 10, 10, 4)}));
    const std::string small = respack::buildFontData({set(GlyphSet::kAscii, 8, 1, 12, 1)});
    // With no GBK set, this file gets as far as the glyph reads but not the drawing; the next seed
    // is its first 40 bytes.
    out->push_back(small);
    out->push_back(small.substr(0, 40));
}
