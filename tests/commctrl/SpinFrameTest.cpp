/*
 * Checks a spinner's layout, its steps and the timing of its held buttons without looking at
 * pixels. Taps and direct calls both end in the spinner's delegate, which records the steps in a
 * SpinCounts, and the tests compare those counts after each action. The spinner owns the delegate,
 * and the delegate reports its own deletion into the same counts, so a SpinCounts has to be
 * declared before its spinner and outlive it.
 */
#include <string>

#include <gtest/gtest.h>

#include "FzClient/commctrl/SpinFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/Recorders.h"

using namespace GEngine;

namespace tillora::test {
namespace {

class SpinFrameTest : public CommCtrlTest {
protected:
    // A spinner at (100, 100) of the content layer, size w x h (-1: the default).
    SpinFrame* makeSpinner(e_spin_type type, int w = -1, int h = -1, SpinCounts* counts = nullptr) {
        auto* s = new SpinFrame(type);
        if (counts)
            s->setEventDelegate(new CountingSpinDelegate(counts));
        place(s, w, h, 100, 100);
        // The frame lays the spinner out; the rectangles and the tap positions are taken from that
        // layout.
        driver.frame();
        return s;
    }
};

TEST_F(SpinFrameTest, ButtonsAndLabelArePlacedByType) {
    // Screen y of the spinner's top: 320 - 100 = 220.
    SpinFrame* pager = makeSpinner(SPIN_TYPE_PAGER);
    // Rect takes left, right, bottom, top, with y growing upwards: this one spans x 100..196 and y
    // 188..220.
    EXPECT_EQ(Rect(100, 196, 188, 220), pager->getAbsoluteRect()) << "96 x 32 by default";
    EXPECT_EQ(Rect(164, 196, 188, 220), pager->getPlusButton()->getAbsoluteRect()) << "plus at the right";
    EXPECT_EQ(Rect(100, 132, 188, 220), pager->getMinusButton()->getAbsoluteRect()) << "minus at the left";
    EXPECT_EQ(Rect(132, 164, 188, 220), pager->getLabel()->getAbsoluteRect());
    // The touch area is larger than the 32-pixel button that is drawn.
    EXPECT_EQ(48, pager->getPlusButton()->getMinTouchWidth());
    EXPECT_EQ(48, pager->getMinusButton()->getMinTouchHeight());
    EXPECT_FALSE(pager->getLabel()->isTouchable());
    EXPECT_EQ("1", pager->getSpinText()) << "a new spinner shows 1";
    delete pager;

    SpinFrame* vertical = makeSpinner(SPIN_TYPE_VERTICAL);
    EXPECT_EQ(Rect(100, 132, 124, 220), vertical->getAbsoluteRect()) << "32 x 96 by default";
    EXPECT_EQ(Rect(100, 132, 188, 220), vertical->getPlusButton()->getAbsoluteRect()) << "plus at the top";
    EXPECT_EQ(Rect(100, 132, 156, 188), vertical->getLabel()->getAbsoluteRect());
    EXPECT_EQ(Rect(100, 132, 124, 156), vertical->getMinusButton()->getAbsoluteRect()) << "minus at the bottom";
    delete vertical;

    // A given size is split in three as well: 120 / 3 = 40 pixels for each part, at the full
    // height of 40.
    SpinFrame* count = makeSpinner(SPIN_TYPE_COUNT, 120, 40);
    EXPECT_EQ(Rect(180, 220, 180, 220), count->getPlusButton()->getAbsoluteRect());
    EXPECT_EQ(Rect(140, 180, 180, 220), count->getLabel()->getAbsoluteRect());
    EXPECT_EQ(Rect(100, 140, 180, 220), count->getMinusButton()->getAbsoluteRect());
    delete count;
}

TEST_F(SpinFrameTest, TapsStepTheDelegate) {
    SpinCounts counts;
    SpinFrame* s = makeSpinner(SPIN_TYPE_COUNT, -1, -1, &counts);
    driver.tapView(s->getPlusButton());
    driver.tapView(s->getPlusButton());
    driver.tapView(s->getMinusButton());
    EXPECT_EQ(2, counts.incr);
    EXPECT_EQ(1, counts.decr);
    // The text follows the delegate's steps: two up and one down leave 1.
    EXPECT_EQ("1", s->getSpinText());
    for (SpinFrame* sender : counts.senders)
        EXPECT_EQ(s, sender);

    // A swipe that starts on a button is not a click.
    driver.swipeView(s->getPlusButton(), 150);
    EXPECT_EQ(2, counts.incr);
    delete s;
    EXPECT_EQ(1, counts.deleted) << "the spinner owns its delegate";
}

TEST_F(SpinFrameTest, HiddenSpinnerIgnoresSteps) {
    SpinCounts counts;
    SpinFrame* s = makeSpinner(SPIN_TYPE_PAGER, -1, -1, &counts);
    // Called directly, since a tap could not show whether the spinner itself or the touch handling
    // refuses the step.
    s->doIncre();
    s->doDecre();
    EXPECT_EQ(1, counts.incr);
    EXPECT_EQ(1, counts.decr);
    s->setVisible(false);
    // While hidden, the spinner drops a step before it reaches the delegate, so the counts stay at
    // 1.
    s->doIncre();
    s->doDecre();
    EXPECT_EQ(1, counts.incr);
    EXPECT_EQ(1, counts.decr);
    delete s;
}

TEST_F(SpinFrameTest, DelegateGivenAfterTheSpinnerWasAddedIsUsed) {
    SpinFrame* s = makeSpinner(SPIN_TYPE_PAGER);
    driver.tapView(s->getPlusButton()); // no delegate yet: nothing happens

    SpinCounts first, second;
    s->setEventDelegate(new CountingSpinDelegate(&first));
    driver.tapView(s->getPlusButton());
    EXPECT_EQ(1, first.incr);

    s->setEventDelegate(new CountingSpinDelegate(&second));
    // The old delegate goes at the moment of replacement, not when the spinner is deleted, so
    // nobody may keep using it after this call.
    EXPECT_EQ(1, first.deleted) << "a replaced delegate is deleted";
    driver.tapView(s->getMinusButton());
    EXPECT_EQ(0, first.decr);
    EXPECT_EQ(1, second.decr);
    delete s;
    EXPECT_EQ(1, second.deleted);
}

TEST_F(SpinFrameTest, PressListenerRepeatsOnlyWhenAllowed) {
    // The timing itself, frame by frame at a fixed dt.
    SpinCounts counts;
    SpinFrame* s = makeSpinner(SPIN_TYPE_COUNT, -1, -1, &counts);
    // The listener is driven by hand here, which gives exact control over the time of each call.
    auto* press = dynamic_cast<SpinBtnPressListener*>(s->getPlusButton()->getPressListener());
    ASSERT_NE(nullptr, press);

    // 100 calls of 10 ms make 1000 ms, enough for a repeat at 810 ms if long press were allowed.
    for (int i = 0; i < 100; ++i)
        press->OnPress(10.0f, true);
    EXPECT_EQ(0, counts.incr) << "long press not allowed";

    s->allowLongPress(true);
    // A call with false stands for a released button and clears the held time, so the steps below
    // count from zero.
    press->OnPress(0.0f, false);
    struct Step {
        float heldUntil;
        int fired;
    };
    // Nothing until 600 ms have passed; the frame that passes them only arms the
    // repeat; then one step each time another 200 ms are over.
    const Step steps[] = {{600, 0}, {610, 0}, {800, 0}, {810, 1}, {1000, 1}, {1010, 2}, {1410, 4}};
    float held = 0;
    // held runs on from step to step. The repeats come at 810, 1010, 1210 and 1410 ms, which is
    // why the last step expects 4.
    for (const Step& st : steps) {
        // Multiples of 10 are exact in a float, so the loop ends on exactly the frame named in the
        // step.
        while (held < st.heldUntil) {
            press->OnPress(10.0f, true);
            held += 10.0f;
        }
        EXPECT_EQ(st.fired, counts.incr) << "held " << st.heldUntil << " ms";
    }
    press->OnPress(16.0f, false);
    EXPECT_FALSE(press->isRepeating());
    EXPECT_EQ(0.0f, press->getHeldMs());
    // A frame longer than two intervals fires twice.
    for (int i = 0; i < 61; ++i)
        press->OnPress(10.0f, true);
    const int before = counts.incr;
    // The 61 calls before this one armed the repeat at 610 ms. 450 ms then hold two whole
    // intervals of 200 ms, and the 50 ms left over fire nothing.
    press->OnPress(450.0f, true);
    EXPECT_EQ(before + 2, counts.incr);
    delete s;
}

} // namespace
} // namespace tillora::test
