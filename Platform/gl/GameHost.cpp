/*
 * run() repeats one fixed pass: check for a stop, pump events, run a game frame, take a picture if
 * due, present, then wait on the pacer. Events queued by other threads gather in m_events under a
 * mutex until deliverQueued() hands them to the game.
 */
#include "Platform/gl/GameHost.h"

#include <cstdio>
#include <filesystem>

#include "Platform/gl/IHostedGame.h"

namespace GEngine {

namespace {

// One flag for every host, so a signal handler need not know which one runs.
std::atomic<bool> g_stopAll{false};

} // namespace

void GameHost::requestStopAll() { g_stopAll.store(true); }

std::function<void(long)> GameHost::pngWriter(GameHost& host, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The returned function refers to host, so host must outlive it; dir is copied. Frame 42
    // becomes "frame-00042.png".
    return [&host, dir](long frame) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05ld.png", frame);
        const std::string path = (std::filesystem::path(dir) / name).string();
        if (host.writePng(path))
            std::printf("%s\n", path.c_str());
        else
            std::fprintf(stderr, "tillora: cannot write %s\n", path.c_str());
        std::fflush(stdout);
    };
}

void GameHost::queueEvent(const Event& event) {
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    m_events.push_back(event);
}

void GameHost::deliverQueued(IHostedGame& game) {
    std::vector<Event> events;
    {
        std::lock_guard<std::mutex> lock(m_eventsMutex);
        // Swapping under the lock and delivering outside it lets a game handler call queueEvent
        // without deadlock; such an event waits for the next delivery.
        events.swap(m_events);
    }
    for (const Event& e : events) {
        switch (e.kind) {
        case Event::TouchDown: game.touchDown(e.x, e.y); break;
        case Event::TouchMove: game.touchMove(e.x, e.y); break;
        case Event::TouchUp: game.touchUp(e.x, e.y); break;
        case Event::Key: game.keyDown(e.key, e.modifiers); break;
        case Event::Text: game.textInput(e.text); break;
        case Event::Editing: game.textEditing(e.text, e.cursor); break;
        case Event::Wheel: game.wheel(e.x, e.y, e.dx, e.dy); break;
        }
    }
}

void GameHost::clearStopAll() { g_stopAll.store(false); }

GameHost::Result GameHost::run(IHostedGame& game, const Options& options) {
    Result result;
    FramePacer pacer(options.framesPerSecond);
    long lastShot = 0;
    // Pictures are read before the frame is shown: a window's buffer is gone
    // once it is swapped.
    auto shot = [&](long frame) {
        if (options.onShot && frame != lastShot) options.onShot(frame);
        lastShot = frame;
    };
    while (true) {
        // exchange uses up this host's own request, so it ends one run; g_stopAll stays set and
        // ends later runs too until clearStopAll().
        if (m_stop.exchange(false) || g_stopAll.load()) {
            result.stopped = true;
            break;
        }
        if (!pumpEvents(game)) {
            result.closed = true;
            break;
        }
        const int code = game.frame();
        ++result.frames;
        const bool leave = isLeaveCode(code);
        const bool last = leave || (options.maxFrames > 0 && result.frames >= options.maxFrames);
        // With shotEvery 10 and maxFrames 25, pictures are taken at frames 10, 20 and 25.
        if (last || (options.shotEvery > 0 && result.frames % options.shotEvery == 0)) shot(result.frames);
        present();
        if (leave) {
            result.code = code;
            break;
        }
        if (code != 0 && options.onOtherCode) options.onOtherCode(code);
        // Tested after present(), so the last frame is still shown but not waited on.
        if (last) break;
        pacer.wait();
    }
    return result;
}

} // namespace GEngine
