#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/shellkit/SKGeometry.h"
#include "Platform/shellkit/SKKeys.h"

namespace GEngine {

class SKApplication;
class SKFakeClock;
class SKView;

// Drives the shell as a player would, through the window's own input, on a fake
// clock: frames of 1/60 s, taps on a view found by text, tag or path, typing,
// keys, paste, the wheel; a text dump of the views and the canvas as PNG. Paths
// are child indices from the root ("0/2/1"); those under the alert layer start
// with "alert".
class SKDriver {
public:
    SKDriver(SKApplication& app, SKFakeClock& clock) : m_app(app), m_clock(clock) {}

    void frames(int count);
    // Runs after each frame's step (a host drawing something beside the shell).
    void setAfterFrame(std::function<void()> afterFrame) { m_afterFrame = std::move(afterFrame); }
    // A press and a release at the view's centre, a frame after each. False
    // (with the reason in error()) when no shown view matches, or when another
    // view (an alert, say) covers that centre so the press would land there;
    // the touch block only holds a press back, so it is sent.
    bool tapText(const std::string& text);
    bool tapTag(int tag);
    bool tapPath(const std::string& path);
    bool tapView(SKView* view);
    // A press and a release at a point of the window, whatever view is there
    // (a bare spot of a view whose centre another covers). False off the window.
    bool tapAt(double x, double y);
    // A press at the view's centre moved by dy points, then released.
    bool drag(SKView* view, double dy);
    bool wheel(SKView* view, double dy);
    void type(const std::string& utf8);
    void preedit(const std::string& utf8);
    // "Return", "Tab", "Backspace", "Delete", "Escape", "Left", "Right", "Up",
    // "Down", "Home", "End", with "Ctrl-" or "Shift-" before (Ctrl-A, Ctrl-C,
    // Ctrl-V, Ctrl-X). False for a name it does not know.
    bool key(const std::string& name);
    void paste(const std::string& utf8);

    // Views: alerts first, then the tree; only shown ones.
    SKView* findText(const std::string& text) const;
    SKView* findTag(int tag) const;
    SKView* findPath(const std::string& path) const;
    // One line a view: path, class, frame, tag, text, state.
    std::string dump() const;
    // Why a touch at p (window points) would not reach the view: the alert or
    // the view in front of it there, or the touch block, named; empty when the
    // touch reaches it (or a view inside it, or the one it sits in).
    std::string coverAt(const SKView& view, SKPoint p);
    // Class, path, tag and text of a view, for an error.
    std::string describe(const SKView& view) const;
    // The canvas after a frame, as PNG.
    bool png(const std::string& path);
    const std::string& error() const { return m_error; }

    static bool parseKey(const std::string& name, e_SKKey& key, int& modifiers);

private:
    bool tapFound(SKView* view, const std::string& missing);
    // The shown view's centre in window points; false with the reason otherwise.
    bool centreOf(SKView* view, const char* what, SKPoint& centre);
    // The view a touch at p reaches in front of the view, or null.
    SKView* inFrontAt(const SKView& view, SKPoint p);

    SKApplication& m_app;
    SKFakeClock& m_clock;
    std::string m_error;
    std::function<void()> m_afterFrame;
};

} // namespace GEngine
