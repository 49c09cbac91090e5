/*
 * Builds the login screen around the shared platform centre and works it when no user can. A run
 * without a window presses the login through pressLogin and then calls answerVerdict turn by turn.
 * Both take the interface and look for a LoginView behind it, so a null pointer or another screen
 * is passed over.
 */
#include "startup/ShellLogin.h"

#include <cstdlib>

#include "AccessPlat/PlatCenter.h"
#include "Classes/LoginView.h"
#include "FzCore/base/CSettings.h"
#include "Platform/services/CDeviceInfo.h"
#include "Platform/shellkit/SKTextField.h"
#include "startup/DemoLogin.h"

#ifndef TILLORA_BUILD_VERSION
#define TILLORA_BUILD_VERSION "0"
#endif

namespace GEngine {

const char* ShellLogin::buildVersion() { return TILLORA_BUILD_VERSION; }

std::shared_ptr<ILoginView> ShellLogin::makeLoginView(SKApplication& app, std::function<void()> quit,
                                                      std::function<void(std::function<void(bool)>)> probe) {
    PlatCenter& center = PlatCenter::shareCenter();
    LoginView::Services services;
    services.deviceId = CDeviceInfo::deviceId(center.savePath());
    services.version = buildVersion();
    // Calling an empty std::function throws, so a caller that gives none gets one that ends the
    // process with status 0.
    services.quit = quit ? std::move(quit) : [] { std::exit(0); };
    services.probe = std::move(probe);
    return std::make_shared<LoginView>(app, center, std::move(services));
}

bool ShellLogin::pressLogin(ILoginView* login) {
    auto* screen = dynamic_cast<LoginView*>(login);
    if (!screen) return false;
    const CSettings* settings = CSettings::instance();
    // Guest play goes before the account: with this key at "1" the name and password fields stay
    // untouched.
    if (settings && settings->get(DemoLogin::kGuestKey) == "1") {
        screen->onTryPlay();
        return true;
    }
    if (settings) {
        screen->nameField().setText(settings->get(DemoLogin::kAccountKey));
        screen->passwordField().setText(settings->get(DemoLogin::kPasswordKey));
    }
    screen->onLoginClick();
    return true;
}

void ShellLogin::answerVerdict(ILoginView* login) {
    auto* screen = dynamic_cast<LoginView*>(login);
    SKAlertView* alert = screen ? screen->verdictAlert() : nullptr;
    // Of two buttons, index 1 is pressed. An alert with a single button is left standing.
    if (alert && alert->visible() && alert->numberOfButtons() > 1)
        alert->dismissWithClickedButtonIndex(alert->numberOfButtons() - 1);
}

} // namespace GEngine
