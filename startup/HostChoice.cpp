/*
 * Makes the window or headless host on first need and reuses it on later calls, and builds the
 * loop's options for it.
 */
#include "startup/HostChoice.h"

#include <cstdio>
#include <string>

#include "Platform/gl/HeadlessHost.h"
#include "Platform/gl/SdlWindowHost.h"

namespace GEngine {

GameHost* chooseHost(bool headless, const char* title, bool* windowed) {
    if (windowed) *windowed = false;
    if (!headless && SdlWindowHost::displayAvailable()) {
        static SdlWindowHost* window = new SdlWindowHost();
        std::string error;
        if (window->open(480, 320, title, &error)) {
            if (windowed) *windowed = true;
            return window;
        }
        // A window that fails to open is not fatal: the run goes on headless, and windowed stays
        // false so that the caller can tell.
        std::fprintf(stderr, "tillora: no window (%s); running headless\n", error.c_str());
    }
    static HeadlessHost* host = new HeadlessHost();
    if (!host->ok()) {
        std::fprintf(stderr, "tillora: no GL context: %s\n", host->error().c_str());
        return nullptr;
    }
    return host;
}

GameHost::Options runOptions(GameHost& host, long maxFrames, const std::string& shotDir, long shotEvery) {
    GameHost::Options options;
    options.maxFrames = maxFrames;
    // Without a folder, shotEvery is ignored and the default options stand.
    if (!shotDir.empty()) {
        options.shotEvery = shotEvery;
        options.onShot = GameHost::pngWriter(host, shotDir);
    }
    return options;
}

} // namespace GEngine
