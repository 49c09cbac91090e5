// The top-up form in the real SDL window on a virtual X display: the amount
// typed into its field by xdotool, "提交" and the confirmation clicked, the
// order made for what was typed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/PlatPayView.h"
#include "Platform/gl/SKHostedShell.h"
#include "Platform/gl/SdlWindowHost.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/WindowStart.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"

using namespace GEngine;

namespace {

// The window point at the middle of the shown view with the text.
bool centreOf(SKDriver& driver, const std::string& text, SKPoint& at) {
    SKView* v = driver.findText(text);
    if (!v) return false;
    at = v->convertToWindow({v->frame().width / 2, v->frame().height / 2});
    return true;
}

TEST(ShellWindow, TheTopUpFormTakesAnAmountTypedInTheWindow) {
    tillora::test::Xvfb x;
    std::string error, window;
    SdlWindowHost* host = nullptr;
    ASSERT_TRUE(tillora::test::openShellWindow(x, "PayFormProbe", host, window, error)) << error;

    SKFakeClock clock;
    SKApplication app(clock);
    auto nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
    app.window().setRootViewController(nav);
    std::vector<long long> paid;
    PlatPayView::Services services;
    services.platType = 10002;
    services.pay = [&paid](long long beans) { paid.push_back(beans); };
    auto form = std::make_shared<PlatPayView>(SKRect{0, 0, 480, 320}, services);
    NativeScreenFrame::push(form, *nav);
    SKDriver driver(app, clock);
    driver.frames(40);

    // Where the player clicks: the field, "提交", and the confirmation's "确定"
    // (laid out as the form will lay it out, then taken away).
    SKPoint fieldAt, submitAt, confirmAt;
    ASSERT_TRUE(centreOf(driver, "提交", submitAt)) << driver.dump();
    fieldAt = form->m_NumField().convertToWindow({60, 16});
    {
        auto probe = std::make_shared<SKAlertView>("提示", "当前充值250个Qv豆(25个91豆)", std::weak_ptr<SKAlertViewDelegate>(),
                                                   "确定", std::vector<std::string>{"取消"});
        probe->show();
        driver.frames(5);
        ASSERT_TRUE(centreOf(driver, "确定", confirmAt)) << driver.dump();
        probe->dismissWithClickedButtonIndex(1);
        driver.frames(5);
    }
    SKHostedShell shell(app, host->width(), host->height(), &clock);

    tillora::test::XdoPlayer xdo(x, std::chrono::milliseconds(300));
    const auto click = [&](SKPoint p) {
        xdo({"mousemove", "--window", window, std::to_string(int(p.x)), std::to_string(int(p.y))});
        xdo({"click", "1"});
    };
    const GameHost::Result r = xdo.play(*host, shell, [&] {
        click(fieldAt);
        xdo({"key", "End"});
        xdo({"key", "BackSpace"});
        xdo({"key", "BackSpace"});
        xdo({"type", "--delay", "250", "25"});
        click(submitAt);
        click(confirmAt);
    });
    EXPECT_TRUE(xdo.driven());
    EXPECT_TRUE(r.closed) << "frames: " << r.frames;
    EXPECT_EQ(form->m_NumField().text(), "25");
    EXPECT_EQ(paid, (std::vector<long long>{25}));
}

} // namespace
