/*
 * Feeds finger events into the UI event queue and checks what reaches the views, their listeners
 * and the 3D scene input. The driver's down, move and up queue events and frame() delivers them,
 * so calls made before one frame() test how events in the same frame mix. What a logging view or
 * listener hears becomes a line in the shared log, written as name, event and values, which the
 * tests compare as text. Views count y up from the bottom of the 320 px high screen, the scene
 * input counts it down from the top.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FzCore/scene/CBaseUserInput.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/ui/CUIViewEvent.h"
#include "FzCore/ui/CViewGuard.h"
#include "tests/support/UiDriver.h"
#include "tests/support/RecordingViews.h"
#include "tests/support/UiTest.h"

using namespace GEngine;
using tillora::test::EventLog;
using tillora::test::LoggingListener;
using tillora::test::LoggingView;
using tillora::test::LoggingViewListener;
using tillora::test::UiDriver;
using tillora::test::UiTest;

using Lines = std::vector<std::string>;

// Two buttons on the content layer: A at screen (20,250)-(120,300), B at
// (200,250)-(300,300). Everything else is bare 3D scene.
class Dispatch : public UiTest {
protected:
    // Both buttons have their centre at y 275: 20 px down from the top and 50 high on a 320 px
    // screen. The last box argument is the id that tap() takes.
    void SetUp() override {
        UiTest::SetUp();
        a = box<LoggingView>(100, 50, 20, 20, nullptr, 1);
        b = box<LoggingView>(100, 50, 200, 20, nullptr, 2);
        la = new LoggingListener(&log, "A");
        lb = new LoggingListener(&log, "B");
        a->addMouseListener(la);
        b->addMouseListener(lb);
        driver.settle();
    }
    CBaseUserInput* input() { return device()->getSceneManager()->getActivateInput(); }

    EventLog log;
    UiDriver driver;
    LoggingView* a = nullptr;
    LoggingView* b = nullptr;
    // Owned by the views: each listener dies with the view it was added to, so the fixture frees
    // neither.
    LoggingListener* la = nullptr;
    LoggingListener* lb = nullptr;
};

TEST_F(Dispatch, TapIsDownUpClickAndLeavesTheViewActive) {
    ASSERT_TRUE(driver.tap(1));
    // The first two numbers are the finger's point; the third one of a click is 0 for a plain
    // click, 1 for a swipe left and 2 for a swipe right.
    EXPECT_EQ((Lines{"A.down(70,275)", "A.up(70,275)", "A.click(70,275,0)"}), log.lines);
    EXPECT_EQ(VIEW_STATE_ACTIVE, a->getState());
    EXPECT_EQ(a, events->getFocusView());
    EXPECT_EQ(nullptr, events->getPressedView());
    EXPECT_FALSE(input()->isInputPending()); // the 3D scene saw nothing
}

TEST_F(Dispatch, ClickWithinTheSwipeDistanceSwipeBeyondIt) {
    struct Case {
        int downX, upX;
        const char* click;
    };
    // A's far edge is 120; releases beyond it but within 100 px are no click.
    const Case cases[] = {
        {20, 120, "A.click(120,275,0)"}, // +100: click
        {21, 122, "A.click(122,275,2)"}, // +101, released over empty space: swipe right
        {119, 18, "A.click(18,275,1)"},  // -101: swipe left
    };
    for (const Case& c : cases) {
        log.clear();
        driver.down(c.downX, 275);
        driver.frame();
        driver.up(c.upX, 275);
        driver.frame();
        EXPECT_EQ(Lines{c.click}, log.with("A.click")) << c.click;
    }
    // A swipe goes to the view it started on even when released over another one.
    log.clear();
    driver.down(110, 275);
    driver.frame();
    driver.up(250, 275);
    driver.frame();
    // B was never entered, as no move was sent, but it still hears the finger lift over it.
    EXPECT_EQ((Lines{"B.up(250,275)"}), log.with("B."));
    EXPECT_EQ((Lines{"A.click(250,275,2)"}), log.with("A.click"));
}

TEST_F(Dispatch, DragOffCancelsTheClick) {
    driver.down(110, 275);
    driver.frame();
    EXPECT_EQ(VIEW_STATE_PRESSED, a->getState());
    // Puts the finger over A, so that the next move has a view to leave.
    driver.move(115, 275);
    driver.frame();
    driver.move(205, 275);
    driver.frame();
    driver.up(205, 275); // 95 px: no swipe either
    driver.frame();
    EXPECT_TRUE(log.with("A.click").empty());
    EXPECT_TRUE(log.with("B.click").empty());
    EXPECT_EQ((Lines{"A.leave(205,275)"}), log.with("A.leave"));
    EXPECT_EQ((Lines{"B.enter(205,275)", "B.up(205,275)"}), log.with("B."));
    EXPECT_EQ(a->getSavedState(), a->getState()); // resumeState(false)
}

TEST_F(Dispatch, DragFromBareSceneAcrossAButton) {
    const int ys = 275;
    // Between A, which ends at x 120, and B, which starts at 200.
    driver.down(150, ys);
    driver.frame();
    ASSERT_TRUE(input()->isFingerDown());
    EXPECT_EQ(150, input()->getTouchDownPoint().x);
    EXPECT_EQ(320 - ys, input()->getTouchDownPoint().y);
    for (int x : {180, 250, 320}) {
        driver.move(x, ys);
        driver.frame();
        // The 3D input gets every move, over the button or not.
        EXPECT_EQ(x, input()->getCurrentPoint().x);
        EXPECT_EQ(320 - ys, input()->getCurrentPoint().y);
    }
    driver.up(320, ys);
    driver.frame();
    EXPECT_TRUE(input()->isTouchUp(0));
    // B hears the finger pass but no down or up, since the touch both began and ended on the
    // scene.
    EXPECT_EQ((Lines{"B.enter(250,275)", "B.leave(320,275)"}), log.lines);
}

TEST_F(Dispatch, SceneDragReleasedOverAButtonStillEndsInTheScene) {
    driver.down(150, 275);
    driver.frame();
    driver.move(250, 275); // onto B
    driver.frame();
    driver.move(255, 275);
    driver.frame();
    driver.up(255, 275);
    driver.frame();
    // B hears the finger pass and lift, but the touch began on the scene, whose
    // drag must end: otherwise the 3D input keeps a finger down for good.
    EXPECT_EQ((Lines{"B.enter(250,275)", "B.move(255,275)", "B.up(255,275)"}), log.with("B."));
    EXPECT_TRUE(log.with("B.click").empty());
    EXPECT_TRUE(input()->isTouchUp(0));
    EXPECT_FALSE(input()->isFingerDown());
    EXPECT_EQ(255, input()->getTouchUpPoint().x);
    EXPECT_EQ(320 - 275, input()->getTouchUpPoint().y);

    // Also when the UI input went off during the drag (a camera flight).
    input()->resetUserInput();
    // The input was reset first, so the up checked below can only come from this second drag.
    driver.down(150, 275);
    driver.frame();
    driver.move(250, 275);
    driver.frame();
    ui->setUIInputEnabled(false);
    driver.up(250, 275);
    driver.frame();
    ui->setUIInputEnabled(true);
    EXPECT_TRUE(input()->isTouchUp(0));
    EXPECT_FALSE(input()->isFingerDown());
}

TEST_F(Dispatch, UnconsumedTouchesReachTheSceneWithYFlipped) {
    driver.down(400, 20);
    driver.move(410, 25);
    driver.up(405, 30);
    // One frame delivers all three, and the scene input keeps the down, current and up points
    // apart: the up at 405 leaves the current point at the 410 of the move.
    driver.frame();
    EXPECT_TRUE(input()->isTouchUp(0));
    EXPECT_EQ(400, input()->getTouchDownPoint().x);
    EXPECT_EQ(300, input()->getTouchDownPoint().y);
    EXPECT_EQ(410, input()->getCurrentPoint().x);
    EXPECT_EQ(295, input()->getCurrentPoint().y);
    EXPECT_EQ(405, input()->getTouchUpPoint().x);
    EXPECT_EQ(290, input()->getTouchUpPoint().y);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Dispatch, ShellCoordinatesAreFlippedOnImport) {
    driver.shellDown(70, 45); // top-left origin: 45 from the top is UI y 275
    driver.frame();
    driver.shellUp(70, 45);
    driver.frame();
    EXPECT_EQ((Lines{"A.down(70,275)", "A.up(70,275)", "A.click(70,275,0)"}), log.lines);
}

TEST_F(Dispatch, FocusMovesDeactivatingFirst) {
    a->setViewListener(new LoggingViewListener(&log, "A"));
    b->setViewListener(new LoggingViewListener(&log, "B"));
    // Picks the focus changes out of the log: 5 is what a view hears on gaining the focus, 6 on
    // losing it.
    auto activations = [this] {
        Lines out;
        for (const std::string& l : log.lines)
            if (l.find(".active(") != std::string::npos)
                out.push_back(l);
        return out;
    };
    driver.tap(1);
    EXPECT_EQ(Lines{"A.active(5)"}, activations());
    log.clear();
    driver.tap(2);
    EXPECT_EQ((Lines{"A.active(6)", "B.active(5)"}), activations());
    EXPECT_EQ(b, events->getFocusView());
    log.clear();
    driver.tap(2); // the focused view is not activated again
    EXPECT_TRUE(activations().empty());
    // A down on bare scene takes the focus away from every view.
    driver.down(400, 20);
    driver.frame();
    EXPECT_EQ(Lines{"B.active(6)"}, activations());
    EXPECT_EQ(nullptr, events->getFocusView());
}

TEST_F(Dispatch, UpAfterAQueuedMoveKeepsItsOwnPoint) {
    driver.down(70, 275);
    driver.move(80, 276); // the first move only marks the finger as over A
    driver.move(85, 276);
    driver.up(90, 277);
    driver.frame();
    // The click carries the point of the up, not that of the last move before it.
    EXPECT_EQ((Lines{"A.down(70,275)", "A.move(85,276)", "A.up(90,277)", "A.click(90,277,0)"}), log.lines);
}

TEST_F(Dispatch, TwoTapsInOneFrameAreTwoClicks) {
    driver.down(70, 275);
    driver.up(70, 275);
    driver.down(250, 275);
    driver.up(250, 275);
    driver.frame();
    EXPECT_EQ((Lines{"A.click(70,275,0)"}), log.with("A.click"));
    EXPECT_EQ((Lines{"B.click(250,275,0)"}), log.with("B.click"));
    EXPECT_EQ(nullptr, events->getPressedView());
}

TEST_F(Dispatch, DownUpDownInOneFrameLosesNoUp) {
    driver.down(70, 275);
    driver.move(72, 275);
    driver.up(72, 275);
    driver.down(74, 275);
    driver.frame();
    EXPECT_EQ((Lines{"A.click(72,275,0)"}), log.with("A.click"));
    EXPECT_EQ(a, events->getPressedView()); // the second press is on
    // The whole queue was worked off, although a click fell in the middle of it.
    EXPECT_EQ(0u, events->getQueueSize());
    driver.up(74, 275);
    driver.frame();
    EXPECT_EQ((Lines{"A.click(72,275,0)", "A.click(74,275,0)"}), log.with("A.click"));
    EXPECT_EQ(nullptr, events->getPressedView());
}

TEST_F(Dispatch, MovesWithoutAFingerAreNotQueued) {
    driver.move(70, 275);
    EXPECT_EQ(0u, events->getQueueSize());
    // Of the moves that follow, two are dropped after each one kept: 1 and 4 stay, 2, 3, 5 and 6
    // go. The down is queued as well, which makes 3.
    events->setMoveSkip(2);
    driver.down(70, 275);
    for (int i = 0; i < 6; ++i)
        driver.move(71 + i, 275);
    EXPECT_EQ(3u, events->getQueueSize()); // down, move 1, move 4
}

TEST_F(Dispatch, UiInputOffSwallowsTouchesOnViewsOnly) {
    ui->setUIInputEnabled(false);
    driver.tap(1);
    EXPECT_TRUE(log.lines.empty());
    // Swallowed means that the scene does not get the touch as a substitute either.
    EXPECT_FALSE(input()->isInputPending());
    // Dragging from a view onto bare scene does not start a drag there either.
    driver.down(70, 275);
    driver.frame();
    driver.move(400, 20);
    driver.frame();
    driver.up(400, 20);
    driver.frame();
    EXPECT_FALSE(input()->isInputPending());
    // A touch that begins on bare scene still works while the UI is off.
    driver.down(400, 20);
    driver.frame();
    driver.up(400, 20);
    driver.frame();
    EXPECT_TRUE(input()->isTouchUp(0));
    ui->setUIInputEnabled(true);
    driver.tap(1);
    EXPECT_EQ(1u, log.with("A.click").size());
}

TEST_F(Dispatch, SecondFingerWhilePressedGoesToTheScene) {
    driver.down(70, 275);
    driver.frame();
    // A second down, posted past the driver while A holds the first press. It goes to the scene
    // and must not take A's press away.
    events->postEvent(new CUIMouseEvent(1, nullptr, 400, 20));
    driver.frame();
    EXPECT_TRUE(input()->isFingerDown());
    EXPECT_EQ(a, events->getPressedView());
}

TEST_F(Dispatch, TapPostedAsViewEventLandsAsAClick) {
    // The view itself now logs the messages it gets, next to the lines of its listener.
    a->setLog(&log, "A");
    events->postEvent(new CUIViewEvent(UI_EVENT_CLICK, a));
    driver.frame();
    // Delivered as a click at the view's centre, with a real mouse event.
    EXPECT_EQ(Lines{"A.click(70,275,0)"}, log.with("A.click"));
    // The message packs the point into one number, y in the upper 16 bits and x in the lower: 275
    // * 65536 + 70 = 18022470.
    EXPECT_EQ(Lines{"A.msg(3,1," + std::to_string(275 << 16 | 70) + ",0)"}, log.with("A.msg"));
    events->postClick(b);
    driver.frame();
    EXPECT_EQ(Lines{"B.click(250,275,0)"}, log.with("B.click"));
}

TEST_F(Dispatch, EventsForADestroyedViewAreDropped) {
    driver.down(70, 275);
    driver.frame();
    events->postClick(a);
    events->postEvent(new CUIViewEvent(UI_EVENT_CLICK, a));
    EXPECT_EQ(2u, events->getQueueSize());
    log.clear();
    delete a; // pressed, focused and with events queued
    a = nullptr;
    // Deleting the view must take its events out of the queue at once, not at the next frame, or
    // they would point to a dead view.
    EXPECT_EQ(0u, events->getQueueSize());
    EXPECT_EQ(nullptr, events->getPressedView());
    EXPECT_EQ(nullptr, events->getFocusView());
    driver.up(70, 275);
    driver.frame();
    EXPECT_TRUE(log.lines.empty());
    // Nothing took the up, and the scene never had this finger: it hears nothing.
    EXPECT_FALSE(input()->isInputPending());
}

TEST_F(Dispatch, ClickThatDestroysItsOwnView) {
    // The listener dies with its view in its own callback and keeps using itself.
    la->onClick = [this](const CUIMouseEvent& e) {
        EXPECT_EQ(a, e.getView());
        delete a;
        a = nullptr;
        // The running callback is a member of the listener that the delete condemns, so the
        // listener has to stay alive until the callback returns. Its count is 3 here: down, up and
        // click.
        log.add("after delete " + std::to_string(la->calls));
    };
    // Would log the click if it went on up the tree after A is gone.
    content()->addMouseListener(new LoggingListener(&log, "content"));
    driver.tap(1);
    EXPECT_EQ(nullptr, a);
    EXPECT_EQ((Lines{"after delete 3"}), log.with("after"));
    EXPECT_TRUE(log.with("content").empty()); // the click stops with the dead view
    driver.tap(2);
    EXPECT_EQ(1u, log.with("B.click").size());
}

TEST_F(Dispatch, ListenerReplacedInsideItsOwnCallback) {
    la->onClick = [this](const CUIMouseEvent&) {
        // Adding a listener replaces the current one, so A2 gets the second tap and A's count
        // stays at 1.
        a->addMouseListener(new LoggingListener(&log, "A2"));
        log.add("old listener still here " + std::to_string(la->calls));
    };
    driver.tap(1);
    EXPECT_EQ((Lines{"old listener still here 3"}), log.with("old"));
    driver.tap(1);
    EXPECT_EQ(1u, log.with("A2.click").size());
    EXPECT_EQ(1u, log.with("A.click").size());
}

TEST_F(Dispatch, SettingTheSameListenerAgainKeepsIt) {
    // Replacing a listener by itself must neither free it nor register it twice; the layout params
    // must survive being set to themselves as well.
    a->addMouseListener(la);
    a->setLayoutParams(a->getLayoutParams());
    driver.tap(1);
    EXPECT_EQ(1u, log.with("A.click").size());
}

TEST_F(Dispatch, ViewsWithoutListenerBubbleToTheirParent) {
    // Covers x 30 to 50 and y 270 to 290 inside A and has no listener, so the touch at (35,285) is
    // reported by A with its point unchanged.
    CView* child = box(20, 20, 10, 10, a);
    (void)child;
    driver.settle();
    driver.down(35, 285);
    driver.frame();
    driver.up(35, 285);
    driver.frame();
    EXPECT_EQ((Lines{"A.down(35,285)", "A.up(35,285)", "A.click(35,285,0)"}), log.lines);
}

TEST_F(Dispatch, MessagesRouteUpTheTreeToEveryAncestor) {
    LoggingView* frame = box<LoggingView>(200, 100, 0, 150, nullptr, 10);
    LoggingView* button = box<LoggingView>(50, 50, 10, 10, frame, 11);
    frame->setLog(&log, "F");
    button->setLog(&log, "Btn");
    driver.tap(11);
    // The messages come in the order activation, down, up, click. They carry the button's id 11,
    // not the frame's 10, and the button's centre: x 10 to 60 and y 110 to 160 give (35,135).
    EXPECT_EQ((Lines{"F.msg(5,11,0,0)", "F.msg(1,11,35,135)", "F.msg(0,11,35,135)",
                     "F.msg(3,11," + std::to_string(135 << 16 | 35) + ",0)"}),
              log.with("F.msg"));
    EXPECT_EQ(4u, log.with("Btn.msg").size());
}

TEST_F(Dispatch, HoldViewsToggleOnEveryPress) {
    a->setHold(true);
    driver.tap(1);
    EXPECT_TRUE(a->isHeld());
    driver.tap(1);
    EXPECT_FALSE(a->isHeld());
}

TEST_F(Dispatch, RadioGroupResetsItsOtherMembers) {
    CView* c = box(50, 50, 350, 20, nullptr, 3);
    CView* d = box(50, 50, 410, 20, nullptr, 4);
    a->setGroupId(7);
    c->setGroupId(7);
    d->setGroupId(7);
    b->setGroupId(8);
    // Makes c stay held after its tap, so that the later tap on A has something to reset.
    c->setHold(true);
    driver.settle();
    driver.tap(3);
    EXPECT_TRUE(c->isHeld());
    // d and b are put into their states after c's tap, so the tap on A is the one that must leave
    // them alone.
    d->setDisable(true);
    b->setState(VIEW_STATE_ACTIVE);
    driver.tap(1);
    EXPECT_FALSE(c->isHeld());
    EXPECT_EQ(VIEW_STATE_NORMAL, c->getState());
    EXPECT_EQ(VIEW_STATE_DISABLED, d->getState()); // disabled members are left alone
    EXPECT_EQ(VIEW_STATE_ACTIVE, b->getState());   // another group
}

TEST_F(Dispatch, HidingPostsOneViewEvent) {
    a->setLog(&log, "A");
    a->setState(VIEW_STATE_ACTIVE);
    a->setVisible(false);
    // Already hidden, so this call changes nothing and posts no second event.
    a->setVisible(false);
    EXPECT_EQ(1u, events->getQueueSize());
    driver.frame();
    EXPECT_EQ(Lines{"A.msg(8,1,0,0)"}, log.with("A.msg"));
    EXPECT_EQ(VIEW_STATE_NORMAL, a->getState());
    driver.down(70, 275);
    driver.frame();
    EXPECT_TRUE(log.with("A.down").empty()); // hidden views are not hit
}
