#pragma once
#include <chrono>
#include <string>

namespace GEngine {

// Logs an account in the way the login screen would: one login request, whose
// reply fills the data pool with the user id, session and session key. Waits
// for its end on the calling thread (never under the game lock: the reply
// takes it). The demo start and the whole-client tests log in through it; the
// password is never logged.
class LoginWaiter {
public:
    // True once the server accepted the account; false with the reason. The
    // password is wiped once the request has copied it. With ended given, it
    // also waits until the request has let go of its delegate (the reply wholly
    // handled, on the HTTP worker) and tells when that was, for a caller timing
    // the round trip without its own wake-up.
    static bool login(const std::string& account, std::string& password, std::chrono::milliseconds limit,
                      std::string* error, std::chrono::steady_clock::time_point* ended = nullptr);
    // The same as a guest (a trial play): the visitor login with visit id 0, so
    // the server makes a new guest.
    static bool guestLogin(std::chrono::milliseconds limit, std::string* error);
};

} // namespace GEngine
