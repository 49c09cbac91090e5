/*
 * Checks how CImageFont turns text into an image and then into texture slots and layout size.
 * Tests register glyph sets through ScopedFonts, pick from them by size and style, set a text, and
 * then either call renderImage to look at pixels or prepare to look at the slots. The sets must be
 * registered before a font chooses among them. The images here are 16 rows high and stored bottom
 * row first, so a glyph's top row is found in the last image row, and the fixture glyphs are solid
 * or specially marked to make that visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/FontAttribute.h"
#include "FzCore/video/IImage.h"
#include "tests/support/FontFixture.h"

using namespace GEngine;
using respack::GlyphSet;
using tillora::test::ScopedFonts;

namespace {

// Images are given back with release(), not delete, so a plain unique_ptr would end them the wrong
// way.
struct ImageDeleter {
    void operator()(IImage* image) const { image->release(); }
};
using ImagePtr = std::unique_ptr<IImage, ImageDeleter>;

// Rows are stepped by the pitch, which may be larger than width * 4. The four bytes read in the
// order red, green, blue, alpha, as the colour test shows, so index 3 is the alpha that marks ink.
const uint8_t* pixel(IImage* image, int x, int y) {
    return static_cast<const uint8_t*>(image->lock()) + size_t(y) * image->getPitch() + size_t(x) * 4;
}

// Image rows with any ink in columns [x0, x1).
std::set<int> inkedRows(IImage* image, int x0, int x1) {
    std::set<int> rows;
    for (int y = 0; y < image->getDimension().height; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixel(image, x, y)[3] != 0) rows.insert(y);
    return rows;
}

// Both ends are included: range(4, 15) holds 12 rows.
std::set<int> range(int first, int last) {
    std::set<int> s;
    for (int i = first; i <= last; ++i) s.insert(i);
    return s;
}

// A single-byte set whose 'T' has only its top row and 'B' only its bottom row.
GlyphSet markedAsciiSet(int width, int height, int size = 12) {
    GlyphSet s = tillora::test::makeAsciiSet(width, height, size, 1);
    for (int y = 1; y < height; ++y)
        for (int x = 0; x < width; ++x) s.setPixel('T', x, y, false);
    for (int y = 0; y < height - 1; ++y)
        for (int x = 0; x < width; ++x) s.setPixel('B', x, y, false);
    return s;
}

// The setters search the sets registered at that moment, so the ScopedFonts object has to exist
// before this call. The caller owns the result unless it hands it to a parent view.
CImageFont* makeFont(int size = 12, int style = 1) {
    CImageFont* f = new CImageFont();
    f->setAsciiFontSize(size);
    f->setAsciiFontStyle(style);
    f->setChineseFontSize(size);
    f->setChineseFontStyle(style);
    return f;
}

TEST(ImageFont, ImageWidthIsThePowerOfTwoAboveTheText) {
    ScopedFonts fonts({markedAsciiSet(6, 16), tillora::test::makeGbkSet(16, 16)});
    std::unique_ptr<CImageFont> font(makeFont());
    EXPECT_EQ(font->getFontHeight(), 16);
    struct Case {
        std::string text;
        int width, imageWidth;
    } cases[] = {{"abc", 18, 32}, {"a", 6, 8}, {"\xB0\xA1" "a", 22, 32}, {std::string(30, 'a'), 180, 256}};
    // Widths add up per character: "abc" is 3 * 6 = 18 and goes into 32, one GBK character and one
    // letter are 16 + 6 = 22, and 30 letters are 180 and go into 256. Both the out parameter and
    // getWidth give the text's own width, not the padded one.
    for (const Case& c : cases) {
        font->setText(c.text, SColorf(1, 1, 1, 1));
        int width = 0;
        ImagePtr image(font->renderImage(&width));
        ASSERT_TRUE(image) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(font->getWidth(), c.width) << c.text;
        EXPECT_EQ(image->getDimension().width, c.imageWidth) << c.text;
        EXPECT_EQ(image->getDimension().height, 16);
        EXPECT_EQ(image->getColorFormat(), ECF_A8R8G8B8);
    }
}

TEST(ImageFont, TextureSlotsForTheTextWidth) {
    ScopedFonts fonts({markedAsciiSet(6, 16), tillora::test::makeGbkSet(16, 16)});
    std::unique_ptr<CImageFont> font(makeFont());
    font->setText("abc", SColorf(1, 1, 1, 1));
    font->prepare();
    // The right edge of the text as a share of the image: 18 / 32 = 0.5625. Without it the empty
    // columns on the right would be drawn too.
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_S1), 0.5625f);
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_S3), 0.5625f);
    // A 16-row line fills the image: the bottom slots keep their values.
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_T0), 0.0f);
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_T1), 0.0f);
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_S0), 0.0f);
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_T2), 1.0f);
    // Layout takes the size of the text, 18, and not the 32 of the image, so neighbouring views
    // aren't pushed away by padding.
    EXPECT_EQ(font->getLayoutParams()->m_width, 18);
    EXPECT_EQ(font->getLayoutParams()->m_height, 16);
}

TEST(ImageFont, GlyphRowsRunTopDownFromTheLastImageRow) {
    ScopedFonts fonts({markedAsciiSet(6, 16), tillora::test::makeGbkSet(16, 16)});
    std::unique_ptr<CImageFont> font(makeFont());
    font->setText("TB", SColorf(1, 1, 1, 1));
    ImagePtr image(font->renderImage(nullptr));
    ASSERT_TRUE(image);
    // 'T' has ink only in glyph row 0, which lands on image row 15; 'B' has ink only in glyph row
    // 15, which lands on row 0.
    EXPECT_EQ(inkedRows(image.get(), 0, 6), std::set<int>{15});
    EXPECT_EQ(inkedRows(image.get(), 6, 12), std::set<int>{0});
}

TEST(ImageFont, LowerSetsAreCentredInTheLine) {
    ScopedFonts fonts({tillora::test::makeAsciiSet(6, 10), tillora::test::makeGbkSet(12, 12)});
    std::unique_ptr<CImageFont> font(makeFont());
    EXPECT_EQ(font->getFontHeight(), 12);
    font->setText("\xB0\xA1" "a", SColorf(1, 1, 1, 1));
    ImagePtr image(font->renderImage(nullptr));
    ASSERT_TRUE(image);
    // The line is as high as its tallest set, 12 rows, which fill image rows 15 down to 4. The
    // 10-row letters start (12 - 10) / 2 = 1 row lower and so cover 14 down to 5.
    EXPECT_EQ(inkedRows(image.get(), 0, 12), range(4, 15));
    EXPECT_EQ(inkedRows(image.get(), 12, 18), range(5, 14));
    font->prepare();
    // Four of the 16 image rows lie unused below the line, so the bottom slots move up to 4 / 16 =
    // 0.25.
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_T0), 0.25f);
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_T1), 0.25f);
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_S1), 18.0f / 32.0f);
}

TEST(ImageFont, SetsTallerThanTheImageKeepTheirTopRows) {
    // Rows 16 to 19 of every glyph are set, rows 0 to 15 empty except the first.
    GlyphSet tall = tillora::test::makeAsciiSet(8, 20);
    for (int y = 1; y < 16; ++y)
        for (int x = 0; x < 8; ++x) tall.setPixel('a', x, y, false);
    ScopedFonts fonts({tall, tillora::test::makeGbkSet(12, 12)});
    std::unique_ptr<CImageFont> font(makeFont());
    // The font height reports the full 20 rows although the image has room for 16 of them.
    EXPECT_EQ(font->getFontHeight(), 20);
    font->setText("a", SColorf(1, 1, 1, 1));
    ImagePtr image(font->renderImage(nullptr));
    ASSERT_TRUE(image);
    // Glyph row 0 lands on image row 15; rows past the image are dropped.
    EXPECT_EQ(inkedRows(image.get(), 0, 8), std::set<int>{15});
    font->prepare();
    // The line is higher than the image, so no unused rows are left to cut off and the slot stays
    // at 0 instead of going negative.
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_T0), 0.0f);
}

TEST(ImageFont, TextColourKeepsItsChannels) {
    ScopedFonts fonts(tillora::test::standardSets());
    std::unique_ptr<CImageFont> font(makeFont());
    font->setText("AB", SColorf(1, 0, 0, 1));
    // The second colour starts at character index 1, so 'A' keeps the text colour and 'B' changes.
    font->set2ndColor(1, SColorf(0, 0.5f, 1, 1));
    ImagePtr image(font->renderImage(nullptr));
    ASSERT_TRUE(image);
    // Letters are 6 pixels wide: column 2 lies in 'A', column 8 in 'B', and column 13 is past the
    // 12 pixels of text but still inside the 16-pixel image.
    const uint8_t* red = pixel(image.get(), 2, 10);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 0);
    EXPECT_EQ(red[3], 255);
    const uint8_t* second = pixel(image.get(), 8, 10);
    EXPECT_EQ(second[0], 0);
    // 0.5 * 255 is 127.5, and the fraction is cut off, not rounded up.
    EXPECT_EQ(second[1], 127);
    EXPECT_EQ(second[2], 255);
    // Outside the glyphs the image is transparent black.
    const uint8_t* clear = pixel(image.get(), 13, 10);
    EXPECT_EQ(clear[0] | clear[1] | clear[2] | clear[3], 0);
}

TEST(ImageFont, SameTextKeepsItsColour) {
    ScopedFonts fonts(tillora::test::standardSets());
    std::unique_ptr<CImageFont> font(makeFont());
    font->setText("A", SColorf(1, 0, 0, 1));
    // Cleared by hand so that a new request made by the next setText would show.
    font->setLayoutPending(false);
    // Setting the same text again is ignored as a whole, the new colour included. To recolour a
    // text through setText, the text itself has to differ.
    font->setText("A", SColorf(0, 1, 0, 1));
    EXPECT_EQ(font->getTextColor().r, 1.0f);
    EXPECT_FALSE(font->isLayoutPending());
    font->setText("B", SColorf(0, 1, 0, 1));
    EXPECT_EQ(font->getTextColor().g, 1.0f);
    EXPECT_TRUE(font->isLayoutPending());
}

TEST(ImageFont, StrayBytesAndCutCharacters) {
    ScopedFonts fonts(tillora::test::standardSets());
    std::unique_ptr<CImageFont> font(makeFont());
    // 0x80 is no lead byte: one single-byte '?' (its left column only).
    font->setText("A\x80", SColorf(1, 1, 1, 1));
    ImagePtr image(font->renderImage(nullptr));
    ASSERT_TRUE(image);
    EXPECT_EQ(font->getWidth(), 12);
    // The second character starts at column 6. Ink there but not at column 7 identifies the '?'
    // that stands in for the stray byte.
    EXPECT_NE(pixel(image.get(), 6, 8)[3], 0);
    EXPECT_EQ(pixel(image.get(), 7, 8)[3], 0);
    // A lead byte that ends the text (cut at a byte limit) is not drawn.
    font->setText("A\xB0", SColorf(1, 1, 1, 1));
    image.reset(font->renderImage(nullptr));
    ASSERT_TRUE(image);
    EXPECT_EQ(font->getWidth(), 6);
    EXPECT_EQ(image->getDimension().width, 8);
    EXPECT_EQ(inkedRows(image.get(), 6, 8), std::set<int>{});
}

TEST(ImageFont, NothingRendersWithoutTextFontsOrRoom) {
    // This font is tested before any ScopedFonts object exists in the test; moving it below the
    // fixture would give it sets to draw with.
    std::unique_ptr<CImageFont> bare(new CImageFont());
    bare->setText("abc", SColorf(1, 1, 1, 1));
    EXPECT_EQ(bare->renderImage(nullptr), nullptr);  // no sets registered

    ScopedFonts fonts(tillora::test::standardSets());
    std::unique_ptr<CImageFont> font(makeFont());
    EXPECT_EQ(font->renderImage(nullptr), nullptr);  // empty text
    // 86 GBK characters are 1032 pixels: over the limit, nothing rendered and the
    // slots stay as they were.
    std::string wide;
    for (int i = 0; i < 86; ++i) wide += "\xB0\xA1";
    font->setText(wide, SColorf(1, 1, 1, 1));
    int width = 0;
    EXPECT_EQ(font->renderImage(&width), nullptr);
    // The width is reported even when no image comes back, so a caller can tell text that is too
    // wide from text that is missing.
    EXPECT_EQ(width, 1032);
    font->prepare();
    // prepare had nothing to render either, so the right slot still has its starting value of 1.
    EXPECT_FLOAT_EQ(font->getSrcTexCoord(TEXCOORD_S1), 1.0f);
    // 85 are 1020: rendered into a 1024-pixel image.
    font->setText(wide.substr(2), SColorf(1, 1, 1, 1));
    ImagePtr image(font->renderImage(&width));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getDimension().width, 1024);
}

TEST(ImageFont, ChoosingSetsBySizeAndStyle) {
    ScopedFonts fonts({tillora::test::makeAsciiSet(6, 12, 12, 1), tillora::test::makeAsciiSet(5, 10, 10, 1),
                       tillora::test::makeAsciiSet(7, 13, 12, 4), tillora::test::makeGbkSet(12, 12, 12, 1),
                       tillora::test::makeGbkSet(10, 10, 10, 1)});
    // A size and style that match a set give its pixel width. The two kinds differ when nothing
    // matches: single-byte lookup falls back to the first set's row bits, 8 for 6 pixels, while
    // GBK lookup gives 0.
    EXPECT_EQ(CImageFont::getAsciiFontWidth(12, 4), 7);
    EXPECT_EQ(CImageFont::getAsciiFontWidth(99, 1), 8);  // row bits of the first set
    EXPECT_EQ(CImageFont::getChineseFontWidth(10, 1), 10);
    EXPECT_EQ(CImageFont::getChineseFontWidth(12, 4), 0);
    EXPECT_EQ(CImageFont::getChineseFontHeight(12, 1), 12);
    EXPECT_EQ(CImageFont::getChineseFontHeight(11, 1), 0);

    std::unique_ptr<CImageFont> font(new CImageFont());
    EXPECT_EQ(font->getFontHeight(), 0);
    font->setAsciiFontSize(10);  // style 1 when none is chosen
    ASSERT_NE(font->getAsciiFont(), nullptr);
    EXPECT_EQ(font->getAsciiFont()->width(), 5);
    EXPECT_EQ(font->getFontHeight(), 10);
    font->setAsciiFontStyle(4);  // no 10/4 set: unchanged
    EXPECT_EQ(font->getAsciiFont()->width(), 5);
    // The size has to change before the style: there is a 12/4 set but no 10/4 set, and a choice
    // without a match leaves the font as it was.
    font->setAsciiFontSize(12);
    font->setAsciiFontStyle(4);
    EXPECT_EQ(font->getAsciiFont()->width(), 7);
    EXPECT_EQ(font->getFontHeight(), 13);
    font->setChineseFontSize(12);
    // The GBK set is 12 rows high and the chosen letters 13, so the line height doesn't move until
    // the letters go back to style 1.
    EXPECT_EQ(font->getFontHeight(), 13);
    font->setAsciiFontStyle(1);
    EXPECT_EQ(font->getFontHeight(), 12);
    font->setAsciiFontSize(10);
    font->setChineseFontSize(10);
    EXPECT_EQ(font->getFontHeight(), 10);  // the taller of the two chosen sets

    std::unique_ptr<CImageFont> styleFirst(new CImageFont());
    styleFirst->setAsciiFontStyle(4);  // size 12 when none is chosen
    ASSERT_NE(styleFirst->getAsciiFont(), nullptr);
    EXPECT_EQ(styleFirst->getAsciiFont()->fontSize(), 12);
    EXPECT_EQ(styleFirst->getAsciiFont()->fontStyle(), 4);
}

TEST(ImageFont, NewViewsWrapTheirTextAndTakeNoTouches) {
    std::unique_ptr<CImageFont> font(new CImageFont());
    EXPECT_EQ(font->getLayoutParams()->m_width, CUILayoutParams::WRAP_CONTENT);
    EXPECT_EQ(font->getLayoutParams()->m_height, CUILayoutParams::WRAP_CONTENT);
    EXPECT_FALSE(font->isTouchable());
    EXPECT_EQ(font->get2ndColorStart(), CImageFont::kNoSecondColor);
    EXPECT_EQ(font->getTextColor().r, 1.0f);
}

TEST(ImageFont, RenderingWaitsWhileHidden) {
    ScopedFonts fonts(tillora::test::standardSets());
    // This flag is static and shared between views, so the test sets it itself and doesn't rely on
    // what ran before.
    CView::m_bNeverLayout = false;
    CFrame root;
    root.setAbsoluteRect(Rect(0, 200, 0, 100));
    CFrame* panel = new CFrame();
    root.addChild(panel);
    CImageFont* font = makeFont();
    panel->addChild(font, 0, 0, false);
    font->setText("abc", SColorf(1, 1, 1, 1));
    panel->setVisible(false);
    panel->requestLayout(false);
    // A layout pass over a hidden panel must leave the request standing; if it were cleared here,
    // the text would stay unrendered once the panel is shown.
    EXPECT_TRUE(font->isLayoutPending());
    EXPECT_EQ(font->getLayoutParams()->m_width, CUILayoutParams::WRAP_CONTENT);  // not rendered
    // Showing the panel is followed by another layout request, and that pass does the postponed
    // rendering and sets the width to 3 * 6 = 18.
    panel->setVisible(true);
    panel->requestLayout(false);
    EXPECT_FALSE(font->isLayoutPending());
    EXPECT_EQ(font->getLayoutParams()->m_width, 18);
    // Releasing the texture asks for a new rendering.
    font->relaseTexture();
    EXPECT_TRUE(font->isLayoutPending());
}

TEST(ImageFont, CopiesKeepTextAndFonts) {
    ScopedFonts fonts(tillora::test::standardSets());
    std::unique_ptr<CImageFont> font(makeFont());
    font->setText("abc", SColorf(0, 1, 0, 1));
    font->set2ndColor(2, SColorf(1, 0, 0, 1));
    // The cast brings the copy back to its own type and gives null if Copy returned something
    // else, which the next line catches.
    std::unique_ptr<CImageFont> copy(dynamic_cast<CImageFont*>(font->Copy()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getText(), "abc");
    // Both fonts point at the same set, so the registered sets must outlive the copy as well as
    // the original.
    EXPECT_EQ(copy->getAsciiFont(), font->getAsciiFont());
    // The width is known although the copy has no texture yet; the copy has to render its own.
    EXPECT_EQ(copy->getWidth(), 18);
    EXPECT_EQ(copy->get2ndColorStart(), 2);
    EXPECT_EQ(copy->getTexture(), nullptr);
}

} // namespace
