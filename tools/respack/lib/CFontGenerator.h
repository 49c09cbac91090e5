#pragma once
#include <string>
#include <vector>

#include "tools/respack/lib/FontData.h"

namespace respack {

// What one generated glyph set looks like. Width and height 0 take the usual
// cells: GBK glyphs size x size, single-byte glyphs (size + 1) / 2 x size.
struct FontGenSpec {
    int kind = GlyphSet::kAscii;
    int size = 12;
    int style = 1;  // 4 is bold, everything else regular
    int width = 0;
    int height = 0;
    int threshold = 100;  // coverage (0-255) from which a pixel is set
};

// Renders bitmap glyph sets from a TrueType font through FreeType. GBK codes are
// mapped to Unicode with iconv; codes the font or the code page lacks stay empty.
class CFontGenerator {
public:
    CFontGenerator();
    ~CFontGenerator();
    CFontGenerator(const CFontGenerator&) = delete;
    CFontGenerator& operator=(const CFontGenerator&) = delete;

    bool open(const std::string& fontPath, int faceIndex, std::string* error);
    bool generate(const FontGenSpec& spec, GlyphSet& out, std::string* error);

    // The sets the game's screens use: sizes 10, 11 and 12, styles 1 and 4, each
    // as a single-byte and a GBK set.
    static std::vector<FontGenSpec> gameSets();
    // The font the generator uses when none is named.
    static const char* defaultFontPath();

private:
    struct Impl;
    Impl* m_impl;
};

// "respack font": writes a font file of generated glyph sets.
int runFontCommand(int argc, char** argv);
extern const char* const kFontCommandUsage;

} // namespace respack
