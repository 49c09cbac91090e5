#pragma once

namespace GEngine {

// Account and platform systems a session can belong to.
enum e_act_sysyem_type {
    ACT_SYS_NONE = 10000,
    ACT_SYS_OWN = 10001,       // the game's own accounts
    ACT_SYS_91 = 10002,        // the 91 platform
    ACT_SYS_SINA = 10003,      // microblog accounts
    ACT_SYS_NO_NATIVE = 10004, // a platform without native screens
    ACT_SYS_APP_STORE = 10005,
};

} // namespace GEngine
