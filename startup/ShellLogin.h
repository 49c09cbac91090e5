#pragma once
#include <functional>
#include <memory>

namespace GEngine {

class ILoginView;
class SKApplication;

// The shell's login screen, and its press for a run without a window.
class ShellLogin {
public:
    // The version the login screen shows as "V…".
    static const char* buildVersion();
    // probe: the reachability test before an account login (none: reachable).
    static std::shared_ptr<ILoginView> makeLoginView(SKApplication& app, std::function<void()> quit,
                                                     std::function<void(std::function<void(bool)>)> probe = {});
    // Nobody can type into a run without a window: the demo account of the
    // settings (or guest play with demo_guest = 1) is entered and the login
    // pressed. False when the screen is not the login screen.
    static bool pressLogin(ILoginView* login);
    // One turn of that run: an update verdict's alert is answered with its last
    // button ("开始升级" or "继续"), as Return would.
    static void answerVerdict(ILoginView* login);
};

} // namespace GEngine
