// The hosts' frame loop on the headless context: frame limits, screenshots of the
// frame just drawn, the codes that leave the game and those handed back, stops
// from other threads and from signals, and the 60-a-second pacing.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "Platform/gl/HeadlessHost.h"
#include "Platform/gl/IHostedGame.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"

using namespace GEngine;

namespace {

// Clears each frame to a grey of its number and returns the scripted codes.
class ScriptedGame : public IHostedGame {
public:
    explicit ScriptedGame(std::vector<int> codes = {}) : m_codes(std::move(codes)) {}
    int frame() override {
        ++frames;
        glClearColor(frames / 255.0f, frames / 255.0f, frames / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const size_t i = static_cast<size_t>(frames - 1);
        return i < m_codes.size() ? m_codes[i] : 0;
    }
    void touchDown(int, int) override { ++touches; }
    void touchMove(int, int) override { ++touches; }
    void touchUp(int, int) override { ++touches; }
    int frames = 0;
    int touches = 0;

private:
    std::vector<int> m_codes;
};

// One host for the program: the tests' context is the one headless context.
HeadlessHost& host() {
    static HeadlessHost* h = [] {
        tillora::test::glContext();  // made first, so its state is the one reset
        return new HeadlessHost();
    }();
    h->context().makeCurrent();
    return *h;
}

TEST(GameHostGl, RunsToItsLimitAndShootsTheFramesAsDrawn) {
    ASSERT_TRUE(host().ok()) << host().error();
    ScriptedGame game;
    tillora::test::TempDir dir;
    std::vector<long> shots;
    GameHost::Options options;
    options.maxFrames = 10;
    options.shotEvery = 3;
    options.onShot = [&](long frame) {
        shots.push_back(frame);
        ASSERT_TRUE(host().writePng(dir.file("f" + std::to_string(frame) + ".png")));
        // The frame's own colour, read before it is shown.
        uint8_t px[4];
        ASSERT_TRUE(host().context().readPixel(5, 5, px));
        EXPECT_NEAR(px[0], frame, 1);
    };
    const GameHost::Result r = host().run(game, options);
    EXPECT_EQ(r.frames, 10);
    EXPECT_EQ(game.frames, 10);
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.closed || r.stopped);
    EXPECT_EQ(shots, (std::vector<long>{3, 6, 9, 10}));
    EXPECT_FALSE(tillora::test::readFile(dir.file("f10.png")).empty());
    EXPECT_EQ(game.touches, 0) << "no events without a window";
}

TEST(GameHostGl, LeavingCodesEndTheRunOthersAreHandedBack) {
    ASSERT_TRUE(host().ok());
    for (int leave : {1, 20}) {
        ScriptedGame game({0, 13, 0, 9, leave, 0});
        std::vector<int> other;
        std::vector<long> shots;
        GameHost::Options options;
        options.onOtherCode = [&](int code) { other.push_back(code); };
        options.onShot = [&](long frame) { shots.push_back(frame); };
        const GameHost::Result r = host().run(game, options);
        EXPECT_EQ(r.frames, 5);
        EXPECT_EQ(r.code, leave);
        EXPECT_EQ(other, (std::vector<int>{13, 9}));
        EXPECT_EQ(shots, (std::vector<long>{5})) << "the last frame is shot";
    }
}

TEST(GameHostGl, AStopEndsTheRunFromAnotherThread) {
    ASSERT_TRUE(host().ok());
    ScriptedGame game;
    GameHost::Options options;
    options.maxFrames = 100000;
    std::thread stopper([] {
        // A few frames' worth of waiting, then the stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        host().requestStop();
    });
    const GameHost::Result r = host().run(game, options);
    stopper.join();
    EXPECT_TRUE(r.stopped);
    EXPECT_GT(r.frames, 0);
    EXPECT_LT(r.frames, 100000);
}

void onSignal(int) { GameHost::requestStopAll(); }

// Raises the signal in its third frame.
class RaisingGame : public ScriptedGame {
public:
    int frame() override {
        ScriptedGame::frame();
        if (frames == 3) std::raise(SIGUSR1);
        return 0;
    }
};

TEST(GameHostGl, ASignalStopsTheRun) {
    ASSERT_TRUE(host().ok());
    struct sigaction action {}, old{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, &old);
    RaisingGame game;
    GameHost::Options options;
    options.maxFrames = 100000;
    const GameHost::Result r = host().run(game, options);
    sigaction(SIGUSR1, &old, nullptr);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.frames, 3);
    // A stop asked for before a run starts ends it at once.
    ScriptedGame idle;
    EXPECT_EQ(host().run(idle, options).frames, 0);
    GameHost::clearStopAll();
    options.maxFrames = 2;
    EXPECT_EQ(host().run(idle, options).frames, 2);
}

TEST(GameHostGl, FramesComeNoFasterThanSixtyASecond) {
    ASSERT_TRUE(host().ok());
    ScriptedGame game;
    GameHost::Options options;
    options.maxFrames = 13;
    const auto start = std::chrono::steady_clock::now();
    host().run(game, options);
    // Twelve waits between thirteen frames, each to the next 1/60 s tick.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(12 * 1000 / 60));
}

} // namespace
