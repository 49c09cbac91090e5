#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/commctrl/QvFullFrame.h"
#include "FzClient/commctrl/QvMidFrame.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "tests/support/UiDriver.h"
#include "tests/support/FontFixture.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

const Rgba kBlack{0, 0, 0, 255};

class FrameGlTest : public WidgetGlTest {
protected:
    // The frame stack runs under the game lock, as in the client.
    CAutoLock gameLock{&CDataPool::s_critSec};
    void tapAt(int x, int y) {
        events.down(x, y);
        draw();
        events.up(x, y);
        draw();
        draw();
    }
    UiDriver events;
};

TEST_F(FrameGlTest, MidFrameDrawsPanelTitleBarTitleAndCloseButton) {
    ScopedFonts fonts(standardSets());
    QvMidFrame* shop = new QvMidFrame(kBlue, kGreen);
    NavigateAction::pushQvFrame(shop, true);
    shop->getTitleBar()->setTitle("Shop");
    draw();
    EXPECT_TRUE(pixelIs(200, 100, colour(kBlue)));   // panel
    EXPECT_TRUE(pixelIs(300, 300, colour(kGreen)));  // title bar
    EXPECT_TRUE(pixelIs(464, 304, colour(kClose)));  // close button, 448..480 x 288..320
    EXPECT_TRUE(pixelIs(446, 304, colour(kGreen)));
    EXPECT_TRUE(pixelIs(464, 286, colour(kGreen)));
    // "Shop": 4 glyphs of 6 x 12, black, centred in the 150 x 28 label at x 24.
    EXPECT_TRUE(pixelIs(24 + 63 + 2, 302, kBlack));
    EXPECT_TRUE(pixelIs(24 + 63 + 22, 302, kBlack));
    EXPECT_TRUE(pixelIs(24 + 60, 302, colour(kGreen)));
    EXPECT_TRUE(pixelIs(24 + 90, 302, colour(kGreen)));
}

// The pressed overlay shows while the finger is on the close button; the release
// pops the frame, which then draws nothing.
TEST_F(FrameGlTest, CloseButtonPressedLookAndTapThroughTheTouchPath) {
    QvMidFrame* shop = new QvMidFrame(kBlue, kGreen);
    NavigateAction::pushQvFrame(shop, true);
    draw();
    events.down(430, 300); // inside the 64 x 64 touch area, left of the picture
    draw();
    EXPECT_TRUE(pixelIs(452, 304, colour(kClosePressed))); // overlay's left half
    EXPECT_TRUE(pixelIs(476, 304, colour(kClose)));        // its clear half
    events.up(430, 300);
    draw();
    draw();
    EXPECT_EQ(nullptr, NavigateAction::topQvFrame());
    EXPECT_FALSE(shop->isVisible());
    EXPECT_TRUE(pixelIs(200, 100, kBlack));
    EXPECT_TRUE(pixelIs(464, 304, kBlack));
}

TEST_F(FrameGlTest, WithoutTitleTextureTheBarIsInvisibleButItsCloseButtonWorks) {
    QvFullFrame* main = new QvFullFrame(-1, -1, false);
    QvMidFrame* store = new QvMidFrame(kBlue, -1);
    NavigateAction::pushQvFrame(main, true);
    NavigateAction::pushQvFrame(store, true);
    draw();
    EXPECT_TRUE(pixelIs(300, 300, colour(kBlue))); // the panel shows through
    EXPECT_TRUE(pixelIs(464, 304, colour(kClose)));
    tapAt(464, 304);
    EXPECT_EQ(main, NavigateAction::topQvFrame());
    EXPECT_TRUE(pixelIs(300, 300, kBlack));
}

TEST_F(FrameGlTest, FullFrameBackgroundShowsOnlyWhenTheScreenRaisesItsAlpha) {
    QvFullFrame* welcome = new QvFullFrame(kCyan, kGreen, true);
    NavigateAction::pushQvFrame(welcome, true);
    draw();
    EXPECT_TRUE(pixelIs(200, 100, kBlack));
    EXPECT_TRUE(pixelIs(200, 300, colour(kGreen))); // title bar at the top
    EXPECT_TRUE(pixelIs(200, 270, kBlack));
    welcome->setAlpha(1.0f);
    draw();
    EXPECT_TRUE(pixelIs(200, 100, colour(kCyan)));
}

} // namespace
