/*
 * Checks blink views and coloured sprites by what they put on the screen, reading pixels back
 * after each frame and comparing the listener calls noted in a log. The number given to draw is
 * the time the frame hands to the views. A blink view draws its current picture first and counts
 * the time afterwards, so a change shows one frame later. Listeners are either deleted by the view
 * after their end call or just forgotten, as deleteAfterEnd says, and several tests turn on that
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CCtrlView.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIAnimationListener.h"
#include "FzCore/video/ITexture.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

const Rgba kBlack{0, 0, 0, 255};

// Notes its calls and its own deletion under its name, so a test can check who was called and
// freed, and in which order. The log belongs to the test and must outlive the listener.
struct LogListener : CUIAnimationListener {
    LogListener(std::vector<std::string>* log, bool deleteAfter, std::string name = "l")
        : log(log), deleteAfter(deleteAfter), name(std::move(name)) {}
    ~LogListener() override { log->push_back(name + ":deleted"); }
    void onAnimationStart() override { log->push_back(name + ":start"); }
    void onAnimationRepeat() override { log->push_back(name + ":repeat"); }
    void onAnimationEnd() override {
        log->push_back(name + ":end");
        // Runs inside the view's end call. The function may replace the listener or delete the
        // view, and this object has to stay alive until it returns.
        if (onEnd)
            onEnd();
    }
    bool deleteAfterEnd() override { return deleteAfter; }
    std::vector<std::string>* log;
    bool deleteAfter;
    std::string name;
    std::function<void()> onEnd;
};

// A 40 x 40 blink view at screen x 10..50, y 270..310 cycling red, green, blue.
class BlinkGlTest : public WidgetGlTest {
protected:
    void SetUp() override {
        WidgetGlTest::SetUp();
        // The place is given from the top left while pixels are read from the bottom: 320 - 10 -
        // 40 = 270 is the lower edge, so (30, 290) is the middle of the view.
        blink = place(new CBlinkView(), 40, 40, 10, 10);
        for (int id : {kRed, kGreen, kBlue})
            blink->addPicture(id, "");
        blink->setIntervalTime(100.0f);
    }
    Rgba seen() { return readPixel(30, 290); }

    CBlinkView* blink = nullptr;
    std::vector<std::string> log;
};

TEST_F(BlinkGlTest, MadeHiddenUntouchableAndModal) {
    CBlinkView fresh;
    EXPECT_FALSE(fresh.isVisible());
    EXPECT_FALSE(fresh.isTouchable());
    EXPECT_TRUE(fresh.isModal());
    EXPECT_EQ(VIEW_KIND_BLINK, fresh.getKind());
    EXPECT_FALSE(blink->isVisible());
    // Time passes for the view, but it was not started, so the background is what shows.
    draw(100);
    EXPECT_TRUE(pixelIs(30, 290, kBlack));
}

TEST_F(BlinkGlTest, TwoRepeatsOfThreePicturesShowSixThenEnd) {
    blink->setRepeatCount(2);
    blink->setAnimationListener(new LogListener(&log, true));
    blink->start();
    EXPECT_TRUE(blink->isVisible());
    // Two rounds of three pictures at 100 ms fill six frames. The view ends within the sixth, so
    // the last two frames are black.
    const Rgba expected[] = {colour(kRed), colour(kGreen), colour(kBlue),
                             colour(kRed), colour(kGreen), colour(kBlue), kBlack, kBlack};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        draw(100);
        EXPECT_TRUE(pixelIs(30, 290, expected[i]));
    }
    // One repeat for two rounds: it is called between rounds and not after the last, where the end
    // call comes instead.
    EXPECT_EQ((std::vector<std::string>{"l:start", "l:repeat", "l:end", "l:deleted"}), log);
    EXPECT_FALSE(blink->isVisible());
    EXPECT_EQ(nullptr, blink->getAnimationListener());
}

TEST_F(BlinkGlTest, PicturesChangeOnlyWhenTheirIntervalIsFull) {
    blink->start();
    // 60 + 30 = 90 ms is short of the 100 ms interval. The next 30 make 120, but that frame was
    // already drawn red, so green first shows in the frame after it.
    draw(60);
    draw(30); // 90 ms on the first picture
    EXPECT_TRUE(pixelIs(30, 290, colour(kRed)));
    draw(30); // 120: drawn red, then moves on
    EXPECT_TRUE(pixelIs(30, 290, colour(kRed)));
    draw(30);
    EXPECT_TRUE(pixelIs(30, 290, colour(kGreen)));
}

TEST_F(BlinkGlTest, ListenerThatStaysWithItsOwnerIsForgottenNotDeleted) {
    // Lives on the stack, so the view must not delete it. The log is checked while it still
    // exists, which is why a deletion entry there would be the view's doing.
    LogListener kept(&log, false);
    blink->setRepeatCount(1);
    blink->setAnimationListener(&kept);
    blink->start();
    for (int i = 0; i < 4; ++i)
        draw(100);
    EXPECT_EQ((std::vector<std::string>{"l:start", "l:end"}), log);
    // The view lets go of the listener in this case too, so it keeps no pointer to an object that
    // ends with the test.
    EXPECT_EQ(nullptr, blink->getAnimationListener());
}

TEST_F(BlinkGlTest, TotalTimeLimitEndsTheAnimation) {
    // The limit is checked against the time after each frame: 100 and 200 ms go on, 300 ends it.
    // That is within the first round, so no repeat is logged.
    blink->setTotalTime(250.0f);
    blink->setAnimationListener(new LogListener(&log, true));
    blink->start();
    draw(100);
    draw(100);
    EXPECT_TRUE(blink->isVisible());
    draw(100); // 300 >= 250: the third picture is the last one drawn
    EXPECT_TRUE(pixelIs(30, 290, colour(kBlue)));
    EXPECT_FALSE(blink->isVisible());
    EXPECT_EQ((std::vector<std::string>{"l:start", "l:end", "l:deleted"}), log);
}

// An end callback that starts the next animation on the same view: the new
// listener stays, the old one goes once it has returned.
TEST_F(BlinkGlTest, EndCallbackMayStartTheNextAnimation) {
    blink->setRepeatCount(1);
    LogListener* first = new LogListener(&log, true, "first");
    // Sets up a whole new animation while the view is still inside the end call of the old one.
    // The view must not clear the new listener or hide itself when the call returns.
    first->onEnd = [this] {
        blink->removeAllPictures();
        blink->addPicture(kYellow, "");
        blink->setRepeatCount(1);
        blink->setAnimationListener(new LogListener(&log, true, "second"));
        blink->start();
    };
    blink->setAnimationListener(first);
    blink->start();
    // Three frames for the three pictures, so the first animation ends in the last of them and its
    // callback starts the second.
    for (int i = 0; i < 3; ++i)
        draw(100);
    // The second one starts before the first listener is deleted: the old one is freed after its
    // callback has returned, and the new one is left alone.
    EXPECT_EQ((std::vector<std::string>{"first:start", "first:end", "second:start", "first:deleted"}), log);
    EXPECT_TRUE(blink->isVisible());
    // One yellow picture with one repeat lasts a single 100 ms frame, which both shows it and ends
    // the animation.
    draw(100);
    EXPECT_TRUE(pixelIs(30, 290, colour(kYellow)));
    EXPECT_EQ("second:deleted", log.back());
    EXPECT_FALSE(blink->isVisible());
}

TEST_F(BlinkGlTest, EndCallbackMayFreeTheView) {
    blink->setRepeatCount(1);
    LogListener* l = new LogListener(&log, true);
    // The fixture's pointer dangles from here on, so the rest of the test looks at the log alone.
    l->onEnd = [this] { delete blink; };
    blink->setAnimationListener(l);
    blink->start();
    // The fourth frame is drawn after the view is gone, so it also shows that the parent no longer
    // holds it.
    for (int i = 0; i < 4; ++i)
        draw(100);
    EXPECT_EQ((std::vector<std::string>{"l:start", "l:end", "l:deleted"}), log);
}

TEST_F(BlinkGlTest, RemovingPicturesStopsTheCycle) {
    blink->start();
    draw(100);
    // Removed in mid-cycle: the index goes back to 0 too, so pictures added later start from the
    // first.
    blink->removeAllPictures();
    EXPECT_EQ(0u, blink->getPictureCount());
    EXPECT_EQ(0, blink->getPictureIndex());
    draw(100);
    EXPECT_TRUE(pixelIs(30, 290, kBlack));
    // A null picture is not taken into the list, so the count stays at 0.
    blink->addPicture(nullptr);
    EXPECT_EQ(0u, blink->getPictureCount());
}

// The manager's services on real blink views: the waiting indicator and the picture
// animation.
TEST_F(BlinkGlTest, WaitingViewAndAnimationSlotsDriveRealBlinkViews) {
    CFrame* waiting = new CFrame();
    waiting->setModal(true);
    waiting->setVisible(false);
    CBlinkView* spinner = new CBlinkView();
    for (int id : {kCyan, kYellow})
        spinner->addPicture(id, "");
    spinner->setSize(64, 64);
    // Both rules centre the spinner in the waiting frame, so it covers the screen's middle at
    // (240, 160), where the pixels are read.
    spinner->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, waiting);
    spinner->getLayoutParams()->addRule(RULE_CENTER_VERTICAL, waiting);
    waiting->addChild(spinner, 0, 0, true);
    ui->addWaitingView(waiting);
    ui->showWaitingView(true);
    // No interval is set on this spinner, so it runs on its default, which one frame of 150 ms is
    // enough to fill.
    draw(150);
    EXPECT_TRUE(pixelIs(240, 160, colour(kCyan)));
    draw(150);
    EXPECT_TRUE(pixelIs(240, 160, colour(kYellow)));
    ui->showWaitingView(false);
    // Hiding the waiting view also hides the spinner inside it, not just the frame around it.
    EXPECT_FALSE(spinner->isVisible());
    draw(150);
    EXPECT_TRUE(pixelIs(240, 160, kBlack));

    ui->addAnimationView(new CBlinkView());
    // The two ids are the ends of a range: red shows in the first frame and blue in the third,
    // with one picture between them. One round of 100 ms pictures is over after three frames, so
    // the fourth is black.
    ui->showAnimation(kRed, kBlue, 100.0f, 50, 50, 1, new LogListener(&log, true), true);
    draw(100);
    EXPECT_TRUE(pixelIs(240, 160, colour(kRed)));
    draw(100);
    draw(100);
    EXPECT_TRUE(pixelIs(240, 160, colour(kBlue)));
    draw(100);
    EXPECT_TRUE(pixelIs(240, 160, kBlack));
    EXPECT_EQ((std::vector<std::string>{"l:start", "l:end", "l:deleted"}), log);
}

// A 200 x 200 frame at screen x 100..300, y 60..260 holding an 80 x 10 sprite
// anchored at its left middle, placed at (100, 100) from the frame's bottom left:
// screen (200, 160).
class SpriteGlTest : public WidgetGlTest {
protected:
    void SetUp() override {
        WidgetGlTest::SetUp();
        holder = place(new CFrame(), 200, 200, 100, 60);
        sprite = new CCtrlView();
        sprite->setSize(80, 10);
        // Zero across and half up puts the turning point in the middle of the left edge, so the
        // bar reaches 80 px to one side of it.
        sprite->setAnchorPoint(0.0f, 0.5f);
        sprite->setPosition(100, 100);
        // Opacity comes first, then red, green and blue, so this is a solid red.
        sprite->setColor(255, 255, 0, 0);
        holder->addCtrl(sprite);
    }
    CFrame* holder = nullptr;
    CCtrlView* sprite = nullptr;
};

TEST_F(SpriteGlTest, RotationTurnsCounterClockwiseAboutTheAnchor) {
    const Rgba red{255, 0, 0, 255};
    // The points lie 40 px from the anchor at (200, 160), halfway along the bar. Since y grows
    // upwards, a quarter turn counter-clockwise leads to (200, 200) and one the other way to (200,
    // 120).
    const struct {
        float degrees;
        int x, y; // a point 40 px out along the bar
    } cases[] = {{0, 240, 160}, {90, 200, 200}, {180, 160, 160}, {-90, 200, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        sprite->setRotation(c.degrees);
        draw();
        EXPECT_TRUE(pixelIs(c.x, c.y, red));
        // The other three directions stay empty.
        for (const auto& o : cases) {
            if (o.degrees != c.degrees) {
                EXPECT_TRUE(pixelIs(o.x, o.y, kBlack));
            }
        }
    }
    // The last case leaves -90 behind, and it is given back as set, not turned into 270.
    EXPECT_EQ(-90.0f, sprite->getRotation());
    // The offsets are the anchor's share of the size, 0 x 80 = 0 and 0.5 x 10 = 5, and turning the
    // sprite does not change them.
    EXPECT_EQ(0.0f, sprite->getAnchorOffsetX());
    EXPECT_EQ(5.0f, sprite->getAnchorOffsetY());
}

TEST_F(SpriteGlTest, TexturedSpriteAndItsUpdateFunction) {
    // Static, so the function below can add to it without a capture. It is set to 0 by hand
    // because a static keeps its value if the test is run again in the same process.
    static float total = 0;
    total = 0;
    sprite->setUpdateFunc([](float dt) { total += dt; });
    sprite->setColor(255, 255, 255, 255); // the texture untinted
    sprite->setTexById(kGreen);
    ITexture* green = sprite->getTexture();
    ASSERT_NE(nullptr, green);
    sprite->setTexById(kGreen); // same id: nothing changes
    EXPECT_EQ(green, sprite->getTexture());
    draw(20);
    draw(20);
    // Two frames of 20 ms add up to 40, so the function got the time of both frames, once each.
    EXPECT_EQ(40.0f, total);
    EXPECT_TRUE(pixelIs(240, 160, colour(kGreen)));
    // Never hit: a touch there finds the frame under it.
    EXPECT_EQ(holder, ui->getRootView()->getViewAt(240, 160));
}

TEST_F(SpriteGlTest, SeeThroughSpriteBlends) {
    // Opacity 128 of 255 with full blue over black gives a blue of about 128; the check allows 4
    // either way for rounding. The pixel's own alpha is put into the expected colour, so it plays
    // no part in the result.
    sprite->setColor(128, 0, 0, 255);
    draw();
    const Rgba seen = readPixel(240, 160);
    EXPECT_TRUE(near(Rgba{0, 0, 128, seen.a}, seen, 4)) << seen;
}

} // namespace
