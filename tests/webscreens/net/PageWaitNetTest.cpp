// The page screens whose page never comes, on the real engine: a loopback
// server accepts and never answers the page, or a script the page pulls in.
// The waiting box blocks every touch ("返回" too) until the view gives the load
// up at its time limit; then the box stops as for any failed load, the page
// keeps what it drew and "返回" leads back to the game.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "IPhoneView/BBSWebView.h"
#include "IPhoneView/ChatWebView.h"
#include "IPhoneView/FarmView.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/PayWebview.h"
#include "IPhoneView/WaitView.h"
#include "IPhoneView/WebPageView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKWindow.h"
#include "Platform/web/CCurlPageLoader.h"
#include "Platform/web/CWpeWebView.h"
#include "tests/support/ScriptedPeer.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Long enough to test the blocked state while the load runs, short enough to wait out in real time
// for the five cases.
constexpr std::chrono::milliseconds kLimit{2000};

const SKRect kScreen{0, 0, 480, 320};

// Fixed answers take the place of a login, as no game server runs here. The host list names the
// loopback address, where the scripted server listens.
WebLinkBridge::Config bridge() {
    WebLinkBridge::Config c;
    c.hosts = {"127.0.0.1"};
    c.suffix = [] { return std::string("&Session=S1&UID=20001&SKey=K1&T=1"); };
    c.player = [] { return WebLinkBridge::tag_player{12, 500}; };
    return c;
}

class PageWaitNet : public ::testing::Test {
protected:
    PageWaitNet() {
        nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
        app.window().setRootViewController(nav);
        // The observer captures the fixture, so the destructor removes it by its token while the
        // application still exists.
        token = app.notifications().addObserver(FarmView::kToGameNotification, [this](const SKNotification&) { ++toGame; });
    }
    ~PageWaitNet() override { app.notifications().removeObserver(token); }

    std::unique_ptr<IWebView> page() {
        auto view = std::make_unique<CWpeWebView>(loader, 480, 276);
        EXPECT_TRUE(view->engineReady());
        // The limit is set before the view is handed over, so it is in force when the screen
        // starts its load.
        view->setLoadTimeLimit(kLimit);
        return view;
    }
    // Frames in real time (the engine and the server run on it) until done.
    bool framesUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        // The deadline runs on the steady clock, not on the fake clock behind the frames, because
        // the server and the engine work in real time. The condition is asked once more at the
        // end, so one that comes true in the last pass still counts.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            driver.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // A screen without an active view counts as not blocked, so waiting for true also waits for
    // the box to appear.
    bool blocked(FarmView& screen) const { return screen.activeView() && screen.activeView()->ignoresEvents(); }

    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::shared_ptr<SKNavigationController> nav;
    std::shared_ptr<CCurlPageLoader> loader = std::make_shared<CCurlPageLoader>();
    int token = 0;
    int toGame = 0;
};

} // namespace

TEST_F(PageWaitNet, TheWaitingBoxHoldsUntilTheLoadIsGivenUpThenBackLeads) {
    struct Case {
        const char* name;
        bool pageComes;  // the page comes, a script it pulls in never does
    };
    // The pay screen has just the case without a page.
    const Case cases[] = {
        {"BBSWebView", false}, {"ChatWebView", false}, {"PayWebview", false},
        {"BBSWebView", true},  {"ChatWebView", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.pageComes ? ", its script never comes" : ", its page never comes"));
        // A new server for each round starts the request count at zero, which the wait below
        // relies on.
        ScriptedPeer peer;
        if (c.pageComes) {
            const std::string body = "<html><body style='margin:0;background:#00ff00'><p>论坛</p><script src='" +
                                     peer.url("/never.js") + "'></script></body></html>";
            // This script closes its connection after the page, so the request for /never.js has
            // to come on another one and meets the silent script below. The order of the two
            // expect calls therefore matters.
            peer.expect(ScriptedPeer::Script()
                            .readRequest()
                            .send(ScriptedPeer::reply(body, "Content-Type: text/html; charset=utf-8\r\n"))
                            .close());
        }
        // In the cases where no page comes this is the sole script, and it swallows the page
        // request itself.
        peer.expect(ScriptedPeer::Script().readRequest().silence());
        const std::string address = peer.url("/web/page?f=2&T=1");
        const std::string name = c.name;
        std::shared_ptr<FarmView> screen;
        // Stays null for the pay screen, which then skips the picture check.
        WebPageView* pageView = nullptr;
        if (name == "BBSWebView") {
            auto s = std::make_shared<BBSWebView>(kScreen, page(), address, bridge());
            pageView = &s->pageView();
            screen = s;
        } else if (name == "ChatWebView") {
            auto s = std::make_shared<ChatWebView>(kScreen, page(), address);
            pageView = &s->pageView();
            screen = s;
        } else {
            screen = std::make_shared<PayWebview>(kScreen, page(), address);
        }
        // Taken before the push, so the measured time covers the whole load and cannot fall short
        // of the limit through a late start.
        const auto started = std::chrono::steady_clock::now();
        NativeScreenFrame::push(screen, *nav);
        // Waits for the request that will get no answer: the second one when the page comes (page,
        // then script), otherwise the first. The load is then surely under way when the tap is
        // tried.
        ASSERT_TRUE(framesUntil([&] { return blocked(*screen) && peer.requests().size() == (c.pageComes ? 2u : 1u); }))
            << driver.dump();

        // Blocked: "返回" does nothing while the load runs.
        driver.tapText("返回");
        // Frames let a tap that did get through take effect before the counter is checked.
        driver.frames(5);
        EXPECT_EQ(toGame, 0);
        EXPECT_EQ(nav->viewControllers().size(), 2u);
        EXPECT_TRUE(blocked(*screen));

        ASSERT_TRUE(framesUntil([&] { return !blocked(*screen); })) << driver.dump();
        const auto waited = std::chrono::steady_clock::now() - started;
        // At least 2 s, so the box did not go early, and under 12 s, which leaves the engine ten
        // seconds of slack.
        EXPECT_GE(waited, kLimit);
        EXPECT_LT(waited, kLimit + std::chrono::seconds(10));
        // The box stays the active view after the load is given up and is merely hidden, so the
        // pointer can still be used here.
        EXPECT_TRUE(screen->activeView()->hidden()) << "the box went";
        if (pageView && c.pageComes) {
            EXPECT_TRUE(framesUntil([&] { return pageView->hasPicture(); })) << "what the page drew stays";
        }

        ASSERT_TRUE(driver.tapText("返回")) << driver.error();
        ASSERT_TRUE(framesUntil([&] { return toGame == 1; })) << driver.dump();
        // The notification comes first and the screen may leave the stack some frames later, hence
        // a second wait.
        EXPECT_TRUE(framesUntil([&] { return nav->viewControllers().size() == 1u; }));
        // The observer serves the whole loop, so the count goes back to zero for the next round.
        toGame = 0;
        screen.reset();
        driver.frames(40);
    }
}
