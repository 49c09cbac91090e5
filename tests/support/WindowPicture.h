#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "tests/support/DemoRun.h"

namespace tillora::test {

// A window's pixels on an X display as the server holds them (what the window
// shows), for windowed cases that wait for what the next click needs.
class WindowPicture {
public:
    struct Area {
        int x0, y0, x1, y1;  // window points, x1 and y1 excluded
    };

    WindowPicture(std::string display, unsigned long window) : m_display(std::move(display)), m_window(window) {}

    // The window now, RGBA top row first; false when it cannot be read.
    bool grab(Picture& picture) const;
    // Until the window passes the check and the area shows the same pixels on
    // two grabs in a row (nothing slides or blinks there), or the limit passes.
    bool awaitStill(const Area& area, const std::function<bool(const Picture&)>& check,
                    std::chrono::milliseconds limit = std::chrono::seconds(20));
    // The same for the area around a point (16 x 12). On failure the last
    // picture goes to the artifacts as WindowPicture-<name>.png and error says
    // what did not show, and where that picture is.
    bool awaitAt(int x, int y, const std::function<bool(const Picture&)>& check, const std::string& name,
                 std::string& error);
    // The last picture a wait grabbed, written as PNG for a failure.
    bool writeLast(const std::string& path) const;

private:
    std::string m_display;
    unsigned long m_window;
    Picture m_last;
};

// The demo run's screens as the window shows them (480 x 320 points): each is
// the share of an area's pixels of the colour that marks it.
namespace DemoLooks {
using Look = std::function<bool(const Picture&)>;
// The login screen, nothing over it: its green top band.
extern const Look kLoginScreen;
// The update the login's reply offers: the alert's dark blue box.
extern const Look kUpdateOffer;
// The own ranch's top bar: the green friends button.
extern const Look kOwnBar;
// The friend grid once filled: the second friend's delete button.
extern const Look kFriendGrid;
// A visited ranch's bar: its blue leave-message button.
extern const Look kVisitedBar;
// A native frame over the game: its grey ground.
extern const Look kNativeFrame;
// The home button of a visited ranch (orange) and of the own one (green).
extern const Look kVisitedHome;
extern const Look kOwnHome;
// The exit confirmation's green "确定".
extern const Look kExitBox;
} // namespace DemoLooks

} // namespace tillora::test
