#pragma once

namespace GEngine {

class GameHost;

// The host every way of running uses: an SDL window when a display is there
// and headless is not asked for, else the headless context. Kept to the end of
// the process: Mesa and SDL keep per-process state that outlives static
// destructors. Null (with the reason printed) when no GL context can be made.
GameHost* chooseHost(bool headless, const char* title, bool* windowed = nullptr);

} // namespace GEngine
