/*
 * Maps a platform type and its stored flag to the next step of a login.
 */
#include "Classes/BindCheck.h"

#include "FzClient/data/ActSystemType.h"

namespace GEngine {

// Just the listed values hold a login back: a store flag still at 0 enters the game, as does a
// microblog code other than 54004.
e_bind_next BindCheck::check(int platType, const tag_bind_flags& flags) {
    if (platType == ACT_SYS_91) {
        if (flags.store == kStoreStop) return BIND_NEXT_STOP;
        if (flags.store == kStoreUnbound) return BIND_NEXT_BIND_SCREEN;
        return BIND_NEXT_ENTER_GAME;
    }
    if (platType == ACT_SYS_SINA && flags.microblog == kMicroblogUnbound) return BIND_NEXT_BIND_SCREEN;
    return BIND_NEXT_ENTER_GAME;
}

void BindCheck::loginAnswered(int platType, int value, tag_bind_flags& flags) {
    if (platType == ACT_SYS_91) flags.store = value;
    else if (platType == ACT_SYS_SINA) flags.microblog = value;
}

bool BindCheck::cancelReopensPlatformLogin(int platType) { return platType == ACT_SYS_91; }

} // namespace GEngine
