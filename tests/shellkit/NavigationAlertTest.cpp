// The navigation stack (load order, appear and disappear, a popped screen freed
// only after its transition), transitions drawn over time, and alerts one at a
// time with their button indices and delegates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKView.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/CanvasInk.h"

using namespace GEngine;
using tillora::test::pixelAt;

namespace {

// Runs a navigation controller, view transitions and alert views on a fake clock and reads the
// outcome from three places: a shared log of screen events, pixels of the window's canvas, and
// recorded button indices. Every LoggingScreen writes its name and event into the fixture's log,
// its destructor included, so the moment a screen is released can be ordered against its
// callbacks. A test puts a controller, view or alert into the fixture's window, steps frames
// through the driver where time must pass, and then compares. Tests that care about one step clear
// the log just before it.
class LoggingScreen : public SKViewController {
public:
    LoggingScreen(std::string name, std::vector<std::string>& log, SKColor colour = SKColor::white())
        : m_name(std::move(name)), m_log(log), m_colour(colour) {}
    ~LoggingScreen() override { m_log.push_back(m_name + ".freed"); }
    void viewWillAppear(bool) override { m_log.push_back(m_name + ".willAppear"); }
    void viewDidAppear(bool) override { m_log.push_back(m_name + ".didAppear"); }
    void viewWillDisappear(bool) override { m_log.push_back(m_name + ".willDisappear"); }
    void viewDidDisappear(bool) override { m_log.push_back(m_name + ".didDisappear"); }

protected:
    void loadView() override {
        m_log.push_back(m_name + ".loadView");
        setView(std::make_shared<SKView>(SKRect{0, 0, 480, 320}));
        view()->setBackgroundColor(m_colour);
    }
    void viewDidLoad() override { m_log.push_back(m_name + ".viewDidLoad"); }

private:
    std::string m_name;
    // A reference to the fixture's vector, which has to outlive the screen because the destructor
    // writes to it.
    std::vector<std::string>& m_log;
    SKColor m_colour;
};

class Navigation : public ::testing::Test {
protected:
    SKFakeClock clock;
    // Declared ahead of the application on purpose: members are destroyed in reverse order, so a
    // screen released along with the application still finds a live log for its ".freed" line.
    std::vector<std::string> log;
    SKApplication app{clock};
    SKDriver driver{app, clock};
};

class RecordingDelegate : public SKAlertViewDelegate {
public:
    void alertViewClickedButtonAtIndex(SKAlertView& alert, int index) override {
        // Packs alert and button into one number, unambiguous while indices stay below 10: tag 1
        // with button 1 gives 11, tag 2 with button 0 gives 20.
        clicks.push_back(alert.tag() * 10 + index);
    }
    std::vector<int> clicks;
};

} // namespace

TEST_F(Navigation, ScreensLoadOnFirstUseAndAppearInOrder) {
    auto nav = std::make_shared<SKNavigationController>(std::make_shared<LoggingScreen>("login", log));
    EXPECT_TRUE(log.empty());  // nothing loads before the stack is shown
    // Becoming the window's root is what loads the first screen. The expected list ends at
    // viewDidLoad, as no appear call has come by this point.
    app.window().setRootViewController(nav);
    EXPECT_EQ(log, (std::vector<std::string>{"login.loadView", "login.viewDidLoad"}));
    log.clear();
    // Unanimated, so the whole sequence is complete when the push returns and no frame has to run.
    // The new screen is loaded before the old one hears that it is leaving.
    nav->pushViewController(std::make_shared<LoggingScreen>("game", log), false);
    EXPECT_EQ(log, (std::vector<std::string>{"game.loadView", "game.viewDidLoad", "login.willDisappear", "game.willAppear",
                                             "login.didDisappear", "game.didAppear"}));
    EXPECT_EQ(nav->topViewController()->navigationController(), nav.get());
}

TEST_F(Navigation, APoppedScreenIsFreedOnlyAfterItsTransition) {
    // Pure red below and pure blue above let a single colour channel tell later which screen
    // covers a pixel.
    auto nav = std::make_shared<SKNavigationController>(std::make_shared<LoggingScreen>("login", log, SKColor::rgb(255, 0, 0)));
    app.window().setRootViewController(nav);
    driver.frames(1);
    nav->pushViewController(std::make_shared<LoggingScreen>("game", log, SKColor::rgb(0, 0, 255)), true);
    // Enough frames to finish the push, so that its callbacks are in the log before it is cleared
    // and cannot mix with those of the pop.
    driver.frames(60);
    log.clear();
    // Kept weakly: the returned pointer dies with this statement, so from here on the screen lives
    // only if the navigation controller still holds it.
    std::weak_ptr<SKViewController> game = nav->popViewControllerAnimated(true);
    EXPECT_FALSE(game.expired());
    EXPECT_EQ(nav->leavingCount(), 1u);
    // The link to the controller survives as well while the screen is on its way out.
    EXPECT_EQ(game.lock()->navigationController(), nav.get());
    // Half way through the pop both screens show: the old one leaving to the right.
    driver.frames(11);
    EXPECT_FALSE(game.expired());
    // Taken once and read again after more frames; the reference follows what the window draws
    // later.
    const SKCanvas& c = app.window().canvas();
    EXPECT_GT(pixelAt(c, 5, 160)[0], 200);    // the screen below, from the left
    EXPECT_GT(pixelAt(c, 475, 160)[2], 200);  // the popped one, still on the right
    driver.frames(20);
    EXPECT_TRUE(game.expired());
    EXPECT_EQ(nav->leavingCount(), 0u);
    // The release comes last, after both did-callbacks, so a screen may still use its own members
    // in viewDidDisappear.
    EXPECT_EQ(log, (std::vector<std::string>{"game.willDisappear", "login.willAppear", "game.didDisappear",
                                             "login.didAppear", "game.freed"}));
    EXPECT_GT(pixelAt(c, 475, 160)[0], 200);
}

TEST_F(Navigation, PoppingTheRootDoesNothingAndPopToRootFreesTheMiddle) {
    auto nav = std::make_shared<SKNavigationController>(std::make_shared<LoggingScreen>("root", log));
    app.window().setRootViewController(nav);
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);
    nav->pushViewController(std::make_shared<LoggingScreen>("a", log), false);
    nav->pushViewController(std::make_shared<LoggingScreen>("b", log), false);
    log.clear();
    // Without animation both upper screens must be gone when the call returns. The checks search
    // the log rather than compare it whole, which leaves the order of the two releases open.
    nav->popToRootViewControllerAnimated(false);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_NE(std::find(log.begin(), log.end(), "a.freed"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "b.freed"), log.end());
}

TEST_F(Navigation, TransitionsMoveTheNewContentInFromTheirSide) {
    auto panel = std::make_shared<SKView>(SKRect{0, 0, 480, 320});
    panel->setBackgroundColor(SKColor::rgb(255, 0, 0));
    app.window().root().addSubview(panel);
    driver.frames(1);
    struct Case {
        e_SKTransitionType type;
        e_SKTransitionSide side;
        // Half way: whether the new colour shows at the left and at the right edge.
        bool newLeft, newRight;
    };
    // Five rows, an odd number: the colour flips in each, red to blue first, so the loop ends on
    // blue and the fade below starts from there.
    const Case cases[] = {
        {SK_TRANSITION_PUSH, SK_SIDE_FROM_RIGHT, false, true},  {SK_TRANSITION_PUSH, SK_SIDE_FROM_LEFT, true, false},
        {SK_TRANSITION_MOVE_IN, SK_SIDE_FROM_RIGHT, false, true}, {SK_TRANSITION_REVEAL, SK_SIDE_FROM_RIGHT, false, true},
        {SK_TRANSITION_REVEAL, SK_SIDE_FROM_LEFT, true, false},
    };
    bool blue = false;
    for (const Case& c : cases) {
        bool done = false;
        // Begun before the colour changes, since the transition runs from the look the panel has
        // now to the one it is given next.
        panel->beginTransition(c.type, c.side, 0.5, [&] { done = true; });
        blue = !blue;
        const SKColor next = blue ? SKColor::rgb(0, 0, 255) : SKColor::rgb(255, 0, 0);
        panel->setBackgroundColor(next);
        // Index of the new colour in the pixel, 2 for blue and 0 for red. In the first row the
        // left edge is still red, so its blue channel stays low and matches newLeft = false.
        const int channel = blue ? 2 : 0;
        driver.frames(16);
        const SKCanvas& canvas = app.window().canvas();
        EXPECT_EQ(pixelAt(canvas, 3, 160)[channel] > 200, c.newLeft) << c.type << "/" << c.side;
        EXPECT_EQ(pixelAt(canvas, 476, 160)[channel] > 200, c.newRight) << c.type << "/" << c.side;
        driver.frames(20);
        EXPECT_TRUE(done);
        // The left edge is the telling one for content coming from the right, which had not
        // reached it half way.
        EXPECT_GT(pixelAt(canvas, 3, 160)[channel], 200);
    }
    // The cross-fade half way is a mix of both colours everywhere.
    ASSERT_TRUE(blue);
    panel->beginTransition(SK_TRANSITION_FADE, SK_SIDE_NONE);
    panel->setBackgroundColor(SKColor::rgb(255, 0, 0));
    driver.frames(16);
    const auto mid = pixelAt(app.window().canvas(), 240, 160);
    // Plain blue would leave channel 0 near zero and plain red channel 2, so both above 60 means a
    // blend.
    EXPECT_GT(mid[0], 60);
    EXPECT_GT(mid[2], 60);
}

TEST_F(Navigation, AlertsShowOneAtATimeAndReportTheirButtonIndex) {
    auto delegate = std::make_shared<RecordingDelegate>();
    // The fourth argument is the cancel button and takes index 0; the other titles follow from 1.
    // The button reading "取消" is therefore index 1 here, despite its wording.
    auto first = std::make_shared<SKAlertView>("提示", "修改成功", delegate, "回到游戏", std::vector<std::string>{"取消"});
    first->setTag(1);
    auto second = std::make_shared<SKAlertView>("提示", "格式出错", delegate, "确定");
    second->setTag(2);
    first->show();
    second->show();
    first->show();  // shown twice: still once
    driver.frames(1);
    EXPECT_EQ(app.window().visibleAlert(), first.get());
    // The count includes the alert on show, not just those waiting behind it.
    EXPECT_EQ(app.window().queuedAlerts(), 2u);
    EXPECT_EQ(first->cancelButtonIndex(), 0);
    EXPECT_EQ(first->buttonTitleAtIndex(1), "取消");
    ASSERT_TRUE(driver.tapText("取消"));
    EXPECT_EQ(app.window().visibleAlert(), second.get());
    ASSERT_TRUE(driver.tapText("确定"));
    EXPECT_EQ(app.window().visibleAlert(), nullptr);
    EXPECT_EQ(delegate->clicks, (std::vector<int>{11, 20}));
}

TEST_F(Navigation, AnAlertKeepsTouchesFromTheScreenAndAGoneDelegateHearsNothing) {
    auto under = std::make_shared<SKView>(SKRect{0, 0, 480, 320});
    app.window().root().addSubview(under);
    int closed = -1;
    {
        // The inner scope holds the sole strong pointer to the delegate, so leaving it ends the
        // delegate while the alert stays up.
        auto delegate = std::make_shared<RecordingDelegate>();
        auto alert = std::make_shared<SKAlertView>("提示", "", delegate, "确定");
        // The callback works independently of the delegate, which is how the answer is still seen
        // below.
        alert->onClicked = [&](SKAlertView&, int index) { closed = index; };
        alert->show();
    }  // the delegate is gone; the window keeps the alert
    driver.frames(1);
    EXPECT_NE(app.window().visibleAlert(), nullptr);
    // Escape answers as the cancel button, index 0.
    EXPECT_TRUE(driver.key("Escape"));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(app.window().visibleAlert(), nullptr);
}

TEST_F(Navigation, ADelegateShowingAnotherAlertQueuesItBehind) {
    struct Chain : SKAlertViewDelegate {
        void alertViewClickedButtonAtIndex(SKAlertView&, int) override {
            // An empty delegate ends the chain: answering this second alert would not raise a
            // third.
            auto next = std::make_shared<SKAlertView>("提示", "第二个", std::weak_ptr<SKAlertViewDelegate>(), "好");
            next->show();
        }
    };
    auto chain = std::make_shared<Chain>();
    auto alert = std::make_shared<SKAlertView>("提示", "第一个", chain, "确定");
    alert->show();
    driver.frames(1);
    ASSERT_TRUE(driver.tapText("确定"));
    ASSERT_NE(app.window().visibleAlert(), nullptr);
    EXPECT_EQ(app.window().visibleAlert()->message(), "第二个");
}

TEST_F(Navigation, OnlyASheetAboveTheTouchBlockIsAnsweredWhileTheAppIsBlocked) {
    // Only the address matters, as the key under which the block is counted.
    int owner = 0;
    app.interaction().begin(&owner);
    struct Case {
        bool above;
        int closedAfterTap;  // -1: the tap did not reach it
    };
    for (const Case c : {Case{false, -1}, Case{true, 1}}) {
        SCOPED_TRACE(c.above);
        int closed = -1;
        auto alert = std::make_shared<SKAlertView>("确认购买", "sheet", std::weak_ptr<SKAlertViewDelegate>(), "取消",
                                                   std::vector<std::string>{"购买"});
        alert->setAboveTouchBlock(c.above);
        alert->onClicked = [&](SKAlertView&, int index) { closed = index; };
        alert->show();
        driver.frames(1);
        // True means the text was found and tapped, not that the alert took the tap: in the first
        // case closed is still -1 afterwards.
        ASSERT_TRUE(driver.tapText("购买")) << driver.error();
        driver.frames(1);
        EXPECT_EQ(closed, c.closedAfterTap);
        if (closed < 0) {
            // Esc is held back too; once the block ends the alert answers.
            EXPECT_TRUE(driver.key("Escape"));
            EXPECT_EQ(closed, -1);
            app.interaction().end(&owner);
            EXPECT_TRUE(driver.key("Escape"));
            EXPECT_EQ(closed, 0);
            // Blocks again so that the next case starts like the first, with one open begin for
            // this owner.
            app.interaction().begin(&owner);
        }
        EXPECT_EQ(app.window().visibleAlert(), nullptr);
    }
    // With the sheet gone the block holds the screen's touches as before.
    auto button = std::make_shared<SKAlertView>("提示", "after", std::weak_ptr<SKAlertViewDelegate>(), "确定");
    int answered = -1;
    button->onClicked = [&](SKAlertView&, int index) { answered = index; };
    button->show();
    driver.frames(1);
    ASSERT_TRUE(driver.tapText("确定"));
    EXPECT_EQ(answered, -1);
    app.interaction().end(&owner);
}
