#pragma once
#include <functional>
#include <memory>
#include <string>

#include "IPhoneView/ExitCodeSwitch.h"
#include "Platform/shellkit/SKGeometry.h"

namespace GEngine {

class FarmView;
class FarmViewController;
class SKNavigationController;

// Opens the native screen an exit code chose in its frame: the screen made for
// the choice, wrapped in a FarmViewController that it knows as its controller,
// pushed animated. A screen kind whose own maker is not installed opens as the
// bare frame with its title, so "返回" still leads back to the game.
class NativeScreenFrame {
public:
    using Maker = std::function<std::shared_ptr<FarmView>(const SKRect& frame, const tag_exit_choice& choice)>;

    // The maker of one screen kind; an empty one restores the bare frame.
    static void setMaker(e_native_screen screen, Maker maker);
    // The screen's title in its frame ("" for a kind without one).
    static std::string title(const tag_exit_choice& choice);
    // Null for a choice that opens no framed screen.
    static std::shared_ptr<FarmView> make(const SKRect& frame, const tag_exit_choice& choice);
    // Wraps the screen in a controller that it knows as its own and pushes that
    // (animated); the controller.
    static std::shared_ptr<FarmViewController> push(std::shared_ptr<FarmView> screen, SKNavigationController& nav);
    // Makes, wraps and pushes; the pushed controller, or null when nothing opened.
    static std::shared_ptr<FarmViewController> open(const tag_exit_choice& choice, SKNavigationController& nav,
                                                     const SKRect& frame);
};

} // namespace GEngine
