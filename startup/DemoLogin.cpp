/*
 * Picks one of two logins by the settings, guest or named account, and blocks in LoginWaiter until
 * a reply or the timeout.
 */
#include "startup/DemoLogin.h"

#include <chrono>

#include "FzClient/protocol/LoginWaiter.h"
#include "FzCore/base/CSettings.h"

namespace GEngine {

bool DemoLogin::login(const CSettings& settings, std::string* error) {
    if (settings.get(kGuestKey) == "1")
        return LoginWaiter::guestLogin(std::chrono::seconds(kTimeoutSeconds), error);
    const std::string account = settings.get(kAccountKey);
    if (account.empty()) {
        if (error) *error = std::string("the settings name no account (") + kAccountKey + ")";
        return false;
    }
    // An empty password is not refused here, unlike an empty account: it goes on as it is.
    std::string password = settings.get(kPasswordKey);
    return LoginWaiter::login(account, password, std::chrono::seconds(kTimeoutSeconds), error);
}

} // namespace GEngine
