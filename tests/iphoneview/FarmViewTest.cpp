// The native screens' frame on the shell toolkit: the back button and the
// success alert close the screen and resume the game once, the wait view's
// rules (first tip, one block per wait view, a stop while hidden, keys held
// back), its layouts and its look read back from the canvas, the controller's
// orientations, and a screen opened for an exit code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/ExitCodeSwitch.h"
#include "IPhoneView/FarmView.h"
#include "IPhoneView/FarmViewController.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKScript.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/CanvasInk.h"

using namespace GEngine;
using tillora::test::pixelAt;

namespace {

// Landscape size that the expected frames are worked out from. A 180 by 100 wait view centred in
// it starts at (480 - 180) / 2 = 150 and (320 - 100) / 2 = 110.
const SKRect kScreen{0, 0, 480, 320};

// A plain controller at the bottom of the navigation stack stands for the game. One controller on
// the stack therefore means that no screen is open, and two means that one is.
class Frame : public ::testing::Test {
protected:
    Frame() {
        auto game = std::make_shared<SKViewController>();
        nav = std::make_shared<SKNavigationController>(game);
        app.window().setRootViewController(nav);
        // The observer captures this fixture, so the token is kept and the destructor removes the
        // observer while the counters still exist.
        token = app.notifications().addObserver(FarmView::kToGameNotification,
                                                [this](const SKNotification& n) {
                                                    ++toGame;
                                                    // The resume notification has to be bare: neither a
                                                    // sender nor user info goes with it.
                                                    EXPECT_EQ(n.object, nullptr);
                                                    EXPECT_TRUE(n.userInfo.empty());
                                                });
    }
    ~Frame() override { app.notifications().removeObserver(token); }

    // A screen pushed in its frame, as the game view opens one.
    std::shared_ptr<FarmView> open(const std::string& title = "个人设置") {
        auto screen = std::make_shared<FarmView>(kScreen, title);
        NativeScreenFrame::push(screen, *nav);
        settle();
        return screen;
    }
    // Forty frames outlast a push or pop slide. Checks on the stack after an open or a close
    // depend on this having run.
    void settle() { driver.frames(40); }
    bool blocked() { return app.interaction().blocked(); }

    // The clock comes first because the application and the driver both take a reference to it.
    // Members are destroyed in reverse order, so it also outlives them.
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::shared_ptr<SKNavigationController> nav;
    int token = 0;
    // Counts the resume notifications over the whole test, so a test that opens two screens
    // expects the sum.
    int toGame = 0;
};

} // namespace

TEST_F(Frame, TheBarShowsTheTitleAndBackClosesTheScreenOnce) {
    auto screen = open();
    EXPECT_EQ(screen->navigationBar().frame(), (SKRect{0, 0, 480, 44}));
    EXPECT_EQ(screen->m_navigateItem()->title(), "个人设置");
    EXPECT_EQ(screen->m_navigateItem()->leftBarButtonItem()->style(), SK_BAR_BUTTON_BORDERED);
    // The game's controller plus the one pushed for the screen.
    ASSERT_EQ(nav->viewControllers().size(), 2u);

    ASSERT_TRUE(driver.tapText("返回")) << driver.error();
    // Checked before any settling: the notification goes out with the tap, not at the end of the
    // slide.
    EXPECT_EQ(toGame, 1);
    // A second back while it slides out closes nothing below it.
    screen->cancelAction();
    EXPECT_EQ(toGame, 1);
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // Nothing may still be sliding out, or the popped controller would be kept alive.
    EXPECT_EQ(nav->leavingCount(), 0u);
    // The test still owns the screen here, so the view outlives its controller and must not keep a
    // stale pointer to it.
    EXPECT_EQ(screen->controller(), nullptr);  // the controller went with the pop
}

TEST_F(Frame, SuccessAlertBackToGameClosesAndCancelStays) {
    auto screen = open();
    screen->startActiveView("数据提交中...");
    EXPECT_TRUE(blocked());
    // The tip has to end the wait as well as show the alert. With events still blocked, the taps
    // on the alert's buttons below would go nowhere.
    screen->successTip("修改成功");
    EXPECT_FALSE(blocked());
    SKAlertView* alert = app.window().visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "修改成功");
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "回到游戏");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "取消");

    ASSERT_TRUE(driver.tapText("取消")) << driver.error();
    settle();
    EXPECT_EQ(app.window().visibleAlert(), nullptr);
    EXPECT_EQ(nav->topViewController(), screen->controller());
    EXPECT_FALSE(blocked());
    // Cancel only dismisses the alert, so no resume is posted and the screen stays on top.
    EXPECT_EQ(toGame, 0);
    ASSERT_TRUE(driver.tapText("返回")) << driver.error();  // touches work again
    EXPECT_EQ(toGame, 1);

    auto second = open("查找牧友");
    second->successTip("查找牧友成功,是否前去逛逛");
    ASSERT_TRUE(driver.tapText("回到游戏")) << driver.error();
    settle();
    // One resume from the first screen's back button and one from this alert.
    EXPECT_EQ(toGame, 2);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(Frame, ErrorAlertsStopTheWaitAndKeepTheScreen) {
    auto screen = open();
    screen->startActiveView("查询中...");
    // The message is compared exactly below, so the code passed as second argument must not show
    // up in the text.
    screen->showErrorTipWithArgs("余额不足", 20002);
    EXPECT_FALSE(blocked());
    SKAlertView* alert = app.window().visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "余额不足");
    // With a single button the alert can only be acknowledged. It offers no way back to the game,
    // and the screen stays open.
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    ASSERT_TRUE(driver.tapText("确定")) << driver.error();
    settle();
    EXPECT_EQ(nav->topViewController(), screen->controller());
    EXPECT_EQ(toGame, 0);
}

TEST_F(Frame, TheFirstTipStaysAndEachWaitViewBlocksOnce) {
    auto screen = open();
    EXPECT_EQ(screen->activeView(), nullptr);  // made on first use
    // Stopping before any start has to be harmless, since no wait view exists yet.
    screen->stopActionView();                   // nothing to stop
    EXPECT_FALSE(blocked());

    screen->startActiveView("数据提交中...");
    WaitView* wait = screen->activeView();
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->frame(), (SKRect{150, 110, 180, 100}));
    EXPECT_FALSE(wait->hidden());
    EXPECT_TRUE(wait->activity().isAnimating());
    screen->startActiveView("另一个提示");  // shown already: no second block
    // Blocks are counted per owner, with the wait view as the key. A second begin would need a
    // second end, and the single stop below would leave the screen dead.
    EXPECT_EQ(app.interaction().count(wait), 1);
    screen->stopActionView();
    EXPECT_FALSE(blocked());
    EXPECT_TRUE(wait->hidden());

    screen->startActiveView("另一个提示");
    // The tip passed on the first start is kept for the life of the wait view, even though this
    // later start passes another text.
    EXPECT_EQ(wait->m_strTip(), "数据提交中...");
    EXPECT_EQ(wait->tipLabel().text(), "数据提交中...");
    // The last subview is drawn on top, so a restarted wait view has to be at the end of the list
    // again.
    EXPECT_EQ(screen->subviews().back().get(), wait);  // in front of the content
    screen->stopActionView();

    // Stopping while hidden leaves another owner's block alone.
    int other = 0;
    // The address of a local serves as a second owner, distinct from the wait view.
    app.interaction().begin(&other);
    screen->stopActionView();
    screen->stopActionView();
    EXPECT_TRUE(blocked());
    EXPECT_EQ(app.interaction().count(&other), 1);
    app.interaction().end(&other);
    EXPECT_FALSE(blocked());
}

TEST_F(Frame, WhileWaitingNoTouchOrKeyReachesTheScreen) {
    auto screen = open();
    auto field = std::make_shared<SKTextField>(SKRect{100, 60, 200, 30});
    screen->addSubview(field);
    // The field needs the focus before the wait starts. Otherwise its staying empty would prove
    // nothing about held-back keys.
    ASSERT_TRUE(app.window().focus(field.get()));
    screen->startActiveView("数据提交中...");
    driver.type("abc");
    // The keys are reported as handled although they change nothing.
    EXPECT_TRUE(driver.key("Backspace"));
    EXPECT_TRUE(driver.key("Escape"));
    driver.tapText("返回");  // the tap goes nowhere
    settle();
    EXPECT_EQ(field->text(), "");
    // Neither Escape nor the tap on the back button may have closed the screen.
    EXPECT_EQ(toGame, 0);
    screen->stopActionView();
    // No new tap is needed, which shows that the field kept its focus through the wait.
    driver.type("abc");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(Frame, AScreenClosedWhileWaitingGivesTheEventsBack) {
    auto screen = open();
    screen->startActiveView("数据提交中...");
    ASSERT_TRUE(blocked());
    // Watches the screen without owning it, so its destruction can be seen below.
    std::weak_ptr<FarmView> watch = screen;
    screen->cancelAction();  // as the window or the host would close it
    // Drops the test's own reference. After the slide nothing else may hold the screen.
    screen.reset();
    settle();
    EXPECT_TRUE(watch.expired());
    // The block was taken for a wait view that is gone now. If closing did not release it, no
    // later screen could be touched.
    EXPECT_FALSE(blocked());
}

TEST(WaitViewLayout, StylesPlaceTheSpinnerAndTheTip) {
    struct Case {
        int style;
        SKRect frame;
        SKRect spinner, tip;
    };
    // Above: the tip takes a strip 16 high and the spinner is at most 48. In 180 by 100 the
    // spinner sits at x (180 - 48) / 2 = 66 and ends at 64, where the tip starts. In 100 by 60 it
    // shrinks to 60 - 32 = 28. At the sides the tip leaves room for a square as high as the view.
    // The right spinner fills that square, while the left one stops at 48, so at height 100 it is
    // 48 wide and the tip still starts at 100.
    const std::vector<Case> cases = {
        {WaitView::kStyleAbove, {0, 0, 180, 100}, {66, 16, 48, 48}, {0, 64, 180, 16}},
        {WaitView::kStyleAbove, {0, 0, 100, 60}, {36, 16, 28, 28}, {0, 44, 100, 16}},
        {WaitView::kStyleLeft, {0, 0, 180, 40}, {0, 0, 40, 40}, {40, 0, 140, 40}},
        {WaitView::kStyleRight, {0, 0, 180, 40}, {140, 0, 40, 40}, {0, 0, 140, 40}},
        {WaitView::kStyleRight, {0, 0, 180, 100}, {80, 0, 100, 100}, {0, 0, 80, 100}},
        {WaitView::kStyleLeft, {0, 0, 180, 100}, {0, 0, 48, 48}, {100, 0, 80, 100}},
    };
    for (const Case& c : cases) {
        // A new view for each case, so no frame or style carries over and the default style is
        // checked every time.
        WaitView wait(SK_ACTIVITY_WHITE_LARGE, "tip");
        EXPECT_EQ(wait.m_TipStyle(), WaitView::kStyleAbove);
        wait.setFrame(c.frame);
        wait.setM_TipStyle(c.style);
        // Forces the layout, because the frames are read without a frame being run.
        wait.layoutIfNeeded();
        EXPECT_EQ(wait.activity().frame(), c.spinner) << c.style << " " << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(wait.tipLabel().frame(), c.tip) << c.style << " " << c.frame.width << "x" << c.frame.height;
    }
}

TEST_F(Frame, TheWaitViewIsABlackRoundedRectAtSevenTenths) {
    auto screen = open();
    // A white ground makes the blended value easy to work out.
    screen->setBackgroundColor(SKColor::white());
    screen->startActiveView("");
    settle();
    const SKCanvas& canvas = app.window().canvas();
    auto grey = [&](int x, int y) { return pixelAt(canvas, x, y); };
    // Black at 0.7 over white: 255 * 0.3.
    for (auto p : {grey(160, 200), grey(320, 120), grey(151, 160), grey(240, 208)}) {
        // 255 * 0.3 is 76.5, and the tolerance of 3 covers rounding. The sample points avoid the
        // spinner, which covers x 216 to 264 and y 126 to 174, and the tip below it.
        EXPECT_NEAR(p[0], 77, 3);
        EXPECT_NEAR(p[1], 77, 3);
        EXPECT_NEAR(p[2], 77, 3);
    }
    // Corners rounded with radius 8: the very corner stays white.
    for (auto p : {grey(150, 110), grey(329, 110), grey(150, 209), grey(329, 209)}) EXPECT_GT(p[0], 240);
    // Just outside it is the screen.
    EXPECT_GT(grey(149, 160)[0], 250);
    // The view spans x 150 to 329, so 149 and 331 lie outside it.
    EXPECT_GT(grey(331, 160)[0], 250);
}

TEST(FarmViewControllerRules, TheStorePlatformTurnsOnlyToLandscapeRight) {
    struct Case {
        int orientation, platType;
        bool allowed;
    };
    // With 10002 orientation 3 passes and 4 does not. With 10000 both pass, and 10005 accepts 4
    // too. Orientations 1 and 2 are refused wherever they are tried.
    const std::vector<Case> cases = {
        {3, 10002, true},  {4, 10002, false}, {1, 10002, false}, {3, 10000, true},
        {4, 10000, true},  {1, 10000, false}, {2, 10005, false}, {4, 10005, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FarmViewController::allowsOrientation(c.orientation, c.platType), c.allowed)
            << c.orientation << " " << c.platType;
}

TEST_F(Frame, AnExitCodeOpensItsScreenInTheFrameAndBackResumesTheGame) {
    // Code 3: leave a message on another ranch.
    const tag_exit_choice choice = ExitCodeSwitch::choose(3, 10000, 0);
    ASSERT_EQ(choice.screen, SCREEN_LEAVE_MES);
    std::shared_ptr<FarmViewController> controller = NativeScreenFrame::open(choice, *nav, kScreen);
    ASSERT_NE(controller, nullptr);
    settle();
    ASSERT_NE(controller->farmView(), nullptr);
    EXPECT_EQ(controller->farmView()->controller(), controller.get());
    EXPECT_EQ(controller->farmView()->frame(), kScreen);
    EXPECT_NE(driver.findText("留言(限制30个字)"), nullptr) << driver.dump();
    EXPECT_EQ(nav->topViewController(), controller.get());
    // Gives up the test's reference, so from here the navigation stack has to keep the controller
    // alive until back is tapped.
    controller.reset();
    ASSERT_TRUE(driver.tapText("返回")) << driver.error();
    settle();
    EXPECT_EQ(toGame, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    // A screen's own maker is used once installed.
    NativeScreenFrame::setMaker(SCREEN_ADD_FRIEND, [](const SKRect& frame, const tag_exit_choice&) {
        // The label's text is unique to this maker. Finding it later proves that this screen was
        // opened and not a default one.
        auto screen = std::make_shared<FarmView>(frame, "查找牧友");
        screen->addSubview(std::make_shared<SKLabel>(SKRect{10, 60, 200, 30}, "自己的内容"));
        return screen;
    });
    const tag_exit_choice find = ExitCodeSwitch::choose(6, 10000, 0);
    ASSERT_EQ(find.screen, SCREEN_ADD_FRIEND);
    ASSERT_NE(NativeScreenFrame::open(find, *nav, kScreen), nullptr);
    settle();
    EXPECT_NE(driver.findText("自己的内容"), nullptr) << driver.dump();
    // The maker is registered for the whole process, so it is removed again before it can reach
    // other tests.
    NativeScreenFrame::setMaker(SCREEN_ADD_FRIEND, nullptr);

    // Choices that open nothing framed.
    EXPECT_EQ(NativeScreenFrame::open(ExitCodeSwitch::choose(0, 10000, 0), *nav, kScreen), nullptr);
    EXPECT_EQ(NativeScreenFrame::open(ExitCodeSwitch::choose(27, 10000, 0), *nav, kScreen), nullptr);
}

TEST_F(Frame, AScriptLeavesTheMessageScreenByItsBackButton) {
    ASSERT_NE(NativeScreenFrame::open(ExitCodeSwitch::choose(3, 10000, 0), *nav, kScreen), nullptr);
    SKScript script(driver, ::testing::TempDir());
    // The steps run in order. The first 30 frames let the push finish before the title is looked
    // for, and the last 30 let the pop finish before it has to be gone.
    const SKScript::Result result = script.run(
        "frames 30\n"
        "expect 留言(限制30个字)\n"
        "tap 返回\n"
        "frames 30\n"
        "expect-not 留言(限制30个字)\n");
    // On failure the message gives the script's line and its error.
    EXPECT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(toGame, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}
