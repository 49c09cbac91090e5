#pragma once
#include <functional>

namespace GEngine {

// What the application is told about its own life: it stops being active (the
// window is minimised), becomes active again (restored), or must end (window
// closed, SIGTERM). The handlers run on the main thread.
class IAppLifecycle {
public:
    struct Handlers {
        std::function<void()> resignActive;
        std::function<void()> becomeActive;
        std::function<void()> terminate;
    };

    virtual ~IAppLifecycle() = default;
    // Replaces the handlers; a missing one is skipped.
    virtual void setHandlers(Handlers handlers) = 0;
};

} // namespace GEngine
