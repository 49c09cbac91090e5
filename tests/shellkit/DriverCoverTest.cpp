// The driver presses a view only where the press would land on it: a view or an
// alert in front of its centre makes the tap fail with the covering view named,
// and the view hears nothing; once the cover goes the same tap presses it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKView.h"
#include "Platform/shellkit/SKWindow.h"

using namespace GEngine;

namespace {

// One button on a plain screen view. The screen is the first child of the window's root and the
// button the first child of the screen, hence the path 0/0 in the tests. The button spans 100 to
// 180 across and 100 to 140 down, so its centre, where the driver presses, is (140, 120).
class DriverCover : public ::testing::Test {
protected:
    void SetUp() override {
        screen = std::make_shared<SKView>(SKRect{0, 0, 480, 320});
        app.window().root().addSubview(screen);
        button = std::make_shared<SKButton>(SKRect{100, 100, 80, 40});
        button->setTitle("买入");
        button->addAction([this](SKButton&) { ++presses; });
        screen->addSubview(button);
        driver.frames(1);
    }

    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::shared_ptr<SKView> screen;
    std::shared_ptr<SKButton> button;
    int presses = 0;
};

} // namespace

TEST_F(DriverCover, AViewInFrontOfTheCentreFailsTheTapUntilItGoes) {
    // Only the centre decides. The strip spans 135 to 145 and 115 to 125 and so contains (140,
    // 120), while the corner panel ends at (120, 110) and leaves it free. A view that takes no
    // touches lets the press through even when it lies over the whole button.
    const struct {
        const char* what;
        SKRect frame;
        bool interactive;
        bool covers;
    } cases[] = {
        {"a panel over the whole button", {90, 90, 100, 60}, true, true},
        {"a strip over the centre only", {135, 115, 10, 10}, true, true},
        {"a panel over a corner", {100, 100, 20, 10}, true, false},
        {"a picture that takes no touches", {90, 90, 100, 60}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cover = std::make_shared<SKView>(c.frame);
        cover->setTag(9);
        cover->setUserInteractionEnabled(c.interactive);
        // Added after the button, so it lies in front of it and gets the path 0/1 that the error
        // must name.
        screen->addSubview(cover);
        driver.frames(1);
        presses = 0;
        EXPECT_EQ(driver.tapText("买入"), !c.covers);
        if (c.covers) {
            EXPECT_EQ(presses, 0);
            EXPECT_NE(driver.error().find("the centre of SKButton at 0/0 "), std::string::npos) << driver.error();
            EXPECT_NE(driver.error().find("covered by SKView at 0/1 tag=9"), std::string::npos) << driver.error();
        } else {
            EXPECT_EQ(presses, 1);
        }
        // Taken away in every case, so that covers do not pile up and the next one is again at
        // 0/1.
        cover->removeFromSuperview();
        driver.frames(1);
        presses = 0;
        EXPECT_TRUE(driver.tapText("买入")) << driver.error();
        EXPECT_EQ(presses, 1);
    }
}

TEST_F(DriverCover, ALabelInsideTheButtonOrTheButtonsOwnPathIsNoCover) {
    // A label takes no touches of its own: a press on it reaches the badge
    // behind it, inside the same button; the badge covers the button's centre
    // from inside.
    auto title = std::make_shared<SKLabel>(SKRect{10, 10, 60, 20}, "说明");
    // In the button's own coordinates the badge spans 30 to 50 and 10 to 30, around the centre
    // (40, 20). The label has the same centre, so all four taps below land on one point of the
    // screen.
    auto badge = std::make_shared<SKView>(SKRect{30, 10, 20, 20});
    badge->setTag(5);
    button->addSubview(badge);
    button->addSubview(title);
    driver.frames(1);
    EXPECT_TRUE(driver.tapText("说明")) << driver.error();
    EXPECT_TRUE(driver.tapPath("0/0")) << driver.error();
    EXPECT_TRUE(driver.tapText("买入")) << driver.error();
    EXPECT_TRUE(driver.tapTag(5)) << driver.error();
    // Each of the four taps, whether aimed at the label, the badge or the button, ends as one
    // press of the button.
    EXPECT_EQ(presses, 4);
}

TEST_F(DriverCover, AnAlertCoversTheScreenUntilItIsAnswered) {
    auto alert = std::make_shared<SKAlertView>("提示", "余额不足", std::weak_ptr<SKAlertViewDelegate>(), "确定");
    alert->show();
    driver.frames(1);
    EXPECT_FALSE(driver.tapText("买入"));
    // An alert is not part of the screen's tree, so its path starts with "alert" and its title and
    // message are given along with it.
    EXPECT_NE(driver.error().find("covered by SKAlertView at alert/0 \"提示 | 余额不足\""), std::string::npos)
        << driver.error();
    EXPECT_EQ(presses, 0);
    EXPECT_NE(driver.coverAt(*button, {140, 120}), "");
    ASSERT_TRUE(driver.tapText("确定")) << driver.error();
    // Gives the answered alert time to leave the screen; until then it could still cover the
    // button.
    driver.frames(30);
    EXPECT_EQ(driver.coverAt(*button, {140, 120}), "");
    EXPECT_TRUE(driver.tapText("买入")) << driver.error();
    EXPECT_EQ(presses, 1);
}

TEST_F(DriverCover, TheTouchBlockHoldsATapBackWithoutFailingItButCountsAsACover) {
    // Only the address is used, as the mark of who holds the block; begin and end must get the
    // same one.
    int owner = 0;
    app.interaction().begin(&owner);
    // The tap counts as carried out although the button hears nothing, unlike a tap on a covered
    // view, which fails. A test that must know whether the press arrived has to ask coverAt or
    // count presses.
    EXPECT_TRUE(driver.tapText("买入")) << driver.error();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(driver.coverAt(*button, {140, 120}), "the touch block");
    app.interaction().end(&owner);
    EXPECT_EQ(driver.coverAt(*button, {140, 120}), "");
}
