/*
 * Makes the registration screen for the one exit choice that asks for it, and the reachability
 * probe that screen uses. The probe and the client check capture a reference to the caller's
 * delegate pointer, not its value, so they notice a delegate that is launched later. That pointer
 * variable must therefore outlive them both.
 */
#include "startup/ShellRegister.h"

#include "AccessPlat/PlatCenter.h"
#include "Classes/AccountRegisterView.h"
#include "Classes/TilloraAppDelegate.h"
#include "Platform/services/CDeviceInfo.h"

namespace GEngine {

std::function<void(std::function<void(bool)>)> ShellRegister::probe(TilloraAppDelegate* const& launched) {
    return [&launched](std::function<void(bool)> done) {
        // With no delegate yet, done is called with true at once, inside this call.
        if (!launched) return done(true);
        launched->netReachableTest(std::move(done));
    };
}

std::shared_ptr<SKViewController> ShellRegister::makeScreen(SKApplication& app, const tag_exit_choice& choice,
                                                            TilloraAppDelegate* const& launched) {
    if (choice.screen != SCREEN_ACCOUNT_REGISTER) return nullptr;
    PlatCenter& center = PlatCenter::shareCenter();
    AccountRegisterView::Services services;
    services.deviceId = CDeviceInfo::deviceId(center.savePath());
    services.probe = probe(launched);
    services.clientExists = [&launched] { return launched && launched->gameController() != nullptr; };
    auto screen = std::make_shared<AccountRegisterView>(app, center, std::move(services));
    screen->setIsFromTryPlay(true);
    return screen;
}

} // namespace GEngine
