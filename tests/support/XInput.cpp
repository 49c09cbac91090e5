/*
 * Feeds keyboard and mouse input to windows on a virtual display by running xdotool, after binding
 * any symbols the keyboard map lacks. For an in-process window the input comes from a second
 * thread while the host's loop runs on the calling one; for a client run the login is typed step
 * by step.
 */
#include "tests/support/XInput.h"

#include <thread>

#include "Platform/gl/SdlWindowHost.h"
#include "tests/support/Xvfb.h"

#include <X11/Xlib.h>

namespace tillora::test {

bool bindKeysyms(const std::string& display, const std::vector<unsigned long>& keysyms) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(d, &low, &high);
    KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(low), high - low + 1, &perCode);
    size_t next = 0;
    // Searches downwards from the highest keycode and takes only codes with no symbol in any
    // column, so existing keys keep their meaning.
    for (int code = high; code >= low && next < keysyms.size(); --code) {
        bool free = true;
        for (int k = 0; k < perCode; ++k) free = free && map[(code - low) * perCode + k] == NoSymbol;
        if (!free) continue;
        // The same symbol fills the plain and the shifted column, so Shift does not change what
        // the key gives.
        KeySym sym[2] = {keysyms[next], keysyms[next]};
        XChangeKeyboardMapping(d, code, 2, sym, 1);
        ++next;
    }
    XFree(map);
    XSync(d, False);
    XCloseDisplay(d);
    // False when the free codes ran out; the symbols bound until then stay bound.
    return next == keysyms.size();
}

void XdoPlayer::operator()(std::vector<std::string> args) {
    args.insert(args.begin(), "/usr/bin/xdotool");
    std::string output;
    // run() stands first so that the command is carried out even after an earlier one failed,
    // while m_driven stays false from the first failure on.
    m_driven = m_x.run(args, output) && m_driven;
    std::this_thread::sleep_for(m_pause);
}

GEngine::GameHost::Result XdoPlayer::play(GEngine::SdlWindowHost& host, GEngine::IHostedGame& game,
                                          const std::function<void()>& steps) {
    std::thread player([&] {
        steps();
        m_x.closeWindow(host.nativeWindowId());
    });
    GEngine::GameHost::Options options;
    // Limits the run to 3600 frames, should closing the window not end it.
    options.maxFrames = 60 * 60;
    const GEngine::GameHost::Result result = host.run(game, options);
    // The thread uses steps and host by reference, so it must finish before this call returns.
    player.join();
    return result;
}

bool typeLogin(Xvfb& x, unsigned long window, const std::string& name, const std::string& password,
               std::string& output) {
    // The centre of the login screen's name field.
    constexpr int kNameX = 250, kNameY = 106;
    // Ctrl+A in each field selects what is already there, so the typed text replaces it.
    const std::vector<std::vector<std::string>> steps = {
        {"mousemove", "--window", std::to_string(window), std::to_string(kNameX), std::to_string(kNameY), "click", "1"},
        {"key", "ctrl+a"},
        {"type", "--delay", "150", name},
        {"key", "Tab"},
        {"key", "ctrl+a"},
        {"type", "--delay", "150", password},
        {"key", "Return"}};
    for (const std::vector<std::string>& step : steps) {
        std::vector<std::string> args = {"/usr/bin/xdotool"};
        args.insert(args.end(), step.begin(), step.end());
        if (!x.run(args, output)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    return true;
}

} // namespace tillora::test
