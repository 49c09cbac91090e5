// The match screen in the real SDL window on a virtual X display: a mouse click
// on the page's "报名" link goes from the window through the shell to the web
// engine, the bridge sends the sign-up to the local game server, and the
// success alert comes up in the window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "IPhoneView/BetView.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/WebPageView.h"
#include "IPhoneView/WebScreens.h"
#include "Platform/gl/SKHostedShell.h"
#include "Platform/gl/SdlWindowHost.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKWindow.h"
#include "Platform/web/CCurlPageLoader.h"
#include "Platform/web/CWpeWebView.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/WindowStart.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"
#include "tools/devserver/lib/Envelope.h"
#include "tests/webscreens/WebPageNetFixture.h"

using namespace GEngine;

using WebScreenWindow = tillora::test::WebPageNetFixture;

TEST_F(WebScreenWindow, AClickOnTheSignUpLinkInTheWindowSignsUp) {
    env.server()->script(3712, devserver::Envelope(3712).reply());

    tillora::test::Xvfb x;
    std::string error, window;
    SdlWindowHost* host = nullptr;
    // Nothing is typed: the locale is left as it is.
    ASSERT_TRUE(tillora::test::openShellWindow(x, "WebScreenProbe", host, window, error, false)) << error;

    SKFakeClock clock;
    SKApplication app(clock);
    SKDriver driver(app, clock);
    auto nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
    app.window().setRootViewController(nav);
    const std::string address = own("/web/match?id=1&T=1") + suffix;
    auto screen = std::make_shared<BetView>(SKRect{0, 0, 480, 320},
                                            std::make_unique<CWpeWebView>(std::make_shared<CCurlPageLoader>(), 480, 320),
                                            address, WebScreens::bridgeConfig());
    NativeScreenFrame::push(screen, *nav);
    // The page loaded and drawn, and where its link is, before the window runs.
    bool found = false, answered = false;
    SKPoint link{0, 0};
    for (int i = 0; i < 4000 && !answered; ++i) {
        if (i % 200 == 199 && screen->pageView().links().size() >= 3)
            screen->pageView().findLink("报名", [&](bool ok, SKPoint p) { answered = true, found = ok, link = p; });
        driver.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(found) << driver.dump();
    const SKRect page = screen->pageView().frame();
    const int clickX = static_cast<int>(page.x + link.x), clickY = static_cast<int>(page.y + link.y);

    SKHostedShell shell(app, host->width(), host->height(), &clock);
    std::atomic<bool> reached{false};
    tillora::test::XdoPlayer xdo(x, std::chrono::milliseconds(200));
    const GameHost::Result r = xdo.play(*host, shell, [&] {
        xdo({"mousemove", "--window", window, std::to_string(clickX), std::to_string(clickY)});
        xdo({"click", "1"});
        for (int i = 0; i < 100 && !reached; ++i) {
            reached = !env.server()->requestsFor(3712).empty();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The reply through the client (its alert is posted before the request
        // leaves the client), then time for the frames to show it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (reached && std::chrono::steady_clock::now() < end &&
               !(env.server()->requestsFor(3712).front().status != 0 && tillora::test::httpClientIdle()))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    });
    EXPECT_TRUE(xdo.driven());
    EXPECT_TRUE(r.closed) << "frames: " << r.frames;
    EXPECT_TRUE(reached.load()) << "the sign-up did not reach the server";
    EXPECT_EQ(lastOf(3712).value("RID"), "1");
    SKAlertView* alert = app.window().visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "报名成功");
}
