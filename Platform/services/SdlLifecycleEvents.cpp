/*
 * Translates SDL's quit and window events into calls on the lifecycle object; a false return means
 * the event was left for others and nothing was called.
 */
#include "Platform/services/SdlLifecycleEvents.h"

#include <SDL.h>

#include "Platform/services/CAppLifecycle.h"

namespace GEngine {

bool feedSdlLifecycleEvent(const SDL_Event& event, CAppLifecycle& lifecycle) {
    if (event.type == SDL_QUIT) {
        lifecycle.windowClosed();
        return true;
    }
    // SDL_Event is a union, so event.window may be read only after this check.
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        lifecycle.windowMinimised();
        return true;
    case SDL_WINDOWEVENT_RESTORED:
        lifecycle.windowRestored();
        return true;
    case SDL_WINDOWEVENT_CLOSE:
        lifecycle.windowClosed();
        return true;
    default:
        return false;
    }
}

} // namespace GEngine
