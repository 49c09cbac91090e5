/*
 * Starts a virtual X server, learns its display number from its log, and runs client programs
 * against that display. start() has to succeed first, because the other calls reach the server
 * through the display name it stores. Windows are found by xdotool, while the close request goes
 * through Xlib directly.
 */
#include "tests/support/Xvfb.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace tillora::test {

Xvfb::Xvfb() = default;

Xvfb::~Xvfb() { m_server.stop(); }

bool Xvfb::start(std::string* error) {
    // -displayfd: Xvfb picks a free display and writes its number to fd 1 (the log).
    const std::string log = m_dir.file("xvfb.log");
    if (!m_server.start({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"}, log)) {
        if (error) *error = "Xvfb did not start";
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        std::istringstream lines(readFile(log));
        // Other messages may share the log, so only a line made of digits alone counts: "99"
        // becomes ":99".
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
                m_display = ":" + line;
                return true;
            }
        // A server that has ended will write no number, so the wait stops before its 20 seconds
        // are up.
        if (!m_server.running()) break;
        // Waiting for another program to come up.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (error) *error = "Xvfb gave no display: " + readFile(log);
    return false;
}

bool Xvfb::run(const std::vector<std::string>& argv, std::string& output, std::chrono::milliseconds limit) {
    ServerProcess program;
    const std::string log = m_dir.file("client.log");
    if (!program.start(argv, log, {"DISPLAY=" + m_display})) return false;
    int status = -1;
    const bool ended = program.wait(limit, status);
    // Read before the verdict, so the caller gets the output of a failed or overlong program too.
    output = readFile(log);
    return ended && status == 0;
}

bool Xvfb::findWindow(const std::string& name, unsigned long& window, std::chrono::milliseconds limit) {
    std::string output;
    if (!run({"/usr/bin/xdotool", "search", "--sync", "--onlyvisible", "--name", name}, output, limit)) return false;
    // The ids come one to a line and strtoul stops at the first line's end, so the first match
    // wins. Text without a number gives 0, which counts as not found.
    window = std::strtoul(output.c_str(), nullptr, 10);
    return window != 0;
}

bool Xvfb::closeWindow(unsigned long window) {
    Display* display = XOpenDisplay(m_display.c_str());
    if (!display) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. A nonzero
    // status says the event was sent, not that the window has closed.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

} // namespace tillora::test
