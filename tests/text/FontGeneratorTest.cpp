/*
 * Checks the tool side that turns a TrueType font into bitmap glyph sets, and that its output
 * loads in the game's reader. A CFontGenerator must open a font before generate can fill a
 * GlyphSet from a FontGenSpec; runFontCommand drives the same work from command-line arguments.
 * Since exact pixels depend on the font in use, the tests count inked pixels against loose lower
 * limits and demand exact results only for sizes, blank glyphs and return codes.
 */
#include <gtest/gtest.h>

#include "FzCore/ui/CFontFile.h"
#include "FzCore/ui/FontAttribute.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/CFontGenerator.h"

using namespace respack;
using tillora::test::TempDir;

namespace {

// Counts the set pixels of one glyph by adding up pixel(), which gives 1 for ink and 0 for none.
int inked(const GlyphSet& s, uint32_t glyph) {
    int n = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) n += s.pixel(glyph, x, y);
    return n;
}

TEST(FontGenerator, RendersGbkAndAsciiSetsFromTheTrueTypeFont) {
    CFontGenerator gen;
    std::string error;
    ASSERT_TRUE(gen.open(CFontGenerator::defaultFontPath(), 0, &error)) << error;

    FontGenSpec spec;
    spec.kind = GlyphSet::kGbk;
    spec.size = 12;
    GlyphSet gbk;
    ASSERT_TRUE(gen.generate(spec, gbk, &error)) << error;
    // The spec names only a size, so the cell is derived from it: a GBK glyph is 12 by 12, and the
    // single-byte set further down is half as wide, 6 by 12. The byte count is 126 lead bytes
    // times 190 trail bytes times 24 bytes a glyph, unassigned codes included, because a glyph is
    // found by its position.
    EXPECT_EQ(gbk.width, 12);
    EXPECT_EQ(gbk.height, 12);
    EXPECT_EQ(gbk.glyphs.size(), size_t(126 * 190) * 24);
    // 牧 (C4 C1), 场 (B3 A1), the full-width digit one (A3 B1) have ink; the
    // ideographic space (A1 A1) and an unassigned code (A2 E3) have none.
    EXPECT_GT(inked(gbk, GlyphSet::gbkIndex(0xC4, 0xC1)), 25);
    EXPECT_GT(inked(gbk, GlyphSet::gbkIndex(0xB3, 0xA1)), 25);
    EXPECT_GT(inked(gbk, GlyphSet::gbkIndex(0xA3, 0xB1)), 3);
    EXPECT_EQ(inked(gbk, GlyphSet::gbkIndex(0xA1, 0xA1)), 0);
    EXPECT_EQ(inked(gbk, GlyphSet::gbkIndex(0xA2, 0xE3)), 0);
    // The last code of the range, 0xFE 0xFE, is the last glyph.
    EXPECT_EQ(GlyphSet::gbkIndex(0xFE, 0xFE), 126 * 190 - 1);

    spec.kind = GlyphSet::kAscii;
    GlyphSet ascii;
    ASSERT_TRUE(gen.generate(spec, ascii, &error)) << error;
    EXPECT_EQ(ascii.width, 6);
    EXPECT_EQ(ascii.height, 12);
    EXPECT_EQ(ascii.glyphs.size(), 128u * 12);
    for (char c : std::string("AZaz09#"))
        EXPECT_GT(inked(ascii, static_cast<unsigned char>(c)), 4) << c;
    EXPECT_EQ(inked(ascii, ' '), 0);
    // Control characters keep their slot among the 128 glyphs but stay blank.
    EXPECT_EQ(inked(ascii, '\n'), 0);
    // 'g' reaches below the baseline, where 'a' has no ink.
    int gLow = 0, aLow = 0;
    // Rows 10 and 11 are the lowest two of the 12, counted from the top.
    for (int x = 0; x < 6; ++x) {
        gLow += ascii.pixel('g', x, 11) + ascii.pixel('g', x, 10);
        aLow += ascii.pixel('a', x, 11) + ascii.pixel('a', x, 10);
    }
    EXPECT_GT(gLow, 0);
    EXPECT_EQ(aLow, 0);

    // Bold has more ink than regular.
    spec.kind = GlyphSet::kGbk;
    // The size is still 12 from above, so the bold and regular glyphs share a cell and their ink
    // can be compared directly.
    spec.style = 4;
    GlyphSet bold;
    ASSERT_TRUE(gen.generate(spec, bold, &error)) << error;
    EXPECT_GT(inked(bold, GlyphSet::gbkIndex(0xC4, 0xC1)), inked(gbk, GlyphSet::gbkIndex(0xC4, 0xC1)));
}

// A failed open leaves the generator without a font, so the generate call that follows must fail
// as well.
TEST(FontGenerator, RefusesMissingFontsAndOddSets) {
    CFontGenerator gen;
    std::string error;
    EXPECT_FALSE(gen.open("/nonexistent/font.ttf", 0, &error));
    EXPECT_FALSE(error.empty());
    GlyphSet out;
    EXPECT_FALSE(gen.generate(FontGenSpec(), out, &error));
    ASSERT_TRUE(gen.open(CFontGenerator::defaultFontPath(), 0, &error));
    FontGenSpec bad;
    bad.size = 0;
    EXPECT_FALSE(gen.generate(bad, out, &error));
    // The size is made valid again so that the width of 65 is the only reason left to refuse.
    bad.size = 12;
    bad.width = 65;
    EXPECT_FALSE(gen.generate(bad, out, &error));
}

TEST(FontGenerator, FontCommandWritesAFileTheGameReads) {
    TempDir dir;
    const std::string out = dir.file("font.dat");
    // A set is written as kind:size:style, with an optional width x height at the end. Without it
    // the cell follows from the size; with 5x11 the set keeps size 10 for lookup while its glyphs
    // are 5 wide and 11 high.
    std::vector<std::string> args = {"font", out, "--ttf", CFontGenerator::defaultFontPath(), "--set", "ascii:12:1",
                                     "--set", "gbk:12:1", "--set", "ascii:10:4:5x11"};
    // The pointers lead into the strings of args, so args must not change or go away before the
    // command returns.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ASSERT_EQ(runFontCommand(static_cast<int>(argv.size()), argv.data()), 0);

    GEngine::CFontFile::SLoaded loaded;
    ASSERT_TRUE(GEngine::CFontFile::open(out, loaded)) << loaded.error;
    ASSERT_EQ(loaded.ascii.size(), 2u);
    ASSERT_EQ(loaded.chinese.size(), 1u);
    EXPECT_EQ(loaded.ascii[1]->width(), 5);
    EXPECT_EQ(loaded.ascii[1]->height(), 11);
    EXPECT_EQ(loaded.ascii[1]->fontSize(), 10);
    EXPECT_EQ(loaded.ascii[1]->fontStyle(), 4);
    std::vector<uint8_t> glyph(24);
    // The offset comes from the game's function while the glyph was placed by the tool. If the two
    // disagreed on the order, this would read some other glyph, most likely one with a different
    // amount of ink.
    ASSERT_TRUE(loaded.chinese[0]->readGlyph(GEngine::getGbkOffset(0xC4, 0xC1, 24), glyph.data()));
    int bits = 0;
    for (uint8_t b : glyph) bits += __builtin_popcount(b);
    EXPECT_GT(bits, 25);

    // Return code 2 stands for arguments that can't be parsed, here a size that is no number; code
    // 1 below stands for a font file that can't be opened.
    std::vector<std::string> badArgs = {"font", out, "--set", "gbk:twelve"};
    std::vector<char*> badArgv;
    for (std::string& a : badArgs) badArgv.push_back(a.data());
    EXPECT_EQ(runFontCommand(static_cast<int>(badArgv.size()), badArgv.data()), 2);
    std::vector<std::string> noFont = {"font", out, "--ttf", dir.file("missing.ttf")};
    std::vector<char*> noFontArgv;
    for (std::string& a : noFont) noFontArgv.push_back(a.data());
    EXPECT_EQ(runFontCommand(static_cast<int>(noFontArgv.size()), noFontArgv.data()), 1);
}

} // namespace
