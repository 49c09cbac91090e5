#pragma once
#include "startup/HostChoice.h"

namespace GEngine {

// tillora --shell-gallery and --script: the shell toolkit's gallery in the window
// (or headless, on a clock that moves 1/60 s a frame), or a script of driver
// commands played against it headless. The settings file is read when there is
// one, for window_scale (1 or 2) and screen_keyboard (1: the phone's keyboard
// height in the keyboard notices); the game's settings are not needed.
class ShellGallery {
public:
    using Options = ShellRunOptions;  // headless without a frame count: 60 frames
    // The process's exit status.
    static int run(const Options& options);
};

} // namespace GEngine
