#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "Platform/shellkit/ISKViewHost.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKGeometry.h"
#include "Platform/shellkit/SKKeys.h"

namespace GEngine {

class ISKClock;
class SKAlertView;
class SKInteractionBlock;
class SKNotificationCenter;
class SKView;
class SKViewController;

// The shell's one window: the root view, the alert above it (one at a time, the
// rest queued), keyboard focus, the touch in progress, and the canvas it redraws
// when something changed. Main thread only. Touches and keys stop while the touch block
// is on; focus changes post the keyboard notices with the keyboard's height.
class SKWindow : public ISKViewHost {
public:
    SKWindow(const ISKClock& clock, SKInteractionBlock& interaction, SKNotificationCenter& notifications,
             std::function<double()> keyboardHeight, int scale = 1);
    ~SKWindow();
    SKWindow(const SKWindow&) = delete;
    SKWindow& operator=(const SKWindow&) = delete;

    SKView& root() { return *m_root; }
    const std::shared_ptr<SKView>& rootView() const { return m_root; }
    SKCanvas& canvas() override { return m_canvas; }
    double now() const override;
    SKRect bounds() const { return {0, 0, double(m_canvas.widthPoints()), double(m_canvas.heightPoints())}; }

    // Its view fills the window; the previous controller's view leaves.
    void setRootViewController(std::shared_ptr<SKViewController> controller);
    const std::shared_ptr<SKViewController>& rootViewController() const { return m_rootController; }

    // Animations, then a redraw of the marked rows; true when the canvas changed.
    bool step();
    void markDirty(const SKRect& windowRect) override;
    bool needsRender() const { return m_dirty; }

    // Input in window points. Touches go nowhere while the application's touches
    // are blocked; while an alert shows, only to the alert.
    void touchDown(SKPoint p);
    void touchMove(SKPoint p);
    void touchUp(SKPoint p);
    void wheel(SKPoint at, double dx, double dy);
    void keyDown(e_SKKey key, int modifiers);
    void textInput(const std::string& utf8);
    void textEditing(const std::string& preedit, int cursor);

    // Focus: the focused view receives keys and text; the keyboard notifications follow.
    bool focus(SKView* view) override;
    void resignFocus() override;
    SKView* focused() const override { return m_focused.lock().get(); }
    void focusNext(bool backwards);
    // Whether text input is wanted, and where the caret is (window points).
    bool textInputRect(SKRect& rect) const;

    // The view a touch at p begins its search at (the alert's while one shows);
    // null while the touch block holds touches back.
    SKView* touchTarget(SKPoint p);

    void presentAlert(std::shared_ptr<SKAlertView> alert) override;
    // Called by the alert shown when a button closed it.
    void alertDismissed(SKAlertView* alert) override;
    SKAlertView* visibleAlert() const;
    size_t queuedAlerts() const { return m_alerts.size(); }
    SKView& alertLayer() { return *m_alertLayer; }

    void viewLeaving(SKView* view) override;

private:
    // The touch block holds input back, unless a sheet above it is shown.
    bool inputBlocked() const;
    void showNextAlert();
    SKView* hitTest(SKPoint p);

    void postKeyboard(const char* name);

    const ISKClock& m_clock;
    SKInteractionBlock& m_interaction;
    SKNotificationCenter& m_notifications;
    std::function<double()> m_keyboardHeight;
    SKCanvas m_canvas;
    std::shared_ptr<SKView> m_root;
    std::shared_ptr<SKView> m_alertLayer;
    std::shared_ptr<SKViewController> m_rootController;
    std::deque<std::shared_ptr<SKAlertView>> m_alerts;  // front: the one shown
    std::weak_ptr<SKView> m_focused;
    std::weak_ptr<SKView> m_touched;
    bool m_dirty = true;
    SKRect m_dirtyRect;
};

} // namespace GEngine
