/*
 * Sets up what the login tests share and takes it down again. SetUp() installs the test's
 * credential store, builds a fresh PlatCenter and counts each "LoginToGameNotify" in enterCount;
 * play() then loads the server's world and showLogin() makes a LoginView the window's root. From
 * there until() and settle() run frames so that replies can reach the screen.
 */
#include "tests/classes/net/LoginSideNet.h"

#include "Classes/TilloraAppDelegate.h"
#include "FzClient/update/ResUpdate.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/ShellFrames.h"

using namespace GEngine;

namespace tillora::test {

LoginSideNet::LoginSideNet(std::optional<TestLanguage::Texts> texts)
    : language(texts ? std::make_unique<TestLanguage>(*texts) : nullptr) {}

void LoginSideNet::SetUp() {
    setCredentialStore(&store);
    center = std::make_unique<PlatCenter>(PlatCenter::Folders{dir.file("bundle"), dir.file("caches")});
    // A kit must be set by the derived class before it calls this SetUp().
    if (kit) center->setStorePlatformKit(kit);
    center->setMultiPlatEnable(false);
    m_enteredObserver = app.notifications().addObserver(TilloraAppDelegate::kLoginToGameNotify,
                                                        [this](const SKNotification&) { ++enterCount; });
}

void LoginSideNet::TearDown() {
    // The update is stopped and running work settles while the screen still exists. The view goes
    // before the center it refers to, and the store is withdrawn last, after the HTTP client has
    // shut down.
    ResUpdate::stopUpdate();
    if (login) settle();
    dropScreens();
    nav.reset();
    login.reset();
    app.notifications().removeObserver(m_enteredObserver);
    EXPECT_TRUE(shutDownHttpClient());
    setCredentialStore(nullptr);
}

void LoginSideNet::play(const std::string& xml) {
    std::string error;
    ASSERT_TRUE(server.play(xml, &error)) << error;
}

void LoginSideNet::showLogin(const LoginView::Services& services) {
    login = std::make_shared<LoginView>(app, *center, services);
    nav = std::make_shared<SKNavigationController>(login);
    nav->setNavigationBarHidden(true);
    app.window().setRootViewController(nav);
    driver.frames(1);
}

LoginView::Services LoginSideNet::loginServices() {
    LoginView::Services s;
    s.deviceId = kDevice;
    s.version = "1.2.11";
    return s;
}

bool LoginSideNet::until(const std::function<bool()>& done, int seconds) {
    return shellFramesUntil(driver, done, seconds);
}

void LoginSideNet::settle() { shellFramesSettle(driver); }

size_t LoginSideNet::sent(int act) { return server->requestsFor(act).size(); }

SKAlertView* LoginSideNet::alert() { return app.window().visibleAlert(); }

} // namespace tillora::test
