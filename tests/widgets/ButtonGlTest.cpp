/*
 * Puts a CButton on the GL test screen, drives it with finger events and drawn frames, and judges
 * its look by two probe pixels, one in each half. Two probes are needed because the half picture
 * covers just the left side: left magenta with right red means an overlay on the normal picture,
 * while equal colours mean one full picture. Events take effect with the next drawn frame, so a
 * look is checked after a draw. The tests go through pressed, latched, gray, selected, blinking
 * and hidden looks, then the press listener and copying.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FzCore/ui/CBtnPressListener.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/video/ITexture.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

const Rgba kBlack{0, 0, 0, 255};

// A 60 x 40 button at screen x 20..80, y 260..300 with a red normal picture.
class ButtonGlTest : public WidgetGlTest {
protected:
    void SetUp() override {
        WidgetGlTest::SetUp();
        // The last two numbers are offsets from the left and the top, while probes count y
        // upwards: on the 320 high screen the top edge is 320 - 20 = 300 and the bottom edge 300 -
        // 40 = 260.
        button = place(new CButton(), 60, 40, 20, 20);
        button->setTextureId(kRed, "");
    }
    // Left and right probes of the button.
    ::testing::AssertionResult looks(Rgba left, Rgba right) {
        ::testing::AssertionResult l = pixelIs(30, 280, left);
        // The left probe's failure is returned first, so its own message reaches the test.
        if (!l)
            return l;
        return pixelIs(70, 280, right);
    }
    // A finger on the button (laid out by a first frame when needed).
    void press() {
        // A touch needs the button's screen rectangle, which exists after a first frame. A test
        // that counts frames must draw once before press(), or this extra frame joins its count.
        if (!button->isVertexValid() || button->getAbsoluteRect().x2 == 0)
            draw();
        events().down(50, 280);
        draw();
    }
    void release() {
        events().up(50, 280);
        draw(); // the up, and the click it makes
        draw();
    }
    // One driver serves all tests of this fixture and outlives each of them, so pair every press()
    // with a release(); a finger left down would carry over into the next test.
    static UiDriver& events() {
        static UiDriver d;
        return d;
    }

    CButton* button = nullptr;
    // Member initialisers run before SetUp(), so colour() must not depend on anything that SetUp()
    // prepares.
    const Rgba red = colour(kRed);
    const Rgba green = colour(kGreen);
    const Rgba magenta = colour(kLeftHalf);
};

TEST_F(ButtonGlTest, PressedPictureReplacesTheNormalOneOnlyWhileHeldDown) {
    button->setMouseDownTexture(kGreen, false, "");
    draw();
    EXPECT_TRUE(looks(red, red));
    press();
    EXPECT_EQ(VIEW_STATE_PRESSED, button->getState());
    EXPECT_TRUE(looks(green, green));
    release();
    // After the click the button is in the state it had before the press (active):
    // it shows its normal picture again, not the pressed one.
    EXPECT_NE(VIEW_STATE_PRESSED, button->getState());
    EXPECT_TRUE(looks(red, red));
}

TEST_F(ButtonGlTest, PressedOverlayIsDrawnOverTheNormalLook) {
    button->setMouseDownTexture(kLeftHalf, true, "");
    press();
    // With the overlay flag set the base picture stays red even while pressed; the half picture is
    // drawn on top and its clear right half lets the red through.
    EXPECT_EQ(texture(kRed), button->getDrawTexture());
    EXPECT_TRUE(looks(magenta, red));
    release();
    EXPECT_TRUE(looks(red, red));
}

// The first click latches the button, so it stays green with no finger on it; the second click
// unlatches it.
TEST_F(ButtonGlTest, HoldButtonKeepsItsPressedPictureWhileLatched) {
    button->setHold(true);
    button->setMouseDownTexture(kGreen, false, "");
    press();
    release();
    EXPECT_TRUE(button->isHeld());
    EXPECT_TRUE(looks(green, green));
    press();
    release();
    EXPECT_FALSE(button->isHeld());
    EXPECT_TRUE(looks(red, red));
}

TEST_F(ButtonGlTest, GrayAndSelectedLooks) {
    button->setGrayTexture(kGreyPic);
    button->setGray(true);
    draw();
    EXPECT_TRUE(looks(colour(kGreyPic), colour(kGreyPic)));
    // Gray is switched off and checked first, so that the selected overlay below is seen over the
    // plain red picture.
    button->setGray(false);
    draw();
    EXPECT_TRUE(looks(red, red));

    button->setSeletedTexture(kLeftHalf);
    button->setSelected(true);
    draw();
    EXPECT_TRUE(looks(magenta, red));
    // Pressed: no selected overlay.
    press();
    EXPECT_TRUE(looks(red, red));
    release();
    button->setSelected(false);
    draw();
    EXPECT_TRUE(looks(red, red));
}

TEST_F(ButtonGlTest, BlinkAlternatesWithTheNormalLookEachPeriod) {
    button->setSimpleAnimateTexture(kBlue, 750.0f, CButton::BLINK_ALTERNATE, "");
    draw(100);
    EXPECT_TRUE(looks(red, red)); // not enabled yet
    button->enableSimpleAnimate(true);
    // 100-ms frames: the clock passes 750 on the 8th frame, which starts phase 1.
    const Rgba blue = colour(kBlue);
    // Even phases show red and odd ones blue. Eight frames make 800, the first sum above 750, and
    // sixteen make 1600, the first above 1500. The frame drawn before enabling must not count:
    // with its 100 the change would already come on frame 7.
    for (int frame = 1; frame <= 16; ++frame) {
        SCOPED_TRACE(frame);
        draw(100);
        const bool odd = frame >= 8 && frame < 16;
        EXPECT_EQ(odd ? 1 : (frame < 8 ? 0 : 2), button->getBlinkPhase());
        EXPECT_TRUE(looks(odd ? blue : red, odd ? blue : red));
    }
    for (int i = 0; i < 8; ++i)
        draw(100);
    ASSERT_EQ(3, button->getBlinkPhase());
    EXPECT_TRUE(looks(blue, blue));
    button->enableSimpleAnimate(false);
    // Switching the blink off in the blue phase gives the normal picture back at once, before
    // another frame is drawn.
    EXPECT_EQ(texture(kRed), button->getDrawTexture());
    draw(100);
    EXPECT_TRUE(looks(red, red));
}

TEST_F(ButtonGlTest, OverlayBlinkFlashesOverTheNormalLook) {
    button->setSimpleAnimateTexture(kLeftHalf, 200.0f, CButton::BLINK_OVERLAY, "");
    button->enableSimpleAnimate(true);
    draw(100);
    draw(100);
    // Two frames make exactly 200, which is still phase 0: the clock has to pass the period, not
    // just reach it.
    EXPECT_TRUE(looks(red, red));
    draw(100); // 300 > 200: phase 1
    EXPECT_TRUE(looks(magenta, red));
    EXPECT_EQ(texture(kRed), button->getDrawTexture());
}

TEST_F(ButtonGlTest, InvisibleOrClearButtonDrawsNothing) {
    button->setAlpha(0.0f);
    draw();
    EXPECT_TRUE(looks(kBlack, kBlack));
    // Alpha goes back to 1 so that the second black result can come from visibility alone.
    button->setAlpha(1.0f);
    button->setVisible(false);
    draw();
    EXPECT_TRUE(looks(kBlack, kBlack));
}

TEST_F(ButtonGlTest, PressListenerIsToldEveryFrameWhetherTheButtonIsDown) {
    struct Presses : CBtnPressListener {
        explicit Presses(std::vector<bool>* seen) : seen(seen) {}
        void OnPress(float dt, bool pressed) override {
            EXPECT_EQ(16.0f, dt);
            seen->push_back(pressed);
        }
        std::vector<bool>* seen;
    };
    std::vector<bool> seen;
    button->setPressListener(new Presses(&seen));
    draw();
    press();
    draw();
    release();
    // One entry per frame: the first draw, the press, the frame held down, then the two frames of
    // release(). The up already counts as not pressed in its own frame.
    EXPECT_EQ((std::vector<bool>{false, true, true, false, false}), seen);
}

TEST_F(ButtonGlTest, CopyFetchesItsPicturesAgainById) {
    button->setMouseDownTexture(kLeftHalf, true, "");
    button->setSimpleAnimateTexture(kBlue, 300.0f, CButton::BLINK_OVERLAY, "");
    button->setFontSize(10);
    CButton* copy = dynamic_cast<CButton*>(button->Copy());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(texture(kRed), copy->getTexture());
    EXPECT_EQ(texture(kLeftHalf), copy->getMouseDownTexture());
    EXPECT_TRUE(copy->isMouseDownOverlay());
    EXPECT_EQ(texture(kBlue), copy->getSimpleAnimateTexture());
    EXPECT_EQ(300.0f, copy->getBlinkPeriod());
    EXPECT_EQ(CButton::BLINK_OVERLAY, copy->getBlinkMode());
    EXPECT_EQ(10, copy->getFontSize());
    // A copy starts with no saved state, shown by -1.
    EXPECT_EQ(-1, copy->getSavedState());
    // The copy draws like the original.
    place(copy, 60, 40, 200, 20);
    draw();
    EXPECT_TRUE(pixelIs(230, 280, red));
}

} // namespace
