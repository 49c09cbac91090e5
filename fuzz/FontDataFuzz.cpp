// Font files ("/res/font.dat") come with the resource update: any bytes must give
// sets that read only inside the file, or a refusal.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzCore/ui/CFontFile.h"
#include "FzCore/ui/FontAttribute.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFontFile::SLoaded loaded;
    if (!CFontFile::openBytes(std::string(reinterpret_cast<const char*>(data), size), loaded)) return 0;
    std::vector<uint8_t> glyph;
    for (const auto& set : loaded.ascii) {
        glyph.resize(static_cast<size_t>(set->glyphSize()));
        for (unsigned c : {0u, 'A' + 0u, 127u, 128u, 255u}) set->readGlyph(uint64_t{c} * set->glyphSize(), glyph.data());
    }
    for (const auto& set : loaded.chinese) {
        glyph.resize(static_cast<size_t>(set->glyphSize()));
        const unsigned gs = static_cast<unsigned>(set->glyphSize());
        for (unsigned pair : {0x8140u, 0xB0A1u, 0xFEFEu, 0xFFFFu, 0x807Fu})
            set->readGlyph(getGbkOffset(pair >> 8, pair & 0xFF, gs), glyph.data());
    }
    return 0;
}
