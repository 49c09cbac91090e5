#pragma once

namespace GEngine {

// The game server's action numbers ("Act"). Families name the acts they send;
// any other number converts with static_cast.
enum e_act_code : int {
    ACT_NONE = 0,
    ACT_REGISTER = 1000,
    ACT_LOGIN = 1001,
    ACT_STATE = 1081,      // state poll
    ACT_RANCH_INFO = 1088,
    ACT_LOGIN_LINKED_1 = 1101,  // logins through linked accounts
    ACT_LOGIN_LINKED_2 = 1102,
    ACT_LOGIN_LINKED_3 = 1103,
};

// Register, login and the linked-account logins: a lost session there is the
// login's own failure, not a reason to leave the game.
inline bool isLoginAct(int act) {
    return act == ACT_REGISTER || act == ACT_LOGIN || act == ACT_LOGIN_LINKED_1 || act == ACT_LOGIN_LINKED_2 ||
           act == ACT_LOGIN_LINKED_3;
}

} // namespace GEngine
