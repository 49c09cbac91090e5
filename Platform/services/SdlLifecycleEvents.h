#pragma once

union SDL_Event;

namespace GEngine {

class CAppLifecycle;

// Feeds the window events that matter to the application's life from an SDL
// event: minimised, restored, closed (the window's close or SDL_QUIT). True
// when the event was one of them.
bool feedSdlLifecycleEvent(const SDL_Event& event, CAppLifecycle& lifecycle);

} // namespace GEngine
