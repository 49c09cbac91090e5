/*
 * Checks how CTextView shortens, splits, places and copies text, without a GL context. The static
 * helpers get glyph widths as numbers, 6 for a single byte and 12 for a GBK character, so their
 * tables need no fonts. The fixture tests run the whole path: setters store values, a layout
 * splits the text, and each line goes to a CImageFont child that later layouts use again. Lines
 * and positions therefore have to be read after layout() has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/FontFixture.h"

using namespace GEngine;
using tillora::test::ScopedFonts;
using Lines = std::vector<std::string>;

namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::string kNi = "\xC4\xE3";   // a GBK character
const std::string kHao = "\xBA\xC3";

// The text is returned whole if it fits or if the width or a glyph width is 0. Otherwise
// characters are kept while they and the 18 pixels of dots fit: "ab" plus one GBK character needs
// 12 + 12 + 18 = 42, too much for 40 but fine for 46.
TEST(TextViewEllipsis, ShortensToTheWidth) {
    struct Case {
        const char* what;
        std::string text;
        int width, w1, w2;
        std::string expect;
    } cases[] = {
        {"ten characters into 50", repeat("a", 10), 50, 6, 12, repeat("a", 5) + "..."},
        // 5 taken (30); the rest with the sixth is 24 more: 54 does not fit 50.
        {"the current character counts", repeat("a", 9), 50, 6, 12, repeat("a", 5) + "..."},
        {"fits as a whole", repeat("a", 8), 50, 6, 12, repeat("a", 8)},
        {"rest fits without dots", repeat("a", 7), 42, 6, 12, repeat("a", 7)},
        {"no width", repeat("a", 20), 0, 6, 12, repeat("a", 20)},
        {"no single-byte font", repeat("a", 20), 50, 0, 12, repeat("a", 20)},
        {"no GBK font", repeat("a", 20), 50, 6, 0, repeat("a", 20)},
        {"GBK characters are cut whole", repeat(kNi, 6), 50, 6, 12, repeat(kNi, 2) + "..."},
        {"mixed", "ab" + kNi + kHao + "cd", 40, 6, 12, "ab..."},
        {"mixed, room for one more", "ab" + kNi + kHao + "cd", 46, 6, 12, "ab" + kNi + "..."},
        {"empty", "", 50, 6, 12, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CTextView::AutoEllipsis(c.text, c.width, c.w1, c.w2), c.expect) << c.what;
}

// With 100 available and glyphs of 6, a line holds 16 characters (96 pixels). A line that must be
// shortened holds 13 and the dots, 78 + 18 = 96.
TEST(TextViewLines, BreakingTable) {
    const int single = CTextView::STYLE_SINGLE_LINE | CTextView::STYLE_LEFT;
    const int multi = CTextView::STYLE_MULTI_LINE;
    struct Case {
        const char* what;
        std::string text;
        int style;
        // With wrap set, the text is cut at newlines and available plays no part, which is why
        // those rows pass -1.
        bool wrap;
        // A limit of 0 means opposite things: with wrap it shows nothing, with a fixed width it
        // means no limit. A negative limit with wrap is no limit either.
        int available, maxLines;
        // Lines found before a character wider than the line are kept and the rest is dropped: at
        // width 11, "a" and "b" stay and the GBK character of 12 ends the split.
        Lines expect;
    } cases[] = {
        {"single line stops at the newline", "ab\ncd", single, false, 100, 1, Lines{"ab"}},
        {"single line with a leading newline keeps it all", "\nab", single, false, 100, 1, Lines{"\nab"}},
        {"single line is shortened", repeat("a", 30), single, false, 100, 1, Lines{repeat("a", 13) + "..."}},
        {"single wins over multi", "ab\ncd", single | multi, false, 100, 5, Lines{"ab"}},
        {"neither style", "ab", 0x04, false, 100, 5, Lines{}},
        {"wrap: cut at newlines up to the limit", "a\nb\nc", multi, true, -1, 2, Lines{"a", "b"}},
        {"wrap: rest after the last newline", "a\nb\nc", multi, true, -1, 5, Lines{"a", "b", "c"}},
        {"wrap: trailing newline adds nothing", "a\nb\n", multi, true, -1, 5, Lines{"a", "b"}},
        {"wrap: empty lines stay", "a\n\nb", multi, true, -1, 5, Lines{"a", "", "b"}},
        {"wrap: limit 0 shows nothing", "a\nb", multi, true, -1, 0, Lines{}},
        {"wrap: negative limit is none", "a\nb\nc", multi, true, -1, -1, Lines{"a", "b", "c"}},
        {"fixed: 16, 16 and the rest", repeat("a", 40), multi, false, 100, 3,
         Lines{repeat("a", 16), repeat("a", 16), repeat("a", 8)}},
        {"fixed: no limit with 0", repeat("a", 40), multi, false, 100, 0,
         Lines{repeat("a", 16), repeat("a", 16), repeat("a", 8)}},
        {"fixed: the last line is shortened", repeat("a", 40), multi, false, 100, 2,
         Lines{repeat("a", 16), repeat("a", 13) + "..."}},
        {"fixed: leading newline keeps the empty line", "\nabc", multi, false, 100, 0, Lines{"", "abc"}},
        {"fixed: empty line in the middle", "a\n\nb", multi, false, 100, 0, Lines{"a", "", "b"}},
        {"fixed: character wider than the line stops", "abc", multi, false, 5, 0, Lines{}},
        {"fixed: wide character after narrow ones", "ab" + kNi, multi, false, 11, 0, Lines{"a", "b"}},
        {"fixed: mixed ASCII and GBK", "ab" + kNi + kHao + "cd", multi, false, 30, 0,
         Lines{"ab" + kNi, kHao + "cd"}},
        {"fixed: limit reached at a newline", "a\nb\nc\nd", multi, false, 100, 3, Lines{"a", "b", "c"}},
        {"fixed: lone lead byte at the end", "ab\xB0", multi, false, 100, 0, Lines{"ab"}},
        {"fixed: limit 1 shortens the whole text", repeat("a", 40), multi, false, 100, 1,
         Lines{repeat("a", 13) + "..."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTextView::splitLines(c.text, c.style, c.wrap, c.available, c.maxLines, 6, 12), c.expect)
            << c.what;
}

TEST(TextViewStyle, CentringBitsAndPaddings) {
    CTextView view(1);
    EXPECT_EQ(view.getTextViewStyle(), 5);
    EXPECT_EQ(view.getKind(), VIEW_KIND_TEXT);
    // 0x25 loses 0x04 when centred across, giving 0x21, then 0x20 when no longer centred down,
    // giving 0x01. From 0x1C, turning centring off drops 0x08 and 0x10 and leaves 0x04.
    view.setTextViewStyle(0x25);
    view.setHCenter(true);
    EXPECT_EQ(view.getTextViewStyle(), 0x21);
    view.setVCenter(false);
    EXPECT_EQ(view.getTextViewStyle(), 0x01);
    view.setTextViewStyle(0x1C);
    view.setHCenter(false);
    EXPECT_EQ(view.getTextViewStyle(), 0x04);

    // Cleared by hand to show who sets it: the four-argument setPadding stores values without
    // asking for a layout, the two-argument one does ask.
    view.setLayoutPending(false);
    view.setPadding(1, 2, 3, 4);
    EXPECT_FALSE(view.isLayoutPending());
    EXPECT_EQ(view.getPadding(PADDING_BOTTOM), 4);
    // 4 names none of the four sides, so no padding changes, yet the layout is still marked
    // pending.
    view.setPadding(4, 7u);
    EXPECT_TRUE(view.isLayoutPending());
    EXPECT_EQ(view.getPadding(PADDING_LEFT), 1);
    EXPECT_EQ(view.getPadding(PADDING_RIGHT), 2);
    EXPECT_EQ(view.getPadding(PADDING_TOP), 3);
    EXPECT_EQ(view.getPadding(PADDING_BOTTOM), 4);
    view.setPadding(PADDING_TOP, 9u);
    EXPECT_EQ(view.getPadding(PADDING_TOP), 9);

    view.setTextColor(0x336699);
    // The colour is split as 0xRRGGBB into parts from 0 to 1: 0x33 / 255 = 0.2. Alpha is not in
    // the number and comes out as 1.
    EXPECT_NEAR(view.getTextColor().r, 0x33 / 255.0f, 1e-6);
    EXPECT_NEAR(view.getTextColor().b, 0x99 / 255.0f, 1e-6);
    EXPECT_EQ(view.getTextColor().a, 1.0f);
}

// A text view laid out inside a 200 x 100 frame with the standard sets.
class TextViewLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // A static flag shared by the views, so a value left by another test would reach this one.
        CView::m_bNeverLayout = false;
        root.setAbsoluteRect(Rect(0, 200, 0, 100));
        root.setLayoutParams(new CUIRelativeLayoutParams(200, 100, 0, 0));
        root.addChild(text);
    }
    void layout() { text->requestLayout(false); }
    // Returns hidden lines too, in child order, which lets tests see whether old line views were
    // kept.
    std::vector<CImageFont*> lineViews() {
        std::vector<CImageFont*> out;
        for (CNode* c = text->FindFirstChild(); c; c = text->FindNextChild(c))
            if (auto* f = dynamic_cast<CImageFont*>(c)) out.push_back(f);
        return out;
    }
    // Declared first, so the fonts are there before the views are built and are removed after root
    // is gone.
    ScopedFonts fonts{tillora::test::standardSets()};
    CFrame root;
    CTextView* text = new CTextView(3);
};

TEST_F(TextViewLayout, LinesBecomeReusedImageFonts) {
    text->setTextViewStyle(CTextView::STYLE_MULTI_LINE | CTextView::STYLE_LEFT);
    text->setPadding(4, 4, 2, 0);
    text->setText("ab\ncd\nef");
    layout();
    std::vector<CImageFont*> lines = lineViews();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->getText(), "ab");
    EXPECT_EQ(lines[2]->getText(), "ef");
    EXPECT_EQ(lines[1]->getFontHeight(), 12);
    EXPECT_EQ(lines[0]->getLayoutParams()->m_leftMargin, 4);
    // Top padding, then 12 rows a line with 2 between.
    EXPECT_EQ(lines[0]->getLayoutParams()->m_topMargin, 2);
    // 2 + 12 + 2 = 16 for the second line, and 16 + 12 + 2 = 30 for the third.
    EXPECT_EQ(lines[1]->getLayoutParams()->m_topMargin, 16);
    EXPECT_EQ(lines[2]->getLayoutParams()->m_topMargin, 30);
    EXPECT_EQ(lines[1]->getY(), 16);
    EXPECT_EQ(lines[1]->getX(), 4);
    EXPECT_EQ(text->getContentHeight(), 2 + 3 * 12 + 2 * 2);

    // A shorter text keeps the old line views: the first is filled again and the other two are
    // hidden, not deleted. Hidden ones do not count towards the height, which falls to 14.
    text->setText("gh");
    layout();
    std::vector<CImageFont*> again = lineViews();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0], lines[0]);
    EXPECT_EQ(again[0]->getText(), "gh");
    EXPECT_TRUE(again[0]->isVisible());
    EXPECT_FALSE(again[1]->isVisible());
    EXPECT_FALSE(again[2]->isVisible());
    EXPECT_EQ(text->getContentHeight(), 2 + 12);
}

TEST_F(TextViewLayout, WrapContentWidthForgetsLinesOfAnOlderText) {
    // A wrap-content text view (a toast, a bubble) sized by its current lines only:
    // the hidden line views of a longer text must not keep it wide.
    text->setTextViewStyle(CTextView::STYLE_MULTI_LINE | CTextView::STYLE_LEFT);
    text->setLayoutParams(new CUIRelativeLayoutParams(CUILayoutParams::WRAP_CONTENT, CUILayoutParams::WRAP_CONTENT, 0, 0));
    text->setPadding(4, 5, 0, 0);
    text->setText("a\n" + repeat("b", 20));
    layout();
    EXPECT_EQ(text->getContentWidth(), 4 + 20 * 6 + 5);
    text->setText("cd");
    layout();
    ASSERT_EQ(lineViews().size(), 2u);
    EXPECT_FALSE(lineViews()[1]->isVisible());
    // Comes to 21: the hidden line of 20 characters must no longer count.
    EXPECT_EQ(text->getContentWidth(), 4 + 2 * 6 + 5);
    EXPECT_EQ(text->getWidth(), 4 + 2 * 6 + 5);
}

TEST_F(TextViewLayout, AlignmentRules) {
    text->setPadding(3, 7, 0, 0);
    text->setText("abc");  // 18 pixels
    text->setTextViewStyle(CTextView::STYLE_SINGLE_LINE | CTextView::STYLE_RIGHT);
    layout();
    ASSERT_EQ(lineViews().size(), 1u);
    CImageFont* line = lineViews()[0];
    EXPECT_EQ(line->getLayoutParams()->m_rightMargin, 7);
    EXPECT_EQ(line->getX(), 200 - 7 - 18);

    // With neither side chosen the line is centred at 91 in the full width; the paddings of 3 and
    // 7 do not shift it.
    text->setTextViewStyle(CTextView::STYLE_SINGLE_LINE);
    layout();
    EXPECT_EQ(line->getX(), (200 - 18) / 2);

    text->setTextViewStyle(CTextView::STYLE_SINGLE_LINE | CTextView::STYLE_VCENTER);
    layout();
    EXPECT_EQ(line->getY(), (100 - 12) / 2);
}

TEST_F(TextViewLayout, SecondColourAndNewColoursReachTheLines) {
    text->setTextViewStyle(CTextView::STYLE_MULTI_LINE | CTextView::STYLE_LEFT);
    text->setText("ab\ncd");
    text->set2ndColor(1, 0xFF0000);
    layout();
    std::vector<CImageFont*> lines = lineViews();
    ASSERT_EQ(lines.size(), 2u);
    // The start counts through the whole text and is turned into one for each line: 'b' is
    // character 1, so the first line changes there, and the second line is in the second colour
    // from 0.
    EXPECT_EQ(lines[0]->get2ndColorStart(), 1);
    EXPECT_EQ(lines[1]->get2ndColorStart(), 0);
    EXPECT_EQ(lines[1]->get2ndColor().r, 1.0f);

    text->setTextColor(0x0000FF);
    layout();
    EXPECT_EQ(lines[0]->getTextColor().b, 1.0f);
    EXPECT_EQ(lines[0]->getTextColor().r, 0.0f);
}

TEST_F(TextViewLayout, FixedWidthBreaksByGlyphWidths) {
    text->setTextViewStyle(CTextView::STYLE_MULTI_LINE | CTextView::STYLE_LEFT);
    text->setLayoutParams(new CUIRelativeLayoutParams(100, 60, 0, 0));
    text->setText(repeat("a", 40));
    layout();
    EXPECT_EQ(text->getLines(), (Lines{repeat("a", 16), repeat("a", 16), repeat("a", 8)}));
    // Right padding of 40 leaves 60 pixels, 10 characters a line. This overload does not mark a
    // layout as pending, so the next line does.
    text->setPadding(0, 40, 0, 0);
    text->setLayoutPending();
    layout();
    EXPECT_EQ(text->getLines()[0], repeat("a", 10));
    // Cleared so that the check after setMaxLines shows the setter marking the view itself.
    text->setLayoutPending(false);
    text->setMaxLines(2);
    EXPECT_TRUE(text->isLayoutPending());
    layout();
    // The shortened line fills the padded width exactly: 7 * 6 + 18 = 60.
    EXPECT_EQ(text->getLines(), (Lines{repeat("a", 10), repeat("a", 7) + "..."}));
}

TEST_F(TextViewLayout, CopiesKeepTextStyleAndLines) {
    text->setTextViewStyle(CTextView::STYLE_MULTI_LINE | CTextView::STYLE_RIGHT);
    text->setPadding(1, 2, 3, 4);
    text->setFontSize(12);
    text->setTextColor(0x112233);
    text->setText("ab\ncd");
    layout();
    std::unique_ptr<CTextView> copy(dynamic_cast<CTextView*>(text->Copy()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getText(), "ab\ncd");
    EXPECT_EQ(copy->getTextViewStyle(), text->getTextViewStyle());
    EXPECT_EQ(copy->getPadding(PADDING_BOTTOM), 4);
    EXPECT_EQ(copy->getMaxLines(), 3);
    EXPECT_EQ(copy->getTextColor().g, text->getTextColor().g);
    EXPECT_EQ(copy->getKind(), VIEW_KIND_TEXT);
    int lines = 0;
    for (CNode* c = copy->FindFirstChild(); c; c = copy->FindNextChild(c))
        if (auto* f = dynamic_cast<CImageFont*>(c)) {
            ++lines;
            EXPECT_EQ(f->getTexture(), nullptr);
        }
    // No layout ran on the copy, so its two line views came from Copy() itself.
    EXPECT_EQ(lines, 2);
}

} // namespace
