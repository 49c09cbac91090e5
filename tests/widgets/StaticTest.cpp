#include <gtest/gtest.h>

#include <string>

#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CStatic.h"
#include "tests/support/UiDriver.h"
#include "tests/support/FontFixture.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

const std::string kAlphabet = "abcdefghijklmnopqrstuvwxyz";
// Two GBK characters (0xB0A1 0xB0A2).
const std::string kTwoGbk = "\xB0\xA1\xB0\xA2";

TEST(StaticEllipsis, FitsTheCaptionWithTrailingDots) {
    const struct {
        const char* name;
        std::string caption;
        int avail, a, c;
        std::string expected;
    } cases[] = {
        // 14 x 6 + 18 >= 100 stops the taking.
        {"alphabet in 100", kAlphabet, 100, 6, 12, "abcdefghijklmn..."},
        {"fits", "abcdef", 100, 6, 12, "abcdef"},
        {"exactly fills", std::string(16, 'x'), 96, 6, 12, std::string(16, 'x')},
        {"no width", kAlphabet, 0, 6, 12, kAlphabet},
        {"no glyph width", kAlphabet, 100, 0, 12, kAlphabet},
        // Chinese then ASCII, measured character by character: four Chinese
        // characters and one letter (54 + 18 >= 70 stops the taking).
        {"mixed", kTwoGbk + kTwoGbk + "abcdef", 70, 6, 12, kTwoGbk + kTwoGbk + "a..."},
        {"mixed fits", kTwoGbk + "ab", 60, 6, 12, kTwoGbk + "ab"},
        // Server text cut inside a character: the lone lead byte is not drawn, so it
        // takes no width.
        {"cut lead byte", std::string("abc\xB0"), 18, 6, 12, std::string("abc\xB0")},
        // At least one character, whatever the width.
        {"one at least", kTwoGbk + "abc", 5, 6, 12, kTwoGbk.substr(0, 2) + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, CStatic::AutoEllipsis(c.caption, c.avail, c.a, c.c));
    }
}

class StaticTest : public WidgetTest {
protected:
    UiDriver driver;
};

TEST_F(StaticTest, LabelIsMadeTransparentAndWrapsItsText) {
    CStatic label(false);
    EXPECT_EQ(VIEW_KIND_STATIC, label.getKind());
    EXPECT_EQ(0.0f, label.getAlpha());
    EXPECT_EQ(CUILayoutParams::WRAP_CONTENT, label.getLayoutParams()->m_width);
    EXPECT_EQ(CUILayoutParams::WRAP_CONTENT, label.getLayoutParams()->m_height);
    EXPECT_EQ(STATIC_TEXT_CENTER, label.getStyle());
    label.setAlpha(1.0f); // no background: no effect
    EXPECT_EQ(0.0f, label.getAlpha());
}

TEST_F(StaticTest, SameCaptionDoesNotAskForLayout) {
    CStatic* label = place(new CStatic(false), 100, 20);
    label->setCaption("abc");
    driver.settle();
    EXPECT_FALSE(label->isLayoutPending());
    label->setCaption("abc");
    EXPECT_FALSE(label->isLayoutPending());
    label->setCaption("abd");
    EXPECT_TRUE(label->isLayoutPending());
    driver.settle();
    for (auto set : {+[](CStatic* l) { l->setFontSize(10); }, +[](CStatic* l) { l->setFontStyle(4); },
                     +[](CStatic* l) { l->setFontColor(0xFF0000); }, +[](CStatic* l) { l->setStyle(STATIC_TEXT_LEFT); }}) {
        set(label);
        EXPECT_TRUE(label->isLayoutPending());
        driver.settle();
    }
}

TEST_F(StaticTest, FontViewFollowsTheLabelsSettingsAndStyle) {
    ScopedFonts fonts(standardSets());
    CStatic* label = place(new CStatic(false), 120, 20, 10, 10);
    label->setCaption("abc");
    label->setFontColor(255, 0, 0, 255);
    driver.settle();
    CImageFont* font = label->getFontView();
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(font, label->FindLastChild());
    EXPECT_EQ("abc", font->getText());
    EXPECT_NEAR(1.0f, font->getTextColor().r, 1e-6);
    EXPECT_NEAR(0.0f, font->getTextColor().g, 1e-6);
    EXPECT_FALSE(font->isTouchable());
    // A new colour for the same caption reaches the font view too.
    label->setFontColor(0x00FF00);
    driver.settle();
    EXPECT_NEAR(0.0f, font->getTextColor().r, 1e-6);
    EXPECT_NEAR(1.0f, font->getTextColor().g, 1e-6);
    const struct {
        eStaticTextStyle style;
        int x;
    } styles[] = {{STATIC_TEXT_CENTER, (120 - 18) / 2}, {STATIC_TEXT_RIGHT, 120 - 18}, {STATIC_TEXT_LEFT, 0}};
    for (const auto& s : styles) {
        SCOPED_TRACE(s.style);
        label->setStyle(s.style);
        driver.settle();
        EXPECT_EQ(font, label->getFontView()); // made once, reused
        EXPECT_EQ(s.x, font->getX());
        EXPECT_EQ((20 - 12) / 2, font->getY()); // always centred vertically
    }
}

TEST_F(StaticTest, EllipsisLabelShortensToItsWidth) {
    ScopedFonts fonts(standardSets());
    CStatic* label = place(new CStatic(true), 100, 20);
    label->setCaption(kAlphabet);
    driver.settle();
    EXPECT_EQ("abcdefghijklmn...", label->getFontView()->getText());
    EXPECT_EQ(kAlphabet, label->getCaption());
    // Not yet laid out into a width: the whole caption.
    CStatic loose(true);
    loose.setCaption(kAlphabet);
    loose.setSize(0, 20);
    EXPECT_EQ(kAlphabet, loose.AutoEllipsis());
}

TEST_F(StaticTest, WrapContentEllipsisLabelHasNoWidthToFit) {
    // Its width is that of the text it shows: a longer caption must not be cut to
    // the width of the previous one.
    ScopedFonts fonts(standardSets());
    CStatic* label = new CStatic(true);
    label->setCaption("abc");
    content()->addChild(label, 0, 0, true);
    driver.settle();
    ASSERT_EQ(18, label->getWidth());
    label->setCaption(kAlphabet);
    driver.settle();
    EXPECT_EQ(kAlphabet, label->getFontView()->getText());
    EXPECT_EQ(26 * 6, label->getWidth());
}

TEST_F(StaticTest, WrapContentLabelTakesTheSizeOfItsText) {
    ScopedFonts fonts(standardSets());
    CStatic* label = new CStatic(false);
    label->setCaption("abcd");
    content()->addChild(label, 0, 0, true);
    driver.settle();
    EXPECT_EQ(24, label->getWidth());
    EXPECT_EQ(12, label->getHeight());
}

} // namespace
