#pragma once

namespace GEngine {

// Where the login goes once both verdicts allow it.
enum e_bind_next {
    BIND_NEXT_STOP,        // the flow ends on the login screen, no message
    BIND_NEXT_BIND_SCREEN, // the binding screen
    BIND_NEXT_ENTER_GAME,  // "LoginToGameNotify"
};

// The bind flags of the platform logins: the store platform's (the login
// reply's App/Usr: 1, 2 or 3 for bound) and the microblog's (3 after a
// successful login, else the last login's error code).
struct tag_bind_flags {
    int store = 0;
    int microblog = 0;
};

// The bind check after the verdicts, and which flag a platform login's answer sets.
class BindCheck {
public:
    static constexpr int kStoreStop = 1;
    static constexpr int kStoreUnbound = 2;
    static constexpr int kBound = 3;
    static constexpr int kMicroblogUnbound = 54004;

    static e_bind_next check(int platType, const tag_bind_flags& flags);
    // The game server's answer to a platform login: the store platform's App/Usr
    // or the microblog's code; other platform types keep no flag.
    static void loginAnswered(int platType, int value, tag_bind_flags& flags);
    // Whether cancelling a failed download opens the store platform's login again.
    static bool cancelReopensPlatformLogin(int platType);
};

} // namespace GEngine
