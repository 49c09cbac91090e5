#pragma once
#include <string>

#include "FzCore/base/CRefBase.h"
#include "FzCore/ui/CQvTimer.h"

namespace GEngine {

class CView;
class CFrame;
class CBlinkViewBase;
class CToastViewBase;
class CMessageBoxBase;
class CUIMouseListener;
class CUIAnimationListener;
class IVedioDriver;

// The one owner of the 2D interface: the root view and its fixed layers, the
// screen size, the waiting view, toast, message box and picture animation, the UI
// timers, and the per-frame UI pass drawn after the 3D scene.
//
// Root children, first to last: the content layer (all screens), the message box,
// the animation view (modal), the waiting view (modal), the toast.
class CUIManager : public CRefBase {
public:
    // The manager, made on first call (which also makes the UI timers anew).
    static CUIManager* getInstance();
    // The manager when one exists, else null (never makes one).
    static CUIManager* peekInstance();
    // Deletes the manager (the device does this at teardown).
    static void destroyInstance();

    ~CUIManager() override;

    void setVedioDriver(IVedioDriver* driver) { m_pDriver = driver; }
    IVedioDriver* getVedioDriver() const { return m_pDriver; }

    CView* getRootView() const;
    CView* getContentView() const;
    CFrame* getWaitingView() const { return m_pWaitingView; }
    CToastViewBase* getToastView() const { return m_pToastView; }
    CMessageBoxBase* getMessageBox() const { return m_pMessageBox; }
    CBlinkViewBase* getAnimationView() const { return m_pAnimationView; }

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // While off, touches that hit a view are swallowed; the 3D scene still gets
    // the others.
    void setUIInputEnabled(bool enabled) { m_bUIInput = enabled; }
    bool isUIInputEnabled() const { return m_bUIInput; }

    // Stores the screen size and lays out the whole tree; also lets views lay
    // themselves out from now on.
    void requestLayout(int width, int height);
    // Adds a screen or overlay to the content layer.
    void addContentView(CView* view);
    // The previous waiting view is only detached (its owner keeps it).
    void addWaitingView(CFrame* view);
    // The previous toast / message box is deleted.
    void addToastView(CToastViewBase* view);
    void addMessageBox(CMessageBoxBase* view);
    // Installs the picture animation view: stopped, modal, touchable, centred on
    // the root. The previous one is deleted. The manager makes a CBlinkView at start.
    void addAnimationView(CBlinkViewBase* view);

    void showWaitingView(bool show);
    // Nothing for an empty text; durationMs below 1 means 2500.
    void showToastView(const std::string& text, int durationMs, bool modal);
    // The box owns positive (deleted when no box is installed). third and the last
    // value are not used.
    void showMessageBox(const std::string& title, const std::string& content, const std::string& third,
                        CUIMouseListener* positive, int unused = 0);
    void hideMessageBox();
    // Plays the pictures firstId..lastId of the default package on the animation
    // view; listener is owned (deleted when no animation view is installed).
    void showAnimation(int firstId, int lastId, float intervalMs, int width, int height, int repeat,
                       CUIAnimationListener* listener, bool toTop);

    int setTimer(int id, int intervalMs, QvTimerProc callback, void* user, int maxCount, int maxTimeMs);
    bool isTimerValid(int id) const;
    void killTimer(int id);
    // Pause, resume, restart or kill one timer (CQvTimer::eTimerOp).
    bool processTimer(int id, int op);

    // The frame's UI pass: timers, queued texture work, then the tree in an
    // orthographic projection. dt in milliseconds.
    void renderUI(float dt);
    // The same bookkeeping without GL: timers, then the layout the next draw would
    // do. For code that must hit-test before anything was drawn (and headless tests).
    void updateUI(float dt);
    // Deletes the whole view tree (device teardown).
    void removeAllViews();

    static CQvTimer* m_pTimer;

private:
    CUIManager();
    CUIManager(const CUIManager&) = delete;
    CUIManager& operator=(const CUIManager&) = delete;
    void layoutPending(CView* view);

    static CUIManager* s_instance;

    IVedioDriver* m_pDriver = nullptr;
    CFrame* m_pRootView = nullptr;
    CFrame* m_pContentView = nullptr;
    CFrame* m_pWaitingView = nullptr;
    CToastViewBase* m_pToastView = nullptr;
    CMessageBoxBase* m_pMessageBox = nullptr;
    CBlinkViewBase* m_pAnimationView = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_bUIInput = true;
};

} // namespace GEngine
