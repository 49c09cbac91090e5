#pragma once

#include <string>

#include "Platform/gl/GameHost.h"

namespace GEngine {

// The host every way of running uses: an SDL window when a display is there
// and headless is not asked for, else the headless context. Kept to the end of
// the process: Mesa and SDL keep per-process state that outlives static
// destructors. Null (with the reason printed) when no GL context can be made.
GameHost* chooseHost(bool headless, const char* title, bool* windowed = nullptr);

// How the shell (the app or the toolkit's gallery) is run from the command line.
struct ShellRunOptions {
    bool headless = false;
    long frames = 0;  // 0: until the window closes, or the runner's own headless count
    std::string shotDir;
    long shotEvery = 120;
    std::string script;
};

// The loop's frame limit and, with a shot folder, its screenshots every shotEvery frames.
GameHost::Options runOptions(GameHost& host, long maxFrames, const std::string& shotDir, long shotEvery);

} // namespace GEngine
