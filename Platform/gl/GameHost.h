#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/gl/FramePacer.h"
#include "Platform/shellkit/SKKeys.h"

namespace GEngine {

class IHostedGame;

// The frame loop both hosts share: events, one frame of the game, the picture
// shown, then the pacer's wait until the next 1/60 s. It ends when the window
// closes, a stop is asked for (a signal handler may ask), the game returns a
// code that leaves the game, or the frame limit is reached.
class GameHost {
public:
    struct Options {
        // 0: no limit.
        long maxFrames = 0;
        // Called with the frame number, before the frame is shown, every
        // shotEvery frames and for the last frame of a limited or left run (0:
        // only the last).
        long shotEvery = 0;
        std::function<void(long frame)> onShot;
        // Codes the game returns that are not 0 and do not leave it; the host
        // takes them back (the screens they ask for are not part of this host).
        std::function<void(int code)> onOtherCode;
        double framesPerSecond = 60.0;
    };
    struct Result {
        long frames = 0;
        int code = 0;         // the code that ended the loop, else 0
        bool closed = false;  // the window was closed
        bool stopped = false; // a stop was asked for
    };
    // The codes with which the game asks to leave for the login screen.
    static bool isLeaveCode(int code) { return code == 1 || code == 20; }

    virtual ~GameHost() = default;

    Result run(IHostedGame& game, const Options& options);
    // Safe from a signal handler and from other threads. A stop asked for before
    // run() ends that run at once.
    void requestStop() { m_stop.store(true); }
    static void requestStopAll();
    static void clearStopAll();

    // An input event handed in from outside the window system (a driver, a test):
    // both hosts deliver those queued before the frame, in order. Any thread.
    struct Event {
        enum Kind { TouchDown, TouchMove, TouchUp, Key, Text, Editing, Wheel } kind = TouchDown;
        int x = 0, y = 0;
        e_SKKey key = SK_KEY_NONE;
        int modifiers = 0;
        std::string text;
        int cursor = 0;
        double dx = 0, dy = 0;
    };
    void queueEvent(const Event& event);

    // An onShot that writes the host's frame as DIR/frame-NNNNN.png (the folder
    // made first) and prints each path written on stdout.
    static std::function<void(long)> pngWriter(GameHost& host, const std::string& dir);

    // The frame just drawn, as an RGBA PNG.
    virtual bool writePng(const std::string& path) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Makes the host's GL context current on the calling thread.
    virtual bool makeCurrent() = 0;

protected:
    GameHost() = default;
    // Delivers the waiting events to the game; false when the window was closed.
    virtual bool pumpEvents(IHostedGame& game) = 0;
    // Shows the frame (swaps, or finishes drawing headless).
    virtual void present() = 0;
    // Hands the queued events to the game.
    void deliverQueued(IHostedGame& game);

private:
    std::atomic<bool> m_stop{false};
    std::mutex m_eventsMutex;
    std::vector<Event> m_events;
};

} // namespace GEngine
