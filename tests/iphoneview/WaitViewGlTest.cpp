// The wait view as the player sees it: drawn into the shell's canvas and put on
// the headless GL frame by the presenter, read back from the frame buffer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "IPhoneView/FarmView.h"
#include "Platform/gl/SKHostedShell.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/ShellFrame.h"

using namespace GEngine;

using tillora::test::shellFramePixel;
using tillora::test::shellHost;

TEST(WaitViewGl, ABlackRoundedRectAtSevenTenthsOverTheScreen) {
    ASSERT_TRUE(shellHost().ok()) << shellHost().error();
    SKFakeClock clock;
    SKApplication app(clock);
    auto screen = std::make_shared<FarmView>(SKRect{0, 0, 480, 320}, "个人设置");
    screen->setBackgroundColor(SKColor::white());
    app.window().root().addSubview(screen);
    screen->startActiveView("");
    SKHostedShell shell(app, shellHost().width(), shellHost().height(), &clock);
    GameHost::Options options;
    options.maxFrames = 2;
    shellHost().run(shell, options);

    // 180 x 100 in the middle: (150, 110) to (329, 209). Black at 0.7 over white.
    for (auto p : {shellFramePixel(160, 200), shellFramePixel(320, 120), shellFramePixel(151, 160),
                   shellFramePixel(240, 208)}) {
        EXPECT_NEAR(p[0], 77, 4);
        EXPECT_NEAR(p[1], 77, 4);
        EXPECT_NEAR(p[2], 77, 4);
    }
    // The corners are rounded (radius 8); the screen shows around it.
    for (auto p : {shellFramePixel(150, 110), shellFramePixel(329, 110), shellFramePixel(150, 209),
                   shellFramePixel(329, 209)})
        EXPECT_GT(p[0], 230);
    EXPECT_GT(shellFramePixel(149, 160)[0], 250);
    EXPECT_GT(shellFramePixel(330, 160)[0], 250);

    screen->stopActionView();
    shellHost().run(shell, options);
    EXPECT_GT(shellFramePixel(160, 200)[0], 250);  // gone with the stop
}
