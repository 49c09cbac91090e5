#pragma once
#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

// What the app delegate asks of the login screen at the root of the stack.
class ILoginView : public SKViewController {
public:
    // The wait view "正在进入游戏..." over the screen, blocking every touch.
    virtual void startLoadGameWait() = 0;
    virtual void stopLoadGaemWait() = 0;
    // The login that just ended was guest play.
    virtual bool isTryPlay() const = 0;
    // The fields show the first remembered account of the current platform type.
    virtual void initUseFirstAccount() = 0;
    // The update view, when the screen holds one, leaves it.
    virtual void removeUpdateView() {}
    // The store platform's login, started again for this screen after the game
    // left to switch account, has finished.
    virtual void NDSNSLoginOk(bool success, int error) {
        (void)success;
        (void)error;
    }
};

} // namespace GEngine
