#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "IPhoneView/ExitCodeSwitch.h"

namespace GEngine {

class CAppLifecycle;
class EAGLViewController;
class ESRenderer;
class IAppLifecycle;
class IDeviceInfo;
class ILoginView;
class ISystemProxy;
class IUrlLoader;
class PlatCenter;
class SKApplication;
class SKNavigationController;
class SKViewController;

// The application's entry and its one navigation stack: the login screen at the
// root, the game view pushed when login is complete and popped when the game
// asks to leave, and the application's activation and end passed to the game's
// frame loop. Main thread only.
class TilloraAppDelegate {
public:
    static constexpr const char* kLoginToGameNotify = "LoginToGameNotify";
    static constexpr const char* kTryPlayFile = "tryplay.plist";
    static constexpr const char* kTryPlayKey = "sq_ch_tryPlayId";

    struct Services {
        SKApplication* app = nullptr;
        PlatCenter* platCenter = nullptr;
        // Stand-ins; the delegate makes the real ones at launch when these are null.
        IAppLifecycle* lifecycle = nullptr;
        IDeviceInfo* device = nullptr;
        ISystemProxy* proxy = nullptr;
        IUrlLoader* urlLoader = nullptr;
        std::function<std::shared_ptr<ILoginView>()> makeLoginView;
        // The game view's renderer (and through it the client); null without GL.
        std::function<std::unique_ptr<ESRenderer>()> makeRenderer;
        // The native screen for a choice of the exit-code switch; placeholders when empty.
        std::function<std::shared_ptr<SKViewController>(const tag_exit_choice&)> makeNativeScreen;
        // The store platform's logout when leaving, and its login again after
        // code 20; the platform centre's store-platform centre when empty.
        std::function<void(bool switchAccount)> storeLogout;
        std::function<void()> storeLogin;
        // Ends the process at once, without clean-up: every file the game keeps
        // is written atomically, so nothing is lost.
        std::function<void()> quit;
    };

    explicit TilloraAppDelegate(Services services);
    ~TilloraAppDelegate();
    TilloraAppDelegate(const TilloraAppDelegate&) = delete;
    TilloraAppDelegate& operator=(const TilloraAppDelegate&) = delete;

    bool didFinishLaunching();
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void applicationWillTerminate();
    void applicationDidReceiveMemoryWarning();

    // "LoginToGameNotify": the wait view, then the game view on a later turn of
    // the main queue, once the wait view has been drawn.
    void loginToGame();
    void loadGameView();
    // "GameWillExitNotification": back to the login screen.
    void gameWillExit(int exitCode);

    // The game's controller while the game is on the stack, else null.
    EAGLViewController* gameController() const;
    // The game view is on top and no screen slides: the host shows the game.
    bool gameShown() const;
    SKNavigationController* navigation() const { return m_vcNavigation.get(); }
    ILoginView* loginView() const { return m_LoginView.get(); }
    bool glViewAdded() const { return m_bGlViewAdd; }
    // The application's life the delegate made at launch (null when one was given).
    CAppLifecycle* ownLifecycle() const { return m_ownLifecycle.get(); }
    // The stand-ins, given or made at launch; null before didFinishLaunching.
    IDeviceInfo* deviceInfo() const { return m_services.device; }
    ISystemProxy* systemProxy() const { return m_services.proxy; }
    IUrlLoader* urlLoader() const { return m_services.urlLoader; }
    // The login's probe of the game server through the stand-ins: the system
    // proxy goes to the data pool, done gets whether the server answered, on
    // the main queue.
    void netReachableTest(std::function<void(bool)> done);

private:
    void makeStandIns();
    void openNativeScreen(const tag_exit_choice& choice);
    void writeTryPlay();

    Services m_services;
    std::unique_ptr<CAppLifecycle> m_ownLifecycle;
    std::unique_ptr<IDeviceInfo> m_ownDevice;
    std::unique_ptr<ISystemProxy> m_ownProxy;
    // Goes before the main queue it posts to: the delegate goes before the application.
    std::unique_ptr<IUrlLoader> m_ownUrlLoader;
    std::weak_ptr<EAGLViewController> m_vcGLView;
    std::shared_ptr<ILoginView> m_LoginView;
    bool m_bGlViewAdd = false;
    std::shared_ptr<SKNavigationController> m_vcNavigation;
    std::vector<int> m_observers;
};

} // namespace GEngine
