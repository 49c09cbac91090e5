#pragma once
// The shell on a fake clock with a navigation stack over a stand-in for the
// game view, as native screens over the game are opened: the driver, and the
// count of the notices that resume the game.
#include <memory>

#include "IPhoneView/FarmView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKWindow.h"

namespace tillora::test {

struct ShellStack {
    ShellStack() {
        nav = std::make_shared<GEngine::SKNavigationController>(std::make_shared<GEngine::SKViewController>());
        app.window().setRootViewController(nav);
        token = app.notifications().addObserver(GEngine::FarmView::kToGameNotification,
                                                [this](const GEngine::SKNotification&) { ++toGame; });
    }
    ~ShellStack() { app.notifications().removeObserver(token); }
    ShellStack(const ShellStack&) = delete;
    ShellStack& operator=(const ShellStack&) = delete;

    GEngine::SKFakeClock clock;
    GEngine::SKApplication app{clock};
    GEngine::SKDriver driver{app, clock};
    std::shared_ptr<GEngine::SKNavigationController> nav;
    int token = 0;
    int toGame = 0;
};

} // namespace tillora::test
