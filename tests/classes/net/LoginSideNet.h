#pragma once
// What the login-side screen suites share: their own save folder and data
// pool, a credential store in place, the local game server in-process, the
// real toolkit on a fake clock, the platform centre and the login screen at
// the root of a navigation, with a count of what reached "LoginToGameNotify".
#include "AccessPlat/PlatCenter.h"
#include "Classes/LoginView.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "Platform/services/FakePlatformKit.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tillora::test {

class LoginSideNet : public ::testing::Test {
protected:
    static constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

    // A text table is installed when texts are given (the built-in ids and these).
    explicit LoginSideNet(std::optional<TestLanguage::Texts> texts = std::nullopt);

    // The credential store in place and the centre over the test's folders, not
    // multi-platform; a kit made before this is the centre's store platform.
    void SetUp() override;
    // Stops an update, lets what runs finish when the login screen was opened,
    // then lets the screens go and shuts the HTTP client down.
    void TearDown() override;
    // The suite's own screens, let go before the login screen's navigation.
    virtual void dropScreens() {}

    void play(const std::string& xml);
    // The login screen with these services at the root of the window.
    void showLogin(const GEngine::LoginView::Services& services);
    // The device and version the suites' screens are given.
    static GEngine::LoginView::Services loginServices();

    bool until(const std::function<bool()>& done, int seconds = 20);
    void settle();
    size_t sent(int act);
    GEngine::SKAlertView* alert();

    TempDir dir;
    DataPoolEnv folders{false};
    std::unique_ptr<TestLanguage> language;
    GEngine::CMemoryCredentialStore store;
    FixtureServer server;
    GEngine::SKFakeClock clock;
    GEngine::SKApplication app{clock};
    GEngine::SKDriver driver{app, clock};
    std::shared_ptr<GEngine::FakePlatformKit> kit;
    std::unique_ptr<GEngine::PlatCenter> center;
    std::shared_ptr<GEngine::LoginView> login;
    std::shared_ptr<GEngine::SKNavigationController> nav;
    int enterCount = 0;

private:
    int m_enteredObserver = 0;
};

} // namespace tillora::test
