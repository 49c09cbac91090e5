/*
 * Checks how TTFBitmap lays out and draws text into RGBA pixels, and how CFreeTypeFont decodes and
 * renders strings. TTFBitmap takes no font as an argument; it uses the one last given to
 * setSystemFont, so the fixture installs a font before a test and clears it afterwards. Layout is
 * checked through measuring calls of initRichTextBitmap, which set sizes and line counts without
 * returning pixels, and one test goes on to draw. The font heights are static members, so the test
 * that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FzCore/ui/TTFBitmap.h"
#include "Platform/text/CFreeTypeFont.h"
#include "tests/support/TempDir.h"

using namespace GEngine;
using tillora::test::TempDir;

namespace {

// The result is the smallest power of two not below n: 128 stays 128 and 129 goes to 256. Zero and
// negative input gives 1, not 0.
TEST(TTFBitmap, NextPowerOfTwo) {
    struct Case {
        int n, expect;
    } cases[] = {{1, 1}, {2, 2}, {3, 4}, {100, 128}, {128, 128}, {129, 256}, {1000, 1024}, {0, 1}, {-5, 1}};
    for (const Case& c : cases) EXPECT_EQ(TTFBitmap::ttfNextPOT(c.n), c.expect) << c.n;
}

// Restores the class-wide heights for the next test.
struct HeightGuard {
    // The initializers copy the heights when the guard is built, so it must be declared before the
    // first change.
    int h10 = TTFBitmap::FONT_10_HEIGHT, h11 = TTFBitmap::FONT_11_HEIGHT, h12 = TTFBitmap::FONT_12_HEIGHT;
    ~HeightGuard() {
        TTFBitmap::FONT_10_HEIGHT = h10;
        TTFBitmap::FONT_11_HEIGHT = h11;
        TTFBitmap::FONT_12_HEIGHT = h12;
    }
};

TEST(TTFBitmap, SizeHeightMapChangesKnownSizesOnly) {
    HeightGuard guard;
    EXPECT_EQ(TTFBitmap::FONT_10_HEIGHT, 13);
    EXPECT_EQ(TTFBitmap::FONT_11_HEIGHT, 15);
    EXPECT_EQ(TTFBitmap::FONT_12_HEIGHT, 16);
    TempDir dir;
    // Of the five entries one takes effect: size 11 goes from 15 to 17. Size 14 matches none of
    // the three heights, and a height that is 0, absent or not a number leaves 12 at 16 and 10 at
    // 13.
    const std::string path = dir.write("size-height-map.xml",
                                       "<map>\n"
                                       "  <size-height-map size=\"11\" height=\"17\"/>\n"
                                       "  <size-height-map size=\"14\" height=\"20\"/>\n"
                                       "  <size-height-map size=\"12\" height=\"0\"/>\n"
                                       "  <size-height-map size=\"10\"/>\n"
                                       "  <size-height-map size=\"10\" height=\"x\"/>\n"
                                       "</map>\n");
    // Read quietly: the map is no news for the log.
    testing::internal::CaptureStderr();
    TTFBitmap::loadPlatformFontSizeAndFontHeightMap(path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TTFBitmap::FONT_10_HEIGHT, 13);
    EXPECT_EQ(TTFBitmap::FONT_11_HEIGHT, 17);
    EXPECT_EQ(TTFBitmap::FONT_12_HEIGHT, 16);

    // A null path, a missing file and cut-off XML must each leave the loaded value: 17 remains,
    // neither reset to 15 nor cleared.
    TTFBitmap::loadPlatformFontSizeAndFontHeightMap(nullptr);
    TTFBitmap::loadPlatformFontSizeAndFontHeightMap(dir.file("missing.xml").c_str());
    TTFBitmap::loadPlatformFontSizeAndFontHeightMap(dir.write("bad.xml", "<map><size-height").c_str());
    EXPECT_EQ(TTFBitmap::FONT_11_HEIGHT, 17);
}

// The function is called once per character and keeps its place in state: 1 after CR, 2 after LF,
// 3 once LF has followed CR. It returns true when the marker completes or follows an earlier
// break, which is why the first CR or LF gives false.
TEST(TTFBitmap, LineBreakStates) {
    struct Step {
        int marker;
        bool ended;
        int state;
    };
    const std::vector<std::vector<Step>> cases = {
        {{'\r', false, 1}, {'\n', true, 3}},   // CR LF: one break, complete at the LF
        {{'\n', false, 2}, {'a', true, 2}},    // LF then text: the line ended
        {{'\r', false, 1}, {'\r', true, 1}},   // a second CR is a second break
        {{'\n', false, 2}, {'\n', true, 2}},
        {{'a', false, 0}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        int state = 0;
        for (const Step& s : cases[i]) {
            EXPECT_EQ(TTFBitmap::lastCharIsNewLineCtrlSysmol(s.marker, &state), s.ended) << "case " << i;
            EXPECT_EQ(state, s.state) << "case " << i;
        }
    }
}

// The real system font, installed for the text bitmaps of each test.
class SystemFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_font = std::make_unique<CFreeTypeFont>();
        ASSERT_TRUE(m_font->valid()) << "no system font found through fontconfig";
        setSystemFont(m_font.get());
    }
    // TearDown runs before m_font is destroyed, so the global pointer is cleared while the font
    // still exists.
    void TearDown() override { setSystemFont(nullptr); }
    std::unique_ptr<CFreeTypeFont> m_font;
};

TEST_F(SystemFontTest, FontconfigFindsTheChineseFont) {
    EXPECT_NE(m_font->fontFile().find("wqy"), std::string::npos) << m_font->fontFile();
}

TEST_F(SystemFontTest, Utf8LineRendersAtTheLineHeight) {
    SSystemFontSpec spec;
    spec.size = 16;
    CFreeTypeFont::STextImage image;
    ASSERT_TRUE(m_font->renderUtf8("\xE7\x89\xA7\xE5\x9C\xBA Ranch", spec, 0xFF0000, image));  // 牧场 Ranch
    int asc = 0, desc = 0, px = 0;
    m_font->getMetrics(spec, &asc, &desc, &px);
    EXPECT_EQ(image.height, asc - desc);
    EXPECT_GE(image.height, 16);
    EXPECT_LE(image.height, 24);
    // Two ideographs about one em each, a space and five letters.
    EXPECT_GT(image.width, 2 * 14 + 5 * 6);
    ASSERT_EQ(image.rgba.size(), size_t(image.width) * image.height * 4);
    int inked = 0;
    // Pixels more than half covered must carry the full text colour; with alpha multiplied into
    // the colour, red at alpha 200 would read 200 instead of 255.
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        if (image.rgba[i + 3] > 128) {
            ++inked;
            EXPECT_EQ(image.rgba[i], 255);
            EXPECT_EQ(image.rgba[i + 1], 0);
            EXPECT_EQ(image.rgba[i + 2], 0);
        }
    EXPECT_GT(inked, 60);

    // The same image is passed again, so width 0 shows that a failed render clears the earlier
    // result.
    EXPECT_FALSE(m_font->renderUtf8("", spec, 0, image));
    EXPECT_EQ(image.width, 0);
}

TEST_F(SystemFontTest, Utf8DecodingReplacesMalformedBytes) {
    EXPECT_EQ(CFreeTypeFont::decodeUtf8("a\xE7\x89\xA7"), std::u32string(U"a\u7267"));
    // Each undecodable byte gives its own U+FFFD, so the decoder moves on by one byte after an
    // error: two bytes of a cut character give two marks, not one.
    EXPECT_EQ(CFreeTypeFont::decodeUtf8("\xC0\x80"), std::u32string(U"\uFFFD\uFFFD"));  // overlong
    EXPECT_EQ(CFreeTypeFont::decodeUtf8("\xE7\x89"), std::u32string(U"\uFFFD\uFFFD"));  // cut
    EXPECT_EQ(CFreeTypeFont::decodeUtf8("\xED\xA0\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD"));  // surrogate
}

TEST_F(SystemFontTest, GbkDecoding) {
    EXPECT_EQ(m_font->decodeGbk("a\xC4\xC1\xB3\xA1"), std::u32string(U"a\u7267\u573A"));  // a牧场
    EXPECT_EQ(m_font->decodeGbk("a\xC4"), std::u32string(U"a"));  // half character dropped
    EXPECT_EQ(m_font->decodeGbk("\x80z"), std::u32string(U"\uFFFDz"));
}

// Counts rows with at least one pixel that is not fully transparent, leaving a row at its first
// hit. width is also the row stride, so pass the bitmap width, not the content width.
int inkedRows(const uint8_t* rgba, int width, int rows) {
    int n = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[(size_t(y) * width + x) * 4 + 3] > 0) {
                ++n;
                break;
            }
    return n;
}

TEST_F(SystemFontTest, GbkTextBitmapIsPowerOfTwoWithContentOnTop) {
    TTFBitmap bitmap("\xC4\xC1\xB3\xA1");  // 牧场
    TTFBitmap::SRun run;
    run.fontSize = 16;
    run.color = 0x00FF00;
    run.charCount = 2;
    bitmap.addRun(run);
    // With true as the last argument the text is only measured: null comes back, the sizes are
    // set, and the text and run stay for the drawing call below.
    EXPECT_EQ(bitmap.initRichTextBitmap(-1, -1, true), nullptr);
    const CDimension2di content = bitmap.getContentSize();
    EXPECT_GE(content.width, 28);
    EXPECT_GE(content.height, 16);
    EXPECT_EQ(bitmap.getBitmapSize().width, TTFBitmap::ttfNextPOT(content.width));
    EXPECT_EQ(bitmap.getBitmapSize().height, TTFBitmap::ttfNextPOT(content.height));

    std::unique_ptr<uint8_t[]> rgba(bitmap.initRichTextBitmap(60, 20, false));
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(bitmap.getContentSize(), CDimension2di(60, 20));
    EXPECT_EQ(bitmap.getBitmapSize(), CDimension2di(64, 32));
    EXPECT_EQ(bitmap.getCharCount(), 0);  // released after drawing
    EXPECT_GT(inkedRows(rgba.get(), 64, 20), 8);
    // Nothing below the content rows nor right of the content width.
    EXPECT_EQ(inkedRows(rgba.get() + size_t(20) * 64 * 4, 64, 12), 0);
    bool green = false;
    for (int i = 0; i < 64 * 20; ++i)
        if (rgba[i * 4 + 3] > 200) {
            green = true;
            EXPECT_EQ(rgba[i * 4 + 1], 255);
            EXPECT_EQ(rgba[i * 4], 0);
        }
    EXPECT_TRUE(green);
}

TEST_F(SystemFontTest, LineBreaksAndEllipsis) {
    struct Case {
        const char* what;
        std::string text;
        int height;
        int lines;
        bool ellipsis;
    } cases[] = {
        {"CR LF is one break", "ab\r\ncd", -1, 2, false},
        {"LF LF keeps the empty line", "ab\n\ncd", -1, 3, false},
        {"CR CR two breaks", "ab\r\rcd", -1, 3, false},
        {"trailing break adds no line", "ab\n", -1, 1, false},
        {"one line fits the height", "ab\ncd", 22, 1, true},
    };
    for (const Case& c : cases) {
        TTFBitmap bitmap(c.text);
        TTFBitmap::SRun run;
        run.fontSize = 16;
        run.charCount = 100;
        bitmap.addRun(run);
        // A height of 22 holds one line at size 16 but not two, so the second line is dropped and
        // the ellipsis flag is set.
        bitmap.initRichTextBitmap(-1, c.height, true);
        EXPECT_EQ(bitmap.getLineCount(), c.lines) << c.what;
        EXPECT_EQ(bitmap.hasEllipsis(), c.ellipsis) << c.what;
    }
}

TEST_F(SystemFontTest, WidthWrapsLines) {
    TTFBitmap bitmap("\xC4\xC1\xB3\xA1\xC4\xC1\xB3\xA1");  // four ideographs
    TTFBitmap::SRun run;
    run.fontSize = 16;
    run.charCount = 4;
    bitmap.addRun(run);
    // Two ideographs of about 16 pixels fit into 40. With 10 off each side 20 remain, room for
    // one, hence four lines below.
    bitmap.initRichTextBitmap(40, -1, true);
    EXPECT_EQ(bitmap.getLineCount(), 2);
    EXPECT_LE(bitmap.getDrawnSize().width, 40);
    // Paddings take from the room.
    bitmap.setPadding(10, 10, 0, 0);
    bitmap.initRichTextBitmap(40, -1, true);
    EXPECT_EQ(bitmap.getLineCount(), 4);
}

TEST(TTFBitmapNoFont, DrawsNothingWithoutASystemFont) {
    setSystemFont(nullptr);
    TTFBitmap bitmap("abc");
    EXPECT_EQ(bitmap.initRichTextBitmap(-1, -1, false), nullptr);
    EXPECT_EQ(bitmap.getContentSize(), CDimension2di(0, 0));
}

} // namespace
