/*
 * Turns the code a frame returned into a filled choice: pick() selects the action and screen, and
 * choose() stamps the code on it. Nothing is stored between calls. A code without a case of its
 * own becomes a reset, so the game goes on.
 */
#include "IPhoneView/ExitCodeSwitch.h"

#include "FzClient/data/ActSystemType.h"

namespace GEngine {
namespace {

// Sets inFrame for each screen made here; a case that wants no frame clears it afterwards, as code
// 27 does.
tag_exit_choice screen(e_native_screen which, int leaveType = -1) {
    tag_exit_choice c;
    c.action = EXIT_OPEN_SCREEN;
    c.screen = which;
    c.leaveType = leaveType;
    c.inFrame = true;
    return c;
}

tag_exit_choice reset() {
    tag_exit_choice c;
    c.action = EXIT_RESET;
    return c;
}

} // namespace

static tag_exit_choice pick(int code, int platType, int deviceType) {
    switch (code) {
    case 0:
        return tag_exit_choice();
    case 1:
    case 20: {
        tag_exit_choice c;
        c.action = EXIT_LEAVE;
        c.storeLogout = platType == ACT_SYS_91;
        // With ACT_SYS_91, code 20 sets both flags and code 1 only storeLogout; with another
        // platform type both stay false.
        c.switchAccount = c.storeLogout && code == 20;
        return c;
    }
    case 2: return screen(SCREEN_NICK_NAME);
    case 3: return screen(SCREEN_LEAVE_MES, 1);
    case 4: return screen(SCREEN_LEAVE_MES, 0);
    case 5: return screen(SCREEN_LEAVE_MES, 2);
    case 6: return screen(SCREEN_ADD_FRIEND);
    case 7: return screen(SCREEN_FAQ);
    case 8:
        // On these two platform types code 8 opens the same screen as code 10; the code field
        // still tells them apart.
        return screen(platType == ACT_SYS_91 || platType == ACT_SYS_APP_STORE ? SCREEN_PLAT_PAY : SCREEN_PAY_SEL);
    // A device type other than 1 gets no invitation screen, and the code is dropped.
    case 9: return deviceType == 1 ? screen(SCREEN_INVIST) : reset();
    case 10: return screen(SCREEN_PLAT_PAY);
    case 11: return screen(SCREEN_BET);
    case 14: return screen(SCREEN_AD_WEB);
    case 15: return screen(SCREEN_BBS_WEB);
    case 16: return screen(SCREEN_CHAT_WEB);
    case 27: {
        tag_exit_choice c = screen(SCREEN_ACCOUNT_REGISTER);
        c.inFrame = false;
        return c;
    }
    default:
        return reset();
    }
}

tag_exit_choice ExitCodeSwitch::choose(int code, int platType, int deviceType) {
    tag_exit_choice c = pick(code, platType, deviceType);
    c.code = code;
    return c;
}

const char* ExitCodeSwitch::screenName(e_native_screen screen) {
    switch (screen) {
    case SCREEN_NONE: return "";
    case SCREEN_NICK_NAME: return "NickNameView";
    case SCREEN_LEAVE_MES: return "LeaveMesView";
    case SCREEN_ADD_FRIEND: return "AddFriendView";
    case SCREEN_FAQ: return "FAQView";
    case SCREEN_PLAT_PAY: return "PlatPayView";
    case SCREEN_PAY_SEL: return "PaySelView";
    case SCREEN_INVIST: return "InvistView";
    case SCREEN_BET: return "BetView";
    case SCREEN_AD_WEB: return "AdWebView";
    case SCREEN_BBS_WEB: return "BBSWebView";
    case SCREEN_CHAT_WEB: return "ChatWebView";
    case SCREEN_ACCOUNT_REGISTER: return "AccountRegisterView";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn about
    // an enumerator that has no name here.
    return "";
}

} // namespace GEngine
