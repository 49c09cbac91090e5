#pragma once
#include "startup/HostChoice.h"

namespace GEngine {

// tillora as the player gets it: the app shell with its login screen at the
// root, the game view pushed after login, native screens over the game, back to
// login when the game is left. In a window (or headless, pressing the login
// button by itself since nobody can), or a script of driver commands played
// against it headless, with the game's frames drawn between the shell's.
//
// Script commands besides the toolkit's:
//   game-code N      sets the game's code for the shell, as a game screen would
//   await TEXT       frames until the views show TEXT (30 s at most)
//   await-ranch      frames until the client has entered the ranch (60 s at most)
//   expect-game S    the game view's state: none, running, paused, native, leaving
//   game-shot FILE   the GL frame as PNG
class ShellApp {
public:
    using Options = ShellRunOptions;  // headless without a frame count: 600 frames
    // The process's exit status. Settings and credentials are set up by the caller.
    static int run(const Options& options);
};

} // namespace GEngine
