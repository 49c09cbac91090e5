#pragma once

namespace GEngine {

// What the game view does with the code a frame returned.
enum e_exit_action {
    EXIT_GO_ON,        // code 0: the loop goes on
    EXIT_LEAVE,        // back to the login screen
    EXIT_OPEN_SCREEN,  // stop the loop and open a native screen over the game
    EXIT_RESET,        // drop the code and go on
};

// The native screens the game asks for.
enum e_native_screen {
    SCREEN_NONE,
    SCREEN_NICK_NAME,         // NickNameView, personal settings
    SCREEN_LEAVE_MES,         // LeaveMesView, with a leave type
    SCREEN_ADD_FRIEND,        // AddFriendView
    SCREEN_FAQ,               // FAQView
    SCREEN_PLAT_PAY,          // PlatPayView
    SCREEN_PAY_SEL,           // PaySelView
    SCREEN_INVIST,            // InvistView, SMS invitations
    SCREEN_BET,               // BetView, the match page
    SCREEN_AD_WEB,            // AdWebView
    SCREEN_BBS_WEB,           // BBSWebView
    SCREEN_CHAT_WEB,          // ChatWebView
    SCREEN_ACCOUNT_REGISTER,  // AccountRegisterView, from guest play
};

struct tag_exit_choice {
    e_exit_action action = EXIT_GO_ON;
    e_native_screen screen = SCREEN_NONE;
    int leaveType = -1;    // for SCREEN_LEAVE_MES: 1 reply, 0 shout, 2 feedback
    bool inFrame = false;  // the screen sits in a native screen frame (all but the registration)
    // For EXIT_LEAVE: log out of the store platform first (platform type 10002),
    // asking it to switch accounts (code 20).
    bool storeLogout = false;
    bool switchAccount = false;
    // The code the choice was made for (8 and 10 both open the top-up form).
    int code = 0;
};

// The exit-code switch of the game view, as a pure function of the code, the
// platform type and the device type.
class ExitCodeSwitch {
public:
    static tag_exit_choice choose(int code, int platType, int deviceType);
    // The screen's class name ("LeaveMesView"); "" for SCREEN_NONE.
    static const char* screenName(e_native_screen screen);
};

} // namespace GEngine
