// The binding screen in the real SDL window on a virtual X display: the name
// and password of an existing account typed by xdotool (Tab between them,
// Return to bind) reach the local game server in-process, and the bound
// platform login goes on to the game.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/PlatCenter.h"
#include "Classes/AccountBindView.h"
#include "Classes/TilloraAppDelegate.h"
#include "FzCore/base/CSettings.h"
#include "Platform/gl/SKHostedShell.h"
#include "Platform/gl/SdlWindowHost.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "Platform/services/FakePlatformKit.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowStart.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"

using namespace GEngine;

namespace {

// Works in two stages: xdotool types into the live window until it closes, then the test runs
// frames itself until the server's reply has been handled.
TEST(ShellWindow, TheBindingScreenTakesANameAndPasswordTypedInTheWindow) {
    tillora::test::Xvfb x;
    std::string error, window;
    SdlWindowHost* host = nullptr;
    ASSERT_TRUE(tillora::test::openShellWindow(x, "BindProbe", host, window, error)) << error;

    tillora::test::TempDir dir;
    tillora::test::DataPoolEnv folders{false};
    CMemoryCredentialStore store;
    // The store is installed by address and lives on this stack, so it has to be taken out again
    // before the test returns.
    setCredentialStore(&store);
    tillora::test::FixtureServer server;
    ASSERT_TRUE(server.play(R"(<Scenario><Accounts>
      <User name="demo" pwd="demo1234" uid="20001"/></Accounts></Scenario>)", &error))
        << error;
    {
        // The inner block ends the application, the platform centre and the screen before the HTTP
        // client is shut down and the credential store removed. The server, declared outside,
        // outlives them.
        SKFakeClock clock;
        SKApplication app(clock);
        auto kit = std::make_shared<FakePlatformKit>();
        PlatCenter center(PlatCenter::Folders{dir.file("bundle"), dir.file("caches")});
        center.setStorePlatformKit(kit);
        center.setPlatType(NDDataCenter::kPlatType);
        // Stands in for a platform login already made, so the binding screen can be opened
        // directly. The same number is expected in the request's AppUin below.
        center.getNDDataCenter().setZaDererUin("91000002");
        center.getNDDataCenter().setNdSessionId("sess-91");
        auto under = std::make_shared<SKViewController>();
        auto nav = std::make_shared<SKNavigationController>(under);
        nav->setNavigationBarHidden(true);
        app.window().setRootViewController(nav);
        int entered = 0;
        // Counts the notifications instead of setting a flag, so that entering the game twice
        // would fail too. The lambda refers to a local, so the observer is removed before the
        // block ends.
        const int observer = app.notifications().addObserver(TilloraAppDelegate::kLoginToGameNotify,
                                                             [&entered](const SKNotification&) { ++entered; });
        std::shared_ptr<AccountBindView> held;
        AccountBindView::Services services;
        // The test holds the screen's owning pointer, and the screen asks to be let go through
        // this callback. It captures held by reference, so held must outlive the screen's use of
        // it.
        services.release = [&held](AccountBindView&) { held.reset(); };
        held = AccountBindView::open(app, center, *under->view(), services);
        // The weak pointer doesn't keep the screen alive, so it can tell at the end whether the
        // screen was really destroyed.
        std::weak_ptr<AccountBindView> screen = held;
        SKDriver driver(app, clock);
        // Lets the opening screen settle before the name field's place is measured.
        driver.frames(40);
        const SKTextField& name = held->nameField();
        // The middle of the field in its own coordinates, turned into window coordinates: a field
        // of 200 by 30 would give (100, 15) before the conversion.
        const SKPoint nameAt = name.convertToWindow({name.frame().width / 2, name.frame().height / 2});
        SKHostedShell shell(app, host->width(), host->height(), &clock);

        tillora::test::XdoPlayer xdo(x, std::chrono::milliseconds(300));
        const GameHost::Result r = xdo.play(*host, shell, [&] {
            // With --window the position counts from the window's corner and not the display's,
            // which matches the converted point. The click then gives the name field the focus
            // that the typing needs.
            xdo({"mousemove", "--window", window, std::to_string(int(nameAt.x)), std::to_string(int(nameAt.y))});
            xdo({"click", "1"});
            xdo({"type", "--delay", "150", "demo"});
            xdo({"key", "Tab"});
            xdo({"type", "--delay", "150", "demo1234"});
            xdo({"key", "Return"});
        });
        EXPECT_TRUE(xdo.driven());
        EXPECT_TRUE(r.closed) << "frames: " << r.frames;
        // The reply comes on the main queue.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The limit is in real time because the reply comes from a real server, while the frames
        // run on the fake clock. If nothing arrives in 20 seconds the loop ends and the checks
        // below fail.
        while (entered == 0 && std::chrono::steady_clock::now() < end) {
            driver.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Gives work that follows the notification, such as the screen's release, time to finish
        // before it is checked.
        driver.frames(2);
        // Must stop the test on failure, since front() below needs an entry. Exactly one also
        // shows that Return sent the request once.
        ASSERT_EQ(server->requestsFor(1102).size(), 1u) << driver.dump();
        const devserver::RecordedRequest q = server->requestsFor(1102).front();
        EXPECT_EQ(q.value("Usr"), "demo");
        EXPECT_EQ(q.value("Pwd"), "demo1234");
        EXPECT_EQ(q.value("AppUin"), "91000002");
        EXPECT_EQ(entered, 1);
        EXPECT_TRUE(screen.expired()) << "the bound screen went";
        app.notifications().removeObserver(observer);
    }
    EXPECT_TRUE(tillora::test::shutDownHttpClient());
    setCredentialStore(nullptr);
}

} // namespace
