#pragma once
#include <chrono>
#include <string>

#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace tillora::test {

// A virtual X display of the test's own (Xvfb on a free display number), gone
// with the object. Tests that need a display start one: CI has none.
class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    bool start(std::string* error);
    // ":N"
    const std::string& display() const { return m_display; }

    // Runs an X client program (xdotool) on the display until it ends; its
    // output, and whether it ended with 0.
    bool run(const std::vector<std::string>& argv, std::string& output,
             std::chrono::milliseconds limit = std::chrono::seconds(30));
    // The id of the first window whose name matches, waiting for it to be mapped.
    bool findWindow(const std::string& name, unsigned long& window, std::chrono::milliseconds limit);
    // Asks the window to close as a window manager would: WM_DELETE_WINDOW.
    bool closeWindow(unsigned long window);

private:
    TempDir m_dir;
    ServerProcess m_server;
    std::string m_display;
};

} // namespace tillora::test
