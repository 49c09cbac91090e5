// The wait view as the player sees it: drawn into the shell's canvas and put on
// the headless GL frame by the presenter, read back from the frame buffer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "IPhoneView/FarmView.h"
#include "Platform/gl/HeadlessHost.h"
#include "Platform/gl/SKHostedShell.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKWindow.h"

using namespace GEngine;

namespace {

HeadlessHost& host() {
    // One context for the executable, kept to its end (as the client keeps it).
    static HeadlessHost* h = new HeadlessHost();
    return *h;
}

// The frame's pixel at (x, y) from the top.
std::vector<int> framePixel(int x, int y) {
    uint8_t px[4] = {0, 0, 0, 0};
    host().context().readPixel(x, host().height() - 1 - y, px);
    return {px[0], px[1], px[2], px[3]};
}

} // namespace

TEST(WaitViewGl, ABlackRoundedRectAtSevenTenthsOverTheScreen) {
    ASSERT_TRUE(host().ok()) << host().error();
    SKFakeClock clock;
    SKApplication app(clock);
    auto screen = std::make_shared<FarmView>(SKRect{0, 0, 480, 320}, "个人设置");
    screen->setBackgroundColor(SKColor::white());
    app.window().root().addSubview(screen);
    screen->startActiveView("");
    SKHostedShell shell(app, host().width(), host().height(), &clock);
    GameHost::Options options;
    options.maxFrames = 2;
    host().run(shell, options);

    // 180 x 100 in the middle: (150, 110) to (329, 209). Black at 0.7 over white.
    for (auto p : {framePixel(160, 200), framePixel(320, 120), framePixel(151, 160), framePixel(240, 208)}) {
        EXPECT_NEAR(p[0], 77, 4);
        EXPECT_NEAR(p[1], 77, 4);
        EXPECT_NEAR(p[2], 77, 4);
    }
    // The corners are rounded (radius 8); the screen shows around it.
    for (auto p : {framePixel(150, 110), framePixel(329, 110), framePixel(150, 209), framePixel(329, 209)})
        EXPECT_GT(p[0], 230);
    EXPECT_GT(framePixel(149, 160)[0], 250);
    EXPECT_GT(framePixel(330, 160)[0], 250);

    screen->stopActionView();
    host().run(shell, options);
    EXPECT_GT(framePixel(160, 200)[0], 250);  // gone with the stop
}
