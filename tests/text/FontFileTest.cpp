/*
 * Checks how glyph sets packed into a font file are found, validated and read back. The fixture
 * and respack builders produce the bytes, CFontFile parses the header and record table into
 * SLoaded, and the FontAttribute objects it holds then fetch single glyphs by byte offset. Damage
 * is handled at two levels: a bad record is counted and dropped while its neighbours stay, but a
 * bad table refuses the whole file. Glyph reads that fail must still leave the caller's buffer
 * zeroed, so several tests fill it with other values first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "FzCore/base/CByteWriter.h"
#include "FzCore/ui/CFontFile.h"
#include "FzCore/ui/FontAttribute.h"
#include "tests/support/FontFixture.h"

using namespace GEngine;
using tillora::test::TempDir;

namespace {

// The expected value is glyph index times glyph size, here 32 bytes. Each lead byte from 0x81 owns
// 190 slots, and trail bytes above 0x7F move down one to close the gap, so 0xFE 0xFE gives 125 *
// 190 + 190 - 1 = 23939. Codes outside the range fall back to offset 0, the same result as the
// first glyph, so the offset alone can't tell a caller that the code was bad.
TEST(GbkOffset, CodePositionsSkipTrailByte7F) {
    struct Case {
        unsigned char hi, lo;
        unsigned expect;
    } cases[] = {
        {0xB0, 0xA1, 32u * ((0xB0 - 0x81) * 190 + (0xA1 - 0x40) - 1)},
        {0x81, 0x40, 0},
        {0x81, 0x7E, 32u * 62},
        {0x81, 0x7F, 32u * 63},  // not a trail byte; lands on 0x80's slot
        {0x81, 0x80, 32u * 63},
        {0xFE, 0xFE, 32u * 23939},
        {0x80, 0x40, 0},
        {0xFF, 0x40, 0},
        {0x81, 0xFF, 0},
        {0x81, 0x3F, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getGbkOffset(c.hi, c.lo, 32), c.expect) << std::hex << int(c.hi) << " " << int(c.lo);
}

// A font file with the sets written by the resource builder.
std::string fontBytes(const std::vector<respack::GlyphSet>& sets) { return respack::buildFontData(sets); }

// The GBK set is written first but ends up in its own list, so file order holds only within ascii
// and within chinese. The fixture arguments are width, height, size and style, with different
// values so that swapped fields would show.
TEST(FontFile, OpensWrittenSetsInFileOrder) {
    TempDir dir;
    const std::string path = tillora::test::writeFontFile(
        dir, {tillora::test::makeGbkSet(12, 12, 12, 1), tillora::test::makeAsciiSet(6, 10, 12, 1),
              tillora::test::makeAsciiSet(5, 9, 10, 4)});
    CFontFile::SLoaded loaded;
    ASSERT_TRUE(CFontFile::open(path, loaded)) << loaded.error;
    ASSERT_EQ(loaded.ascii.size(), 2u);
    ASSERT_EQ(loaded.chinese.size(), 1u);
    EXPECT_EQ(loaded.rejected, 0);

    const FontAttribute& a = *loaded.ascii[0];
    EXPECT_EQ(a.sourceMode(), FontAttribute::kSourceFile);
    EXPECT_EQ(a.width(), 6);
    // Rows are padded to whole bytes: 6 pixels take 8 bits, so a glyph 10 rows high is 10 bytes.
    // The 12-pixel GBK rows take 2 bytes each, which gives 24.
    EXPECT_EQ(a.rowBits(), 8);
    EXPECT_EQ(a.height(), 10);
    EXPECT_EQ(a.glyphSize(), 10);
    EXPECT_EQ(a.fontSize(), 12);
    EXPECT_EQ(a.fontStyle(), 1);
    EXPECT_EQ(loaded.ascii[1]->fontStyle(), 4);
    EXPECT_EQ(loaded.chinese[0]->glyphSize(), 24);

    // Glyphs come from the file on demand: 'A' is full, space empty.
    uint8_t g[10];
    ASSERT_TRUE(a.readGlyph('A' * 10u, g));
    // The leftmost pixel is the highest bit, so six set pixels read as 11111100, with the two
    // padding bits clear.
    EXPECT_EQ(g[0], 0xFC);
    EXPECT_EQ(g[9], 0xFC);
    ASSERT_TRUE(a.readGlyph(' ' * 10u, g));
    EXPECT_EQ(g[0], 0);
    // GBK glyph 0 has only its top row.
    uint8_t h[24];
    ASSERT_TRUE(loaded.chinese[0]->readGlyph(0, h));
    EXPECT_EQ(h[0], 0xFF);
    EXPECT_EQ(h[1], 0xF0);
    EXPECT_EQ(h[2], 0);
    // The last code reaches the last glyph of the set, and byte 23 is the right half of its bottom
    // row: four pixels, then four padding bits.
    ASSERT_TRUE(loaded.chinese[0]->readGlyph(getGbkOffset(0xFE, 0xFE, 24), h));
    EXPECT_EQ(h[23], 0xF0);
}

// Two equal sets are packed so that a read past the first one still falls inside the file. A check
// against the file size alone would let it through; the bound has to be the set's own 128 glyphs.
TEST(FontFile, GlyphsOutsideTheirSetReadEmpty) {
    CFontFile::SLoaded loaded;
    ASSERT_TRUE(CFontFile::openBytes(fontBytes({tillora::test::makeAsciiSet(8, 2), tillora::test::makeAsciiSet(8, 2)}),
                                     loaded));
    ASSERT_EQ(loaded.ascii.size(), 2u);
    uint8_t g[2] = {1, 1};
    // Glyph 128 of the first set would be glyph 0 of the second: refused.
    EXPECT_FALSE(loaded.ascii[0]->readGlyph(128 * 2, g));
    // The buffer held ones before the call, so the zeros show that a refused read clears it.
    EXPECT_EQ(g[0], 0);
    EXPECT_EQ(g[1], 0);
    // With the largest offset, adding the glyph size would wrap round to a small number, so a
    // bounds check written as offset + size would wrongly pass.
    EXPECT_FALSE(loaded.ascii[0]->readGlyph(~0ull, g));
    EXPECT_TRUE(loaded.ascii[0]->readGlyph(127 * 2, g));
}

// A kind the reader doesn't know is counted in skipped and does not fail the open, and the set
// after it still loads.
TEST(FontFile, UnknownKindsAreSkipped) {
    respack::GlyphSet other = tillora::test::makeAsciiSet(6, 12);
    std::string bytes = fontBytes({other, tillora::test::makeAsciiSet(6, 12)});
    bytes[16] = 7;  // first record's kind
    CFontFile::SLoaded loaded;
    ASSERT_TRUE(CFontFile::openBytes(bytes, loaded));
    EXPECT_EQ(loaded.ascii.size(), 1u);
    EXPECT_EQ(loaded.skipped, 1);
}

// Records patched after writing: each must be refused on its own while the good
// record beside it stays.
TEST(FontFile, RecordsThatDoNotFitTheFileAreRefused) {
    const std::string good = fontBytes({tillora::test::makeAsciiSet(6, 12), tillora::test::makeAsciiSet(6, 12)});
    // Takes the bytes by value, so good stays intact and every case differs from it in a single
    // 32-bit field.
    auto patch = [](std::string b, size_t at, int32_t v) {
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    const size_t rec = 16;  // first record: kind, width, height, size, style, offset
    // The glyphs of the last set end the file: 128 glyphs of 12 one-byte rows, 1536 bytes.
    // Pointing the first record here would just fit, so one byte further is the smallest overrun.
    const int32_t lastOffset = static_cast<int32_t>(good.size() - 128 * 12);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"zero width", patch(good, rec + 4, 0)},
        {"negative height", patch(good, rec + 8, -12)},
        {"width past the cap", patch(good, rec + 4, 65)},
        {"height past the cap", patch(good, rec + 8, 65)},
        {"negative offset", patch(good, rec + 20, -1)},
        {"offset past the end", patch(good, rec + 20, 0x7FFFFFF0)},
        {"glyphs run past the end", patch(good, rec + 20, lastOffset + 1)},
        {"last set taller than the file holds", patch(good, rec + 24 + 8, 13)},
        {"a GBK set in a single-byte set's room", patch(good, rec, 2)},
    };
    for (const Case& c : cases) {
        CFontFile::SLoaded loaded;
        // The open succeeds even though a record was refused, so callers have to look at rejected
        // or error to notice the loss.
        ASSERT_TRUE(CFontFile::openBytes(c.bytes, loaded)) << c.what;
        EXPECT_EQ(loaded.rejected, 1) << c.what;
        EXPECT_EQ(loaded.ascii.size() + loaded.chinese.size(), 1u) << c.what;
        EXPECT_FALSE(loaded.error.empty()) << c.what;
    }
}

TEST(FontFile, BadTablesRefuseTheFile) {
    const std::string good = fontBytes({tillora::test::makeAsciiSet(6, 12)});
    std::string hugeCount = good;
    // The count is the last field of the 16-byte header. This value times the 24-byte record size
    // overflows 32 bits, and read as a signed number it is -1, so it must be refused before it
    // sizes a loop or an allocation.
    const uint32_t count = 0xFFFFFFFFu;
    std::memcpy(&hugeCount[12], &count, 4);
    struct Case {
        const char* what;
        // Cutting at 15 leaves the header one byte short; cutting at 30 keeps the header but only
        // 14 of the record's 24 bytes.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header cut", good.substr(0, 15)},
        {"table cut", good.substr(0, 30)},
        {"count past the file", hugeCount},
    };
    for (const Case& c : cases) {
        CFontFile::SLoaded loaded;
        EXPECT_FALSE(CFontFile::openBytes(c.bytes, loaded)) << c.what;
        EXPECT_TRUE(loaded.ascii.empty() && loaded.chinese.empty()) << c.what;
        EXPECT_FALSE(loaded.error.empty()) << c.what;
    }
    // No sets at all is a good, empty file.
    GEngine::CByteWriter w;
    // Sixteen zero bytes are a whole header with a count of 0.
    w.zeros(16);
    CFontFile::SLoaded loaded;
    EXPECT_TRUE(CFontFile::openBytes(w.take(), loaded));
}

TEST(FontFile, MissingFileIsReported) {
    TempDir dir;
    CFontFile::SLoaded loaded;
    EXPECT_FALSE(CFontFile::open(dir.file("none.dat"), loaded));
    EXPECT_FALSE(CFontFile::open(dir.path(), loaded));  // a folder
}

// Glyphs are read from disk when asked for, so the file can shrink after its table was checked.
// The read must then fail and zero the buffer instead of handing back stale bytes.
TEST(FontFile, FileCutAfterOpeningReadsEmptyGlyphs) {
    TempDir dir;
    const std::string path = tillora::test::writeFontFile(dir, {tillora::test::makeAsciiSet(8, 4)});
    CFontFile::SLoaded loaded;
    ASSERT_TRUE(CFontFile::open(path, loaded));
    ASSERT_EQ(loaded.ascii.size(), 1u);
    { std::ofstream cut(path, std::ios::binary | std::ios::trunc); }
    uint8_t g[4] = {1, 2, 3, 4};
    EXPECT_FALSE(loaded.ascii[0]->readGlyph('A' * 4u, g));
    EXPECT_EQ(g[0] | g[1] | g[2] | g[3], 0);
}

TEST(FontFile, MemoryBlockSets) {
    // At 3 pixels wide and 2 rows high a glyph takes 2 bytes, one per row, so the block holds
    // exactly 128 glyphs and offset 128 * 2 is the first one past its end.
    std::vector<uint8_t> block(128 * 2, 0);
    block['A' * 2] = 0x80;
    FontAttribute set(block, 3, 2, 12, 1);
    EXPECT_EQ(set.sourceMode(), FontAttribute::kSourceMemory);
    EXPECT_TRUE(set.hasSource());
    uint8_t g[2];
    ASSERT_TRUE(set.readGlyph('A' * 2u, g));
    EXPECT_EQ(g[0], 0x80);
    EXPECT_FALSE(set.readGlyph(128 * 2u, g));
    FontAttribute empty(std::vector<uint8_t>(), 3, 2, 12, 1);
    EXPECT_FALSE(empty.hasSource());
}

} // namespace
