// The small controls' values as set by the program and by taps, and the
// navigation stack's own bar: the top screen's title and a back button that pops.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "Platform/shellkit/SKActivityIndicator.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKProgressView.h"
#include "Platform/shellkit/SKSegmentedControl.h"
#include "Platform/shellkit/SKSwitch.h"
#include "Platform/shellkit/SKWindow.h"

using namespace GEngine;

namespace {

class Controls : public ::testing::Test {
protected:
    // The order of these members matters: the application takes the clock, and the driver takes
    // both, so each must be built before the next and outlive it.
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
};

} // namespace

TEST_F(Controls, ProgressIsClampedAndANumberThatIsNoneCountsAsNothingDone) {
    SKProgressView progress;
    // Values outside 0 to 1 move to the nearer end, infinity included. NaN compares false with
    // both ends, so a plain clamp would let it through; here it must come out as 0.
    const struct {
        double in, out;
    } cases[] = {{0.5, 0.5}, {-1, 0}, {2, 1}, {std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), 1}};
    for (const auto& c : cases) {
        progress.setProgress(c.in);
        EXPECT_EQ(progress.progress(), c.out) << c.in;
    }
    progress.setProgress(0.25);
    EXPECT_EQ(progress.dumpState(), "progress=0.25");
}

TEST_F(Controls, ProgrammaticChangesRunNoActionsAndTapsDo) {
    auto sw = std::make_shared<SKSwitch>(SKPoint{10, 10});
    auto seg = std::make_shared<SKSegmentedControl>(SKRect{10, 60, 300, 30}, std::vector<std::string>{"甲", "乙", "丙"});
    app.window().root().addSubview(sw);
    app.window().root().addSubview(seg);
    int switched = 0, segmented = 0;
    sw->addAction([&](SKSwitch&) { ++switched; });
    seg->addAction([&](SKSegmentedControl&) { ++segmented; });
    sw->setOn(true);
    seg->setSelectedIndex(1);
    // Besides testing the range, this clears the selection, so that the later tap on segment 1
    // counts as a change.
    seg->setSelectedIndex(7);  // out of range: none
    EXPECT_EQ(seg->selectedIndex(), -1);
    // Neither count can be negative, so a sum of zero proves that no action ran.
    EXPECT_EQ(switched + segmented, 0);
    driver.tapView(sw.get());
    EXPECT_FALSE(sw->on());
    EXPECT_EQ(switched, 1);
    // The control is 300 wide with three segments of 100; its middle, 150, lies in the segment
    // from 100 to 200, index 1.
    driver.tapView(seg.get());  // the middle: the second segment
    EXPECT_EQ(seg->selectedIndex(), 1);
    driver.tapView(seg.get());  // the same again: no change, no action
    EXPECT_EQ(segmented, 1);
    EXPECT_EQ(seg->dumpText(), "甲|乙|丙");
}

TEST_F(Controls, ASpinnerShowsOnlyWhileAnimatingUnlessToldToStay) {
    auto spinner = std::make_shared<SKActivityIndicator>(SK_ACTIVITY_WHITE);
    app.window().root().addSubview(spinner);
    EXPECT_TRUE(spinner->hidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->hidden());
    driver.frames(10);
    EXPECT_NE(spinner->phase(), 0);
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->hidden());
    // Takes effect at once on a stopped spinner, with no new start needed.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->hidden());
    const int phase = spinner->phase();
    driver.frames(10);
    EXPECT_EQ(spinner->phase(), phase);  // stopped: it does not turn
}

// Follows the bar through a push, a tap on its back button and hiding. The stack's bar starts
// shown here because the test asks for it, and a frame runs after each change before texts are
// searched.
TEST_F(Controls, AShownStackBarCarriesTheTopTitleAndItsBackButtonPops) {
    auto root = std::make_shared<SKViewController>();
    root->setTitle("登录");
    auto nav = std::make_shared<SKNavigationController>(root);
    nav->setNavigationBarHidden(false);
    app.window().setRootViewController(nav);
    driver.frames(1);
    EXPECT_NE(driver.findText("登录"), nullptr);
    EXPECT_EQ(driver.findText("返回"), nullptr);  // nothing below the root
    auto next = std::make_shared<SKViewController>();
    next->setTitle("设置");
    nav->pushViewController(next, false);
    driver.frames(1);
    EXPECT_NE(driver.findText("设置"), nullptr);
    // While the bar shows, a screen's view starts right below it; once the bar is hidden, the view
    // moves up to 0.
    EXPECT_EQ(next->view()->frame().y, SKNavigationBar::kHeight);
    ASSERT_TRUE(driver.tapText("返回"));
    // Half a second of frames at 60 a second, enough for the pop to finish before the top screen
    // is checked.
    driver.frames(30);
    EXPECT_EQ(nav->topViewController(), root.get());
    EXPECT_NE(driver.findText("登录"), nullptr);
    nav->setNavigationBarHidden(true);
    driver.frames(1);
    EXPECT_EQ(driver.findText("登录"), nullptr);
    EXPECT_EQ(root->view()->frame().y, 0);
}
