#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Platform/gl/GameHost.h"

namespace GEngine {
class IHostedGame;
class SdlWindowHost;
} // namespace GEngine

namespace tillora::test {

// Binds the keysyms to keycodes the server leaves free. xdotool types a
// character missing from the keymap by binding a scratch keycode and taking it
// back at once, and a client slow to read its events (a loaded machine) may look
// the keycode up after it is gone; bound beforehand and typed slowly, the
// characters arrive.
// Keysyms as X numbers them (0x1000000 + the code point for Unicode ones).
bool bindKeysyms(const std::string& display, const std::vector<unsigned long>& keysyms);

class Xvfb;

// The login screen's account road typed into the window: a click on the name
// field, its text replaced by the name, Tab, the password in place of what the
// field held, Return. False (with xdotool's output) when a command failed.
bool typeLogin(Xvfb& x, unsigned long window, const std::string& name, const std::string& password,
               std::string& output);

// Plays xdotool commands on a virtual display, each followed by a pause in
// which the window's loop takes the events.
class XdoPlayer {
public:
    XdoPlayer(Xvfb& x, std::chrono::milliseconds pause) : m_x(x), m_pause(pause) {}
    // One command ("click", "1"); xdotool itself is put in front.
    void operator()(std::vector<std::string> args);
    // Runs the game in the host's window (an hour of frames at most, a guard)
    // while the steps play on a thread of their own, then closes the window;
    // the loop's result.
    GEngine::GameHost::Result play(GEngine::SdlWindowHost& host, GEngine::IHostedGame& game,
                                   const std::function<void()>& steps);
    // False once a command failed.
    bool driven() const { return m_driven; }

private:
    Xvfb& m_x;
    std::chrono::milliseconds m_pause;
    bool m_driven = true;
};

} // namespace tillora::test
