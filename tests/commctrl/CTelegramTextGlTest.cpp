/*
 * Drives the message ticker frame by frame and checks its layout, its queue and the pixels it
 * draws. A message goes through a cycle: TICKER_NEXT takes the queue's head, TICKER_RISING lifts
 * the text to the middle of the strip, TICKER_RESTING holds it, and TICKER_SCROLLING moves it out
 * to the left and then drops it from the queue. Texts and captions sit in two lists that must stay
 * in step. An empty queue in TICKER_NEXT hides the ticker until AddMessage shows it again.
 * Movement depends on elapsed time, so the frame length a test sets decides how many frames a
 * state lasts.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/commctrl/CTelegramText.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CStatic.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/FontFixture.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// Glyph cells of 6 x 12 (single byte) and 12 x 12 (GBK) in the ticker's sizes.
std::vector<respack::GlyphSet> tickerFonts() {
    // Both styles are needed: the caption is drawn in size 10, style 4, and would find no glyphs
    // with the style 1 sets alone.
    return {makeAsciiSet(6, 12, 10, 1), makeGbkSet(12, 12, 10, 1), makeAsciiSet(6, 12, 10, 4),
            makeGbkSet(12, 12, 10, 4)};
}

class CTelegramTextGlTest : public CommCtrlGlTest {
protected:
    void SetUp() override {
        CommCtrlGlTest::SetUp();
        fonts = std::make_unique<ScopedFonts>(tickerFonts());
    }
    void TearDown() override {
        // The base goes down first, so whatever it tears down still has its fonts.
        CommCtrlGlTest::TearDown();
        fonts.reset();
    }
    // The ticker as the main screen has it: 300 x 32, here with its top-left at
    // (100, 50) of the screen's layout, so screen y 238..270.
    CTelegramText* ticker() {
        auto* t = new CTelegramText();
        place(t, 300, 32, 100, 50);
        return t;
    }
    // Positions are relative to the strip, the text's parent, and y grows downwards: 30 is just
    // below the strip and a negative x is past its left edge.
    static int textX(CTelegramText* t) { return t->getTextView()->getLayoutParams()->m_x; }
    static int textY(CTelegramText* t) { return t->getTextView()->getLayoutParams()->m_y; }
    // Frames until the ticker leaves state, at most limit; the frames run.
    int framesWhile(CTelegramText* t, int state, int limit = 400) {
        // Returns 0 without running a frame if the ticker is already in another state. A result
        // equal to limit can mean that the state did not end, so callers check the state or the
        // count afterwards.
        int n = 0;
        while (t->getState() == state && n < limit) {
            frame();
            ++n;
        }
        return n;
    }

    std::unique_ptr<ScopedFonts> fonts;
};

TEST_F(CTelegramTextGlTest, TickerIsBuiltFromBackgroundStripAndCaption) {
    struct Case {
        int align;
        int captionLeft;
    };
    // The caption is 90 wide in a ticker spanning 100 to 400: alignment 1 puts it at the left
    // edge, 2 at 400 - 90 = 310, and 4 in the centre at 100 + (300 - 90) / 2 = 205.
    for (const Case& c : {Case{1, 100}, Case{2, 310}, Case{4, 205}}) {
        SCOPED_TRACE("caption alignment " + std::to_string(c.align));
        auto* t = new CTelegramText();
        t->setCaptionAlign(c.align);
        t->AddMessage("cap", "abcd");
        place(t, 300, 32, 100, 50);
        frame();
        EXPECT_EQ(kPicTickerBack, textureOf(t));
        EXPECT_FLOAT_EQ(1.0f, t->getAlpha());
        EXPECT_FLOAT_EQ(0.0f, t->getStrip()->getAlpha());
        // 260 wide from x 90, cut at the ticker's right edge.
        EXPECT_EQ(Rect(190, 400, 240, 270), t->getStrip()->getAbsoluteRect());
        EXPECT_EQ(Rect(c.captionLeft, c.captionLeft + 90, 244, 264), t->getCaptionLabel()->getAbsoluteRect());
        EXPECT_EQ(t->getStrip(), t->getTextView()->getParent());
        EXPECT_EQ(10, t->getCaptionLabel()->getFontSize());
        EXPECT_EQ(4, t->getCaptionLabel()->getFontStyle());
        EXPECT_EQ("cap", t->getCaptionLabel()->getCaption());
        EXPECT_TRUE(pixelIs(150, 240, colour(kPicTickerBack))) << "the background under the strip";
        delete t;
    }
}

TEST_F(CTelegramTextGlTest, EmptyTickerHidesItselfAndAMessageShowsItAgain) {
    CTelegramText* t = ticker();
    frame();
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(CTelegramText::TICKER_NEXT, t->getState());
    // The ticker becomes visible at once, but the text is taken from the queue only in the next
    // frame.
    t->AddMessage("cap", "abcd");
    EXPECT_TRUE(t->isVisible());
    frame();
    EXPECT_EQ(CTelegramText::TICKER_RISING, t->getState());
    EXPECT_EQ("abcd", t->getTextView()->getText());
}

TEST_F(CTelegramTextGlTest, AMessageRisesRestsAndScrollsAway) {
    driver.setFrameMs(50.0f);
    CTelegramText* t = ticker();
    t->AddMessage("cap", "abcd"); // 24 pixels wide
    frame();
    ASSERT_EQ(CTelegramText::TICKER_RISING, t->getState());
    EXPECT_EQ(0, textX(t));
    EXPECT_EQ(30, textY(t)) << "starts just below the strip";
    const int fontHeight = t->getTextView()->getFontHeight();
    ASSERT_EQ(12, fontHeight);
    EXPECT_TRUE(pixelIs(193, 250, colour(kPicTickerBack))) << "below the strip nothing shows";

    // Rising at 0.02 pixels per ms: 1 pixel per 50 ms frame (a truncation may lag one).
    for (int k = 1; k <= 10; ++k) {
        frame();
        EXPECT_NEAR(30 - k, textY(t), 1) << "frame " << k;
    }
    // The 10 frames already run count too: 21 pixels at 1 per frame, one frame to settle, and up
    // to two more for truncation.
    const int riseFrames = 10 + framesWhile(t, CTelegramText::TICKER_RISING);
    // Down to (30 - 12) / 2 = 9: 21 pixels, then one step to settle.
    EXPECT_GE(riseFrames, 22);
    EXPECT_LE(riseFrames, 24);
    EXPECT_EQ(9, textY(t));
    EXPECT_EQ(CTelegramText::TICKER_RESTING, t->getState());
    frame();
    // The text rests in the middle of the strip: its glyph cells are drawn black
    // from strip top - 9 (screen 261) down 12 rows.
    EXPECT_TRUE(pixelIs(193, 255, Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(193, 266, colour(kPicTickerBack)));
    EXPECT_TRUE(pixelIs(220, 255, colour(kPicTickerBack))) << "24 pixels of text from x 190";

    // The 1 is the frame drawn for the pixel checks above, which already used up 50 ms of the
    // rest. The rest therefore lasts 24 to 26 frames.
    const int restFrames = 1 + framesWhile(t, CTelegramText::TICKER_RESTING);
    EXPECT_GE(restFrames * 50, 1200);
    EXPECT_LE(restFrames * 50, 1300);
    ASSERT_EQ(CTelegramText::TICKER_SCROLLING, t->getState());

    // Scrolling left at 0.06 pixels per ms: 3 per frame.
    for (int k = 1; k <= 4; ++k) {
        frame();
        EXPECT_NEAR(-3 * k, textX(t), 1) << "frame " << k;
        EXPECT_EQ(9, textY(t));
    }
    // After four frames the text is at -12, so it covers screen x 178 to 202. The strip starts at
    // 190, which leaves 193 black and 188 showing the background.
    EXPECT_TRUE(pixelIs(193, 255, Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(188, 255, colour(kPicTickerBack))) << "the strip cuts the text at its left edge";
    // 24 pixels at 3 per frame take 8 frames, and one more ends the state.
    const int scrollFrames = 4 + framesWhile(t, CTelegramText::TICKER_SCROLLING);
    EXPECT_GE(scrollFrames, 9);
    EXPECT_LE(scrollFrames, 10);
    EXPECT_EQ(CTelegramText::TICKER_NEXT, t->getState());
    EXPECT_TRUE(t->getTexts().empty()) << "the shown message leaves the queue when it has scrolled away";
    EXPECT_TRUE(t->getCaptions().empty());
    frame();
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ("", t->getTextView()->getText());
    EXPECT_EQ("", t->getCaptionLabel()->getCaption());
}

TEST_F(CTelegramTextGlTest, ThirtyOneMessagesKeepTheNewestThirty) {
    CTelegramText* t = ticker();
    // No frame runs between the calls, so nothing is on the strip yet and the head itself, m0, is
    // the one that makes room.
    for (int i = 0; i <= 30; ++i)
        t->AddMessage("c" + std::to_string(i), "m" + std::to_string(i));
    ASSERT_EQ(30u, t->getTexts().size());
    ASSERT_EQ(30u, t->getCaptions().size());
    EXPECT_EQ("m1", t->getTexts().front());
    EXPECT_EQ("c1", t->getCaptions().front());
    EXPECT_EQ("m30", t->getTexts().back());
    frame();
    EXPECT_EQ("m1", t->getTextView()->getText());
    EXPECT_EQ("c1", t->getCaptionLabel()->getCaption());
}

// The message on the strip stays first in the queue until it has scrolled away;
// the oldest waiting message makes room, and every message kept is shown once.
TEST_F(CTelegramTextGlTest, FullQueueWhileAMessageIsShownDropsTheOldestWaiting) {
    driver.setFrameMs(200.0f);
    CTelegramText* t = ticker();
    for (int i = 0; i < 30; ++i)
        t->AddMessage("c" + std::to_string(i), "m" + std::to_string(i));
    frame();
    ASSERT_EQ("m0", t->getTextView()->getText());
    // If the head were dropped here, the end of m0's scroll would remove m1 from the queue before
    // it was shown.
    t->AddMessage("c30", "m30");
    ASSERT_EQ(30u, t->getTexts().size());
    EXPECT_EQ("m0", t->getTexts().front()) << "the queue's head is the message on the strip";
    EXPECT_EQ("m2", t->getTexts()[1]) << "m1, the oldest waiting, made room";
    EXPECT_EQ("c2", t->getCaptions()[1]);
    EXPECT_EQ("m30", t->getTexts().back());

    // m0 was taken before the loop starts, so the loop cannot see its change of state and it is
    // entered by hand.
    std::vector<std::string> shown{"m0"};
    for (int n = 0; n < 2000 && t->isVisible(); ++n) {
        const int before = t->getState();
        frame();
        // This change of state happens in the frame that takes a message, so each one is recorded
        // once.
        if (before == CTelegramText::TICKER_NEXT && t->getState() == CTelegramText::TICKER_RISING)
            shown.push_back(t->getTextView()->getText());
    }
    std::vector<std::string> expected{"m0"};
    for (int i = 2; i <= 30; ++i)
        expected.push_back("m" + std::to_string(i));
    EXPECT_EQ(expected, shown);
    EXPECT_FALSE(t->isVisible());
}

TEST_F(CTelegramTextGlTest, BlankingDuringTheScrollEndsItAndHidesTheTicker) {
    driver.setFrameMs(200.0f);
    CTelegramText* t = ticker();
    // Eight characters are 48 pixels, and a 200 ms frame scrolls 12. The text is therefore still
    // on the strip after the one scrolling frame below, and the blanking lands in mid-scroll.
    t->AddMessage("cap", "abcdefgh");
    t->AddMessage("cap2", "next");
    framesWhile(t, CTelegramText::TICKER_NEXT);
    framesWhile(t, CTelegramText::TICKER_RISING);
    framesWhile(t, CTelegramText::TICKER_RESTING);
    frame();
    ASSERT_EQ(CTelegramText::TICKER_SCROLLING, t->getState());
    t->clearTelegramText();
    EXPECT_EQ("", t->getTextView()->getText());
    EXPECT_EQ("", t->getCaptionLabel()->getCaption());
    // The waiting second message is dropped as well, not just the one on the strip.
    EXPECT_TRUE(t->getTexts().empty());
    EXPECT_EQ(CTelegramText::TICKER_SCROLLING, t->getState()) << "the state plays out";
    frame();
    EXPECT_EQ(CTelegramText::TICKER_NEXT, t->getState()) << "nothing left to scroll";
    frame();
    EXPECT_FALSE(t->isVisible());
}

TEST_F(CTelegramTextGlTest, MessageAddedAfterABlankingIsShown) {
    driver.setFrameMs(200.0f);
    CTelegramText* t = ticker();
    t->AddMessage("cap", "abcdefgh");
    framesWhile(t, CTelegramText::TICKER_NEXT);
    framesWhile(t, CTelegramText::TICKER_RISING);
    framesWhile(t, CTelegramText::TICKER_RESTING);
    ASSERT_EQ(CTelegramText::TICKER_SCROLLING, t->getState());
    t->clearTelegramText();
    // Added while the state is still scrolling. The end of a scroll normally removes the queue's
    // head, which is now this new message, so a blanked scroll must end without removing anything.
    t->AddMessage("fresh", "news");
    frame(); // the blanked scroll ends
    frame();
    EXPECT_EQ(CTelegramText::TICKER_RISING, t->getState());
    EXPECT_EQ("news", t->getTextView()->getText()) << "the scroll of the blanked message takes nothing with it";
    EXPECT_EQ("fresh", t->getCaptionLabel()->getCaption());
    ASSERT_EQ(1u, t->getTexts().size());
}

TEST_F(CTelegramTextGlTest, CopyKeepsItsOwnParts) {
    CTelegramText* t = ticker();
    t->AddMessage("cap", "abcd");
    frame();
    std::unique_ptr<CNode> copy(t->Copy());
    auto* c = dynamic_cast<CTelegramText*>(copy.get());
    ASSERT_NE(nullptr, c);
    // A strip shared with the original would have t as its parent. The same goes for the caption,
    // and the text must hang from the copy's own strip.
    EXPECT_EQ(c, c->getStrip()->getParent());
    EXPECT_EQ(c, c->getCaptionLabel()->getParent());
    EXPECT_EQ(c->getStrip(), c->getTextView()->getParent());
    EXPECT_EQ(std::vector<std::string>{"abcd"}, c->getTexts());
}

// There is nothing to compare here: the test passes if the calls and the delete get through
// without a parent or a frame.
TEST_F(CTelegramTextGlTest, TickerNeverAddedFreesItsParts) {
    auto* t = new CTelegramText();
    t->AddMessage("cap", "text");
    t->clearTelegramText();
    delete t; // the strip and the caption were never attached
}

} // namespace
} // namespace tillora::test
