/*
 * Logs the refused screen to stderr, with ? for a null name.
 */
#include "FzClient/mainFrame/ScreenRefusal.h"

#include <cstdio>

namespace GEngine {

bool ScreenRefusal::refuse(const char* screen, int viewId) {
    std::fprintf(stderr, "screen refused: %s (view %d)\n", screen ? screen : "?", viewId);
    return false;
}

} // namespace GEngine
