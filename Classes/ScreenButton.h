#pragma once
#include <memory>
#include <string>

#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

// A button of a login-side screen whose press runs one of the screen's own
// operations; the screen is held weakly, so a press after it went does nothing.
template <class Screen>
std::shared_ptr<SKButton> screenButton(Screen& screen, const SKRect& frame, const std::string& title,
                                       void (Screen::*press)(), e_SKButtonStyle style = SK_BUTTON_ROUNDED_RECT) {
    auto b = std::make_shared<SKButton>(frame, style);
    b->setTitle(title);
    std::weak_ptr<SKViewController> weak = screen.weak_from_this();
    b->addAction([weak, press](SKButton&) {
        if (auto s = std::static_pointer_cast<Screen>(weak.lock())) ((*s).*press)();
    });
    return b;
}

} // namespace GEngine
