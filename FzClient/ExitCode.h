#pragma once
#include <atomic>

namespace GEngine {

// What the client's frame hands back to the shell. Any game code may set it (click
// handlers on the frame thread, reply handlers on HTTP workers); every frame
// returns it; the shell resets it with resetRetCode when it resumes the game.
//
// The values and who asks for them:
//   0  nothing, the game runs on (start, the client's end, resetRetCode(0))
//   1  leave the game, back to the login screen: the main screen's exit
//      confirmation, the lost-connection box, the guide's cancel for an
//      unregistered player and the guide overlay's button of kind 4, the store
//      platform's exit dialog (back to login)
//   2  the nickname screen (info form, button kind 0)
//   3  leave a message, type 1 (main screen, the visited ranch's bar, the
//      message dialog's reply)
//   4  leave a message, type 0 (a broadcast: the speaker tool)
//   5  leave a message, type 2 (info form, button kind 2)
//   6  add a friend              7  help (questions and answers)
//   8  top up (platform types other than 10004)
//   9  invite friends            10 the store platform's payment (unused)
//   11 the match betting page    12 no native screen (microblog, info form 4 and 5)
//   13 top up on platform type 10004, which has no native payment screen
//   14 the advert page           15 the forum page         16 the chat page
//   19 no native screen (shop item state button of kind 2)
//   20 leave the game, back to login, and switch the store platform's account
//   25, 26 no native screen (feed-message box buttons)
//   27 register a guest's account (guide overlay buttons of kinds 0 and 5)
//   28 no native screen (info form, button kind 6)
//   30 no native screen (the main screen's first show on channel 11901)
// 17, 18, 21 to 24 and 29 are not used. The shell leaves the game on 1 and 20,
// opens a native screen on 2 to 11, 14 to 16 and 27, and resets every other code.
class ExitCode {
public:
    enum e_ret_code : int {
        RET_NONE = 0,
        RET_TO_LOGIN = 1,
        RET_NICKNAME = 2,
        RET_LEAVE_MESS = 3,
        RET_BROADCAST = 4,
        RET_LEAVE_MESS_2 = 5,
        RET_ADD_FRIEND = 6,
        RET_HELP = 7,
        RET_TOP_UP = 8,
        RET_INVITE = 9,
        RET_PLATFORM_PAY = 10,
        RET_MATCH_PAGE = 11,
        RET_NO_SCREEN_12 = 12,
        RET_TOP_UP_10004 = 13,
        RET_ADVERT_PAGE = 14,
        RET_FORUM_PAGE = 15,
        RET_CHAT_PAGE = 16,
        RET_NO_SCREEN_19 = 19,
        RET_SWITCH_ACCOUNT = 20,
        RET_NO_SCREEN_25 = 25,
        RET_NO_SCREEN_26 = 26,
        RET_REGISTER_GUEST = 27,
        RET_NO_SCREEN_28 = 28,
        RET_NO_SCREEN_30 = 30,
    };

    // Whether the shell leaves the game on this code.
    static bool leavesGame(int code) { return code == RET_TO_LOGIN || code == RET_SWITCH_ACCOUNT; }
    // Whether the shell opens one of its native screens for this code.
    static bool opensNativeScreen(int code) {
        return (code >= RET_NICKNAME && code <= RET_MATCH_PAGE) || (code >= RET_ADVERT_PAGE && code <= RET_CHAT_PAGE) ||
               code == RET_REGISTER_GUEST;
    }

    static std::atomic<int> s_RetCode;
};

} // namespace GEngine
