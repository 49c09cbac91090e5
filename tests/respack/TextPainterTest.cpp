/*
 * Checks how the resource packer handles text: drawing it on a canvas, turning UTF-8 into code
 * points and GBK, and writing a language table that the game's own reader can load. The drawing
 * tests judge a canvas by the box and number of its opaque pixels, with a few pixels of tolerance,
 * and not by an exact picture. The conversion tests compare with fixed strings or with the game's
 * converter. The last test takes one text through the whole chain, from UTF-8 to GBK, XML, pack
 * file and lookup by id.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/data/TextCodec.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/Canvas.h"
#include "tools/respack/lib/CfgPackWriter.h"
#include "tools/respack/lib/CFontGenerator.h"
#include "tools/respack/lib/GbkText.h"
#include "tools/respack/lib/LanguageXmlWriter.h"
#include "tools/respack/lib/TextPainter.h"

using respack::Canvas;
using respack::TextPainter;

namespace {

// The box of the pixels the text set, and how many.
struct Inked {
    // The box starts inside out, so the first pixel found sets all four edges. With no ink it
    // stays that way, so check count before using the edges.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, count = 0;
};
// A pixel's low byte is its alpha; above 100 of 255 counts as ink, which leaves out the faint
// edges of smoothed glyphs. Both ends of the box are inclusive.
Inked inked(const Canvas& c) {
    Inked r;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if ((c.pixel(x, y) & 0xFF) > 100) {
                r.x0 = std::min(r.x0, x);
                r.y0 = std::min(r.y0, y);
                r.x1 = std::max(r.x1, x);
                r.y1 = std::max(r.y1, y);
                ++r.count;
            }
    return r;
}

TEST(TextPainter, SetsChineseLabelsWhereTheyAreAsked) {
    TextPainter text;
    std::string error;
    ASSERT_TRUE(text.open(respack::CFontGenerator::defaultFontPath(), 0, &error)) << error;
    Canvas c(80, 40);
    text.drawCentred(c, "牧场", 40, 20, 16, 0xFFFFFFFF);
    const Inked ink = inked(c);
    ASSERT_GT(ink.count, 40);
    // Two 16-pixel glyphs around the centre.
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 40, 3);
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, 20, 4);
    // Two 16-pixel glyphs take 32 pixels, so 34 leaves room for slight spill and 24 for the blank
    // margins inside the glyphs.
    EXPECT_LE(ink.x1 - ink.x0 + 1, 34);
    EXPECT_GE(ink.x1 - ink.x0 + 1, 24);

    // Larger sizes are wider; fitting shrinks to the room there is.
    EXPECT_GT(text.measure("收获", 20), text.measure("收获", 12));
    // Four glyphs in 40 pixels get about 10 each, well below 30, so it is the width that decides
    // the size and one size more must overflow.
    const int size = text.fitSize("进入牧场", 40, 30);
    EXPECT_LE(text.measure("进入牧场", size), 40);
    EXPECT_GT(text.measure("进入牧场", size + 1), 40);
}

TEST(TextPainter, AnOutlineRingsTheLetters) {
    TextPainter text;
    ASSERT_TRUE(text.open(respack::CFontGenerator::defaultFontPath(), 0, nullptr));
    Canvas plain(60, 30), ringed(60, 30);
    text.drawCentred(plain, "喂食", 30, 15, 14, 0xFFFFFFFF);
    text.drawCentred(ringed, "喂食", 30, 15, 14, 0xFFFFFFFF, 1, 0x000000FF);
    EXPECT_GT(inked(ringed).count, inked(plain).count);
    // Black where the plain text had nothing.
    bool dark = false;
    // A ring pixel has alpha 0 in the plain picture, but is nearly opaque with a red byte under 60
    // in the ringed one.
    for (int y = 0; y < 30 && !dark; ++y)
        for (int x = 0; x < 60; ++x)
            if ((plain.pixel(x, y) & 0xFF) == 0 && (ringed.pixel(x, y) & 0xFF) > 200 && (ringed.pixel(x, y) >> 24) < 60)
                dark = true;
    EXPECT_TRUE(dark);
}

TEST(TextPainter, WithoutAFontNothingIsDrawn) {
    TextPainter text;
    EXPECT_FALSE(text.open("/no/such/font.ttc", 0, nullptr));
    EXPECT_FALSE(text.isOpen());
    Canvas c(10, 10);
    text.draw(c, "x", 0, 8, 8, 0xFFFFFFFF);
    EXPECT_EQ(inked(c).count, 0);
    EXPECT_EQ(text.measure("x", 8), 0);
}

TEST(TextPainter, Utf8DecodingSkipsBrokenBytes) {
    // The literal is split before "b" because b is a hex digit and would be read as part of the
    // \xA7 escape.
    EXPECT_EQ(respack::decodeUtf8("a\xE7\x89\xA7" "b"), std::u32string(U"a牧b"));
    // A lone continuation byte, a cut sequence at the end.
    EXPECT_EQ(respack::decodeUtf8("a\x80" "b\xE7\x89"), std::u32string(U"ab"));
}

TEST(GbkText, MatchesTheGamesConverter) {
    std::string ours, game;
    ASSERT_TRUE(respack::utf8ToGbkText("青青牧场 Lv12", ours));
    ASSERT_TRUE(GEngine::utf8ToGbk(std::string("青青牧场 Lv12"), game));
    EXPECT_EQ(ours, game);
    // Four Chinese characters at two bytes each and the five ASCII bytes of " Lv12" make 13.
    EXPECT_EQ(ours.size(), 13u);
    EXPECT_FALSE(respack::utf8ToGbkText("\xFF\xFE", ours)) << "not UTF-8";
    // The buffer still held the 13 bytes from above, so this shows that a failed conversion clears
    // its output.
    EXPECT_TRUE(ours.empty());
    EXPECT_FALSE(respack::utf8ToGbkText("\xF0\x9F\x90\x84", ours)) << "no GBK code for an emoji";
}

TEST(LanguageXml, TextsComeBackThroughTheTextTable) {
    std::string gbk;
    // The quotes, ampersand and angle brackets must be escaped in the XML and come back unchanged.
    ASSERT_TRUE(respack::utf8ToGbkText("收获 \"%d\" & <更多>", gbk));
    const std::string xml = respack::writeLanguageXml({{53135, gbk}, {1, "plain"}});
    std::string pack;
    ASSERT_TRUE(respack::buildCfgPack({{"lanchs.xml", xml}}, pack));
    tillora::test::TempDir dir;
    GEngine::CLanguage* table = GEngine::CLanguage::createInstance(dir.write("cfg.dat", pack));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->valueLanguageById(53135), nullptr);
    EXPECT_EQ(std::string(table->valueLanguageById(53135)), gbk);
    // Formatting puts the single digit 7 in place of the two bytes of %d, so the result is one
    // byte shorter.
    EXPECT_EQ(GEngine::CTextFormat::format(table->valueLanguageById(53135), 7).size(), gbk.size() - 1);
    EXPECT_STREQ(table->valueLanguageById(1), "plain");
    GEngine::CLanguage::destroyInstance();
}

} // namespace
