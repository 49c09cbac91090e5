// The SDL2 window host on a virtual X display: real X pointer events (xdotool)
// become the game's touches with the window's top-left origin, motion counts only
// while the button is held, and a window manager's close request ends the loop.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Platform/gl/IHostedGame.h"
#include "Platform/gl/SdlWindowHost.h"
#include "tests/support/WindowStart.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"

using namespace GEngine;

namespace {

struct Touch {
    char kind;  // 'd' down, 'm' move, 'u' up
    int x, y;
};

class RecordingGame : public IHostedGame {
public:
    int frame() override {
        glClearColor(0.2f, 0.6f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return 0;
    }
    void touchDown(int x, int y) override { add('d', x, y); }
    void touchMove(int x, int y) override { add('m', x, y); }
    void touchUp(int x, int y) override { add('u', x, y); }
    std::vector<Touch> touches() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_touches;
    }

private:
    void add(char kind, int x, int y) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_touches.push_back({kind, x, y});
    }
    std::mutex m_mutex;
    std::vector<Touch> m_touches;
};

TEST(WindowHost, PointerEventsBecomeTouchesAndClosingEndsTheLoop) {
    tillora::test::Xvfb x;
    std::string error, window;
    SdlWindowHost* host = nullptr;
    // Nothing is typed: the locale is left as it is.
    ASSERT_TRUE(tillora::test::openShellWindow(x, "HostProbe", host, window, error, false)) << error;
    EXPECT_EQ(host->width(), 480);
    EXPECT_EQ(host->height(), 320);
    ASSERT_NE(window, "0");

    RecordingGame game;
    // The loop takes the event in its next frame.
    tillora::test::XdoPlayer xdo(x, std::chrono::milliseconds(150));
    const GameHost::Result r = xdo.play(*host, game, [&] {
        xdo({"mousemove", "--window", window, "40", "30"});  // no button: no touch
        xdo({"mousemove", "--window", window, "100", "50"});
        xdo({"mousedown", "1"});
        xdo({"mousemove", "--window", window, "200", "120"});
        xdo({"mousemove", "--window", window, "300", "200"});
        xdo({"mouseup", "1"});
        xdo({"mousemove", "--window", window, "400", "300"});  // released: no touch
    });
    EXPECT_TRUE(xdo.driven());
    EXPECT_TRUE(r.closed) << "frames: " << r.frames;

    const std::vector<Touch> t = game.touches();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t.front().kind, 'd');
    EXPECT_EQ(t.front().x, 100);
    EXPECT_EQ(t.front().y, 50);
    EXPECT_EQ(t.back().kind, 'u');
    EXPECT_EQ(t.back().x, 300);
    EXPECT_EQ(t.back().y, 200);
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        EXPECT_EQ(t[i].kind, 'm');
        EXPECT_GE(t[i].x, 100);
        EXPECT_LE(t[i].x, 300);
    }
}

} // namespace
