#pragma once
#include <string>

namespace GEngine {

class CSettings;

// Logs in with the account the settings file names ("demo_account",
// "demo_password"), the way the login screen would: one login request, whose
// reply fills the data pool with the user id, session and session key. With
// "demo_guest" = 1 it logs in as a new guest instead (the trial play). Waits for
// the reply on the calling thread. The password is never logged.
class DemoLogin {
public:
    static constexpr const char* kAccountKey = "demo_account";
    static constexpr const char* kPasswordKey = "demo_password";
    static constexpr const char* kGuestKey = "demo_guest";
    static constexpr int kTimeoutSeconds = 20;

    // True once the server accepted the account; false with the reason.
    static bool login(const CSettings& settings, std::string* error);
};

} // namespace GEngine
