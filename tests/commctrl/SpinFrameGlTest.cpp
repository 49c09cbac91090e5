/*
 * Drives a spinner through real frames to check what its buttons do when held and what it draws.
 * The helpers build a spinner whose delegate adds to a SpinCounts, then press a button, step the
 * clock and release it. Each count therefore mixes two sources, the repeats during the hold and
 * the click on release, and the tests tell them apart by the time at which the count changes.
 */
#include <string>

#include <gtest/gtest.h>

#include "FzClient/commctrl/SpinFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/video/ITexture.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/Recorders.h"

using namespace GEngine;

namespace tillora::test {
namespace {

class SpinFrameGlTest : public CommCtrlGlTest {
protected:
    // The delegate writes into counts for as long as the spinner lives, so counts must outlive the
    // spinner. The caller deletes the spinner.
    SpinFrame* makeSpinner(e_spin_type type, SpinCounts* counts, bool longPress) {
        auto* s = new SpinFrame(type);
        s->setEventDelegate(new CountingSpinDelegate(counts));
        s->allowLongPress(longPress);
        place(s, -1, -1, 100, 100);
        frame();
        return s;
    }
    // Holds the button down for ms of 10-ms frames, then lifts the finger on it.
    void hold(CButton* button, float ms, SpinCounts* counts, std::string* timeline = nullptr) {
        const CPoint2di p = driver.centreOf(button);
        driver.down(p.x, p.y);
        // Read after the touch-down, so the timeline lists only changes that come during the held
        // frames.
        int last = counts->incr + counts->decr;
        // t advances by 10 on its own and is not read from the driver: a caller must set the frame
        // time to 10 ms first, or the timeline shows wrong times.
        for (float t = 10; t <= ms; t += 10) {
            frame();
            const int now = counts->incr + counts->decr;
            if (timeline && now != last)
                *timeline += std::to_string(static_cast<int>(t)) + " ";
            last = now;
        }
        // The release click falls after the loop, so it is counted but gets no entry in the
        // timeline.
        driver.up(p.x, p.y);
        frame();
    }
};

TEST_F(SpinFrameGlTest, HeldButtonRepeatsAfterTheDelay) {
    SpinCounts counts;
    driver.setFrameMs(10.0f);
    SpinFrame* s = makeSpinner(SPIN_TYPE_PAGER, &counts, true);
    std::string timeline;
    hold(s->getPlusButton(), 1050, &counts, &timeline);
    // Two repeats while held (at about 800 and 1000 ms), one click on release.
    EXPECT_EQ("810 1010 ", timeline);
    EXPECT_EQ(3, counts.incr);
    EXPECT_EQ(0, counts.decr);
    EXPECT_EQ("3", s->getSpinText());

    // The minus button repeats its own step.
    hold(s->getMinusButton(), 850, &counts);
    // 850 ms is long enough for one repeat at 810 ms, and the release adds the second step.
    EXPECT_EQ(2, counts.decr);
    delete s;
}

TEST_F(SpinFrameGlTest, ShortTapsNeverRepeat) {
    SpinCounts counts;
    driver.setFrameMs(10.0f);
    SpinFrame* s = makeSpinner(SPIN_TYPE_PAGER, &counts, true);
    // 400 + 400 ms held in all, but the held time starts over at each release.
    hold(s->getPlusButton(), 400, &counts);
    hold(s->getPlusButton(), 400, &counts);
    // Neither hold gets past the 600 ms delay, so both counts are release clicks.
    EXPECT_EQ(2, counts.incr);
    delete s;
}

TEST_F(SpinFrameGlTest, WithoutLongPressAHoldIsOneClick) {
    SpinCounts counts;
    driver.setFrameMs(10.0f);
    SpinFrame* s = makeSpinner(SPIN_TYPE_COUNT, &counts, false);
    hold(s->getPlusButton(), 1500, &counts);
    EXPECT_EQ(1, counts.incr);
    delete s;
}

TEST_F(SpinFrameGlTest, PicturesByType) {
    struct Case {
        e_spin_type type;
        int plus;
        int minus;
    };
    const Case cases[] = {
        {SPIN_TYPE_VERTICAL, kPicPlusVertical, kPicMinusVertical},
        {SPIN_TYPE_PAGER, kPicNextPage, kPicPrevPage},
        {SPIN_TYPE_COUNT, kPicPlusOther, kPicMinusOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SpinCounts counts;
        SpinFrame* s = makeSpinner(c.type, &counts, false);
        EXPECT_EQ(c.plus, textureOf(s->getPlusButton()));
        EXPECT_EQ(c.minus, textureOf(s->getMinusButton()));
        // Stops the test before the next line reads an id through a null texture.
        ASSERT_NE(nullptr, s->getPlusButton()->getMouseDownTexture());
        EXPECT_EQ(kPicPressed8161, s->getPlusButton()->getMouseDownTexture()->getId());
        EXPECT_TRUE(s->getPlusButton()->isMouseDownOverlay());
        EXPECT_EQ(kPicSpinLabel, textureOf(s->getLabel()));
        EXPECT_EQ(1.0f, s->getLabel()->getAlpha());
        // Removed before the next type is built, because every spinner is placed at the same spot.
        delete s;
    }
}

TEST_F(SpinFrameGlTest, DrawsMinusLabelAndPlusLeftToRight) {
    SpinCounts counts;
    SpinFrame* s = makeSpinner(SPIN_TYPE_COUNT, &counts, false);
    frame();
    // Spinner 96 x 32 at x 100..196, y 188..220 (screen, y up).
    EXPECT_TRUE(pixelIs(110, 204, colour(kPicMinusOther)));
    // Each part is a third of the width: minus 100..132, label 132..164, plus 164..196. The label
    // is sampled 4 pixels above its lower edge.
    EXPECT_TRUE(pixelIs(140, 192, colour(kPicSpinLabel)));
    EXPECT_TRUE(pixelIs(186, 204, colour(kPicPlusOther)));
    EXPECT_TRUE(pixelIs(90, 204, Rgba{0, 0, 0, 255}));
    delete s;
}

} // namespace
} // namespace tillora::test
