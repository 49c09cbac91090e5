#pragma once
#include <functional>
#include <memory>

#include "IPhoneView/ExitCodeSwitch.h"

namespace GEngine {

class SKApplication;
class SKViewController;
class TilloraAppDelegate;

// The shell's screens made outside the native frame: the registration screen
// that code 27 opens over the trial ranch.
class ShellRegister {
public:
    // The probe of the game server through the delegate's stand-ins, once it
    // has launched (before that: reachable).
    static std::function<void(std::function<void(bool)>)> probe(TilloraAppDelegate* const& launched);
    // The screen for a choice of the exit-code switch; null for the others.
    static std::shared_ptr<SKViewController> makeScreen(SKApplication& app, const tag_exit_choice& choice,
                                                        TilloraAppDelegate* const& launched);
};

} // namespace GEngine
