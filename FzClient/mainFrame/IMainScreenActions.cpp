/*
 * Prints one stderr line naming the action and its kind; a null name prints as "?".
 */
#include "FzClient/mainFrame/IMainScreenActions.h"

#include <cstdio>

namespace GEngine {

void refuseMainAction(const char* what, int kind) {
    std::fprintf(stderr, "main screen: no action for %s %d\n", what ? what : "?", kind);
}

} // namespace GEngine
