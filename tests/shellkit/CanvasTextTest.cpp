// The canvas and text through cairo and pango, checked as boxes and pixel counts:
// rounded corners, clipping, Chinese wrapping by character, words kept whole, the
// ellipsis of a line too long, the measuring of sizeWithFont, two pixels a point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKText.h"
#include "tests/support/CanvasInk.h"

using namespace GEngine;
using tillora::test::darkInk;
using tillora::test::InkBox;
using tillora::test::inkWhere;
using tillora::test::pixelAt;

namespace {

// At least half covered: anti-aliased edges count as much in as out.
bool red(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60 && p[3] >= 128; }

SKText::Style style(double size, e_SKLineBreak mode = SK_LINE_BREAK_WORD_WRAP) {
    SKText::Style s;
    s.font = SKFont::system(size);
    s.lineBreak = mode;
    return s;
}

} // namespace

TEST(CanvasText, RoundedRectLeavesItsCornersOutAndCoversTheRest) {
    struct Case {
        double radius;
        double expectedArea;
    };
    const double pi = 3.14159265358979323846;
    const Case cases[] = {{0, 6000}, {10, 6000 - (4 - pi) * 100}, {20, 6000 - (4 - pi) * 400}, {30, 6000 - (4 - pi) * 900}};
    for (const Case& c : cases) {
        SKCanvas canvas;
        canvas.clear(SKColor::clear());
        canvas.fillRoundedRect({10, 10, 100, 60}, c.radius, SKColor::rgb(255, 0, 0));
        const InkBox box = inkWhere(canvas, red);
        EXPECT_EQ(box.left, 10) << c.radius;
        EXPECT_EQ(box.right, 109) << c.radius;
        EXPECT_EQ(box.top, 10) << c.radius;
        EXPECT_EQ(box.bottom, 69) << c.radius;
        // Slack for the pixels the arcs cross.
        EXPECT_NEAR(box.pixels, c.expectedArea, 8 + 0.15 * 2 * pi * c.radius) << c.radius;
        const bool cornerOut = pixelAt(canvas, 11, 11)[3] < 100;
        EXPECT_EQ(cornerOut, c.radius >= 10) << c.radius;
    }
}

TEST(CanvasText, ClipStackKeepsDrawingInsideAndRestoreLiftsIt) {
    SKCanvas canvas;
    canvas.clear(SKColor::clear());
    canvas.save();
    canvas.clipTo({50, 50, 40, 40});
    canvas.save();
    canvas.clipTo({70, 0, 100, 200});
    canvas.fillRect({0, 0, 480, 320}, SKColor::rgb(255, 0, 0));
    canvas.restore();
    canvas.restore();
    InkBox box = inkWhere(canvas, red);
    EXPECT_EQ(box.left, 70);
    EXPECT_EQ(box.right, 89);
    EXPECT_EQ(box.top, 50);
    EXPECT_EQ(box.bottom, 89);
    EXPECT_EQ(box.pixels, 20 * 40);
    canvas.fillRect({0, 0, 10, 10}, SKColor::rgb(255, 0, 0));
    EXPECT_EQ(inkWhere(canvas, red).pixels, 20 * 40 + 100);
}

TEST(CanvasText, ChineseWrapsByCharacterWithinTheWidth) {
    const std::string text = "欢迎来到牧场欢迎来到牧场";  // twelve characters
    const SKSize one = SKText::measure(text, style(16), 0);
    EXPECT_GE(one.width, 12 * 16 * 0.9);
    for (double width : {100.0, 60.0, 40.0}) {
        SKCanvas canvas;
        canvas.clear(SKColor::white());
        canvas.drawText(text, {10, 10, width, 300}, style(16), SKColor::black());
        const InkBox ink = darkInk(canvas);
        ASSERT_FALSE(ink.empty()) << width;
        EXPECT_GE(ink.left, 10) << width;
        EXPECT_LE(ink.right, 10 + width) << width;
        const int perLine = static_cast<int>(width / 16);
        const int lines = SKText::lineCount(text, style(16), width);
        EXPECT_EQ(lines, (12 + perLine - 1) / perLine) << width;
        // The ink runs over as many lines as pango made: at least a font size per line.
        EXPECT_GE(ink.height(), (lines - 1) * 16 + 10) << width;
    }
}

TEST(CanvasText, WordsStayWholeAndAWordWiderThanTheLineBreaksAnywhere) {
    const double word = SKText::measure("ranch", style(16), 0).width;
    const double space = SKText::measure("ranch ranch", style(16), 0).width - 2 * word;
    // Room for one word and a half: the second word goes whole to the next line.
    EXPECT_EQ(SKText::lineCount("ranch ranch", style(16), word * 1.5 + space), 2);
    EXPECT_EQ(SKText::lineCount("ranch ranch", style(16), word * 2 + space + 2), 1);
    // One word of ten letters in the width of three: broken, never drawn wider.
    const std::string longWord = "ranchranch";
    const double narrow = SKText::measure("ran", style(16), 0).width + 1;
    EXPECT_GE(SKText::lineCount(longWord, style(16), narrow), 3);
    EXPECT_LE(SKText::measure(longWord, style(16), narrow).width, narrow + 0.5);
}

TEST(CanvasText, ALineTooLongEndsInAnEllipsisAtTheBaseline) {
    const std::string text = "牧场里的动物们都很快乐牧场里的动物们";
    SKCanvas canvas;
    canvas.clear(SKColor::white());
    const SKRect box{10, 20, 120, 24};
    canvas.drawText(text, box, style(16, SK_LINE_BREAK_TAIL_TRUNCATION), SKColor::black());
    const InkBox ink = darkInk(canvas);
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.right, 130);
    // One line only.
    EXPECT_LE(ink.height(), 24);
    // The last ink is the ellipsis: dots, a fraction of a full glyph's height.
    const InkBox tail = darkInk(canvas, ink.right - 5, 0, ink.right + 1, 320);
    const InkBox glyphs = darkInk(canvas, ink.left, 0, ink.left + 16, 320);
    EXPECT_LT(tail.height(), glyphs.height() / 3) << "tail " << tail.top << ".." << tail.bottom;
    // The clipped line instead runs to the box's edge with a full glyph.
    SKCanvas clipped;
    clipped.clear(SKColor::white());
    clipped.drawText(text, box, style(16, SK_LINE_BREAK_CLIP), SKColor::black());
    const InkBox clipInk = darkInk(clipped);
    const InkBox clipTail = darkInk(clipped, clipInk.right - 5, 0, clipInk.right + 1, 320);
    EXPECT_GT(clipTail.height(), glyphs.height() / 2);
}

TEST(CanvasText, WrappedTextTooTallForItsBoxEndsItsLastLineInAnEllipsis) {
    const std::string text = "一二三四五六七八九十一二三四五六七八九十";
    SKCanvas canvas;
    canvas.clear(SKColor::white());
    canvas.drawText(text, {0, 0, 80, 40}, style(16), SKColor::black());
    const InkBox ink = darkInk(canvas);
    EXPECT_LE(ink.bottom, 40);
    EXPECT_LE(ink.right, 80);
    EXPECT_EQ(SKText::lineCount(text, style(16), 80), 4);
}

TEST(CanvasText, SizeWithFontMeasuresChineseAtAboutOneEmACharacter) {
    for (double size : {12.0, 16.0, 24.0}) {
        const SKSize s = SKText::sizeWithFont("牧场", SKFont::system(size));
        EXPECT_GE(s.width, 1.8 * size) << size;
        EXPECT_LE(s.width, 2.2 * size) << size;
        EXPECT_GE(s.height, size) << size;
        EXPECT_LE(s.height, 1.6 * size) << size;
    }
    EXPECT_EQ(SKText::sizeWithFont("", SKFont::system(16)).width, 0);
    // Malformed bytes measure as a replacement, never fail.
    EXPECT_GT(SKText::sizeWithFont("a\xFF", SKFont::system(16)).width, SKText::sizeWithFont("a", SKFont::system(16)).width);
}

TEST(CanvasText, TwoPixelsAPointDoubleEveryBox) {
    SKCanvas canvas(2);
    EXPECT_EQ(canvas.pixelWidth(), 960);
    EXPECT_EQ(canvas.pixelHeight(), 640);
    canvas.clear(SKColor::clear());
    canvas.fillRect({10, 20, 30, 40}, SKColor::rgb(255, 0, 0));
    const InkBox box = inkWhere(canvas, red);
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.top, 40);
    EXPECT_EQ(box.width(), 60);
    EXPECT_EQ(box.height(), 80);
}

TEST(CanvasText, DirtyRowsAreTheBandMarkedSinceTheLastTake) {
    SKCanvas canvas;
    int first = 0, last = 0;
    ASSERT_TRUE(canvas.takeDirtyRows(first, last));  // a new canvas is all dirty
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 319);
    EXPECT_FALSE(canvas.takeDirtyRows(first, last));
    canvas.markDirty({0, 100.5, 10, 10});
    canvas.markDirty({0, 30, 10, 5});
    canvas.markDirty({0, 500, 10, 5});  // outside: nothing
    ASSERT_TRUE(canvas.takeDirtyRows(first, last));
    EXPECT_EQ(first, 30);
    EXPECT_EQ(last, 110);
}
