#pragma once
#include <functional>
#include <memory>

#include "IPhoneView/ESRenderer.h"
#include "IPhoneView/ExitCodeSwitch.h"

namespace GEngine {

class SKNotificationCenter;

// The game view: the frame loop, the touches and the exit-code switch. The host
// calls displayFrame() once per display refresh; while the loop runs, every
// animationFrameInterval-th of them draws a frame. Main thread only.
//
// States: running (loop on), paused (loop off, as when the window is
// minimised), native (a native screen is over the game; activation does not
// restart the loop), leaving (code 1 or 20; nothing restarts it).
class EAGLView {
public:
    static constexpr const char* kIPhoneToGameNotify = "IPhoneToGameNotify";
    static constexpr const char* kGameWillExitNotification = "GameWillExitNotification";
    static constexpr const char* kExitCodeKey = "exitCode";

    enum e_state { STATE_RUNNING, STATE_PAUSED, STATE_NATIVE, STATE_LEAVING };

    struct Services {
        SKNotificationCenter* notifications = nullptr;
        // Makes the renderer; null when there is no GL context.
        std::function<std::unique_ptr<ESRenderer>()> makeRenderer;
        // The platform type now (the platform centre's).
        std::function<int()> platType;
        // Opens the native screen the switch chose over the game.
        std::function<void(const tag_exit_choice&)> openScreen;
        // Logs out of the store platform before leaving (platform type 10002).
        std::function<void(bool switchAccount)> storeLogout;
    };

    explicit EAGLView(Services services);
    ~EAGLView();
    EAGLView(const EAGLView&) = delete;
    EAGLView& operator=(const EAGLView&) = delete;

    // Makes the renderer and the client; false when either cannot be made.
    bool initData();
    // Loop settings to their start and the observer of the way back from native screens.
    void initLayer();
    void startAnimation();
    void stopAnimation();
    void setAnimationFrameInterval(int interval);
    // One display refresh.
    void displayFrame();
    // One frame and the switch on its code; returns the code.
    int drawView();
    // Touches in the game's logical points (top-left origin); forwarded only while the loop runs.
    void touchesBegan(int x, int y);
    void touchesMoved(int x, int y);
    void touchesEnded(int x, int y);
    // Back from a native screen.
    void iphoneViewToGame();
    void exitToLoginViewDelay(int code);
    // Lets go of the renderer (and the client) and of the observer.
    void reset();

    bool isAnimating() const { return m_animating; }
    int animationFrameInterval() const { return m_animationFrameInterval; }
    bool isInIOSUI() const { return m_InIOSUI; }
    bool isInit() const { return m_bInit; }
    e_state state() const;
    int deviceType() const { return m_eDeviceType; }
    void setDeviceType(int type) { m_eDeviceType = type; }
    ESRenderer* renderer() const { return m_renderer.get(); }

private:
    void observe();
    void stopObserving();

    Services m_services;
    std::unique_ptr<ESRenderer> m_renderer;
    bool m_animating = false;
    int m_animationFrameInterval = 1;
    long m_displayFrames = 0;
    bool m_bInit = false;
    bool m_InIOSUI = false;
    bool m_bLeaving = false;
    int m_eDeviceType = 1;
    int m_observer = 0;
};

} // namespace GEngine
