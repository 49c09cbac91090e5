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
    // The last picture a wait grabbed, written as PNG for a failure.
    bool writeLast(const std::string& path) const;

private:
    std::string m_display;
    unsigned long m_window;
    Picture m_last;
};

} // namespace tillora::test
