#include "Platform/gl/GameHost.h"

#include "Platform/gl/IHostedGame.h"

namespace GEngine {

namespace {

// One flag for every host, so a signal handler need not know which one runs.
std::atomic<bool> g_stopAll{false};

} // namespace

void GameHost::requestStopAll() { g_stopAll.store(true); }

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
        if (last || (options.shotEvery > 0 && result.frames % options.shotEvery == 0)) shot(result.frames);
        present();
        if (leave) {
            result.code = code;
            break;
        }
        if (code != 0 && options.onOtherCode) options.onOtherCode(code);
        if (last) break;
        pacer.wait();
    }
    return result;
}

} // namespace GEngine
