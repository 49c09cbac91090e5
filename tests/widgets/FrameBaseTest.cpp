/*
 * Pushes frames onto the navigation stack and checks how their title bar, label and close button
 * are laid out, how far the touch areas reach, and what a tap on the close button does to the
 * stack. Recording frames write their show and hide calls into a shared log; tests settle the
 * driver first, since rectangles and taps need a finished layout, and clear the log so that it
 * holds just what the tap caused. The later tests build title bars and frames directly to check
 * settings, ownership and copying.
 */
#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/commctrl/QvFrameCloseListener.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CUIMouseEvent.h"
#include "tests/support/UiDriver.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Members are destroyed after TearDown(), so the game lock and the log that the frames point to
// last through the test body and the tear-down. The lock is declared before the log and therefore
// goes after it.
class FrameBaseTest : public WidgetTest {
protected:
    // The frame stack runs under the game lock, as in the client.
    CAutoLock gameLock{&CDataPool::s_critSec};
    RecordingMidFrame* midFrame(const std::string& name, int titleTexture = -1) {
        return new RecordingMidFrame(&log, name, -1, titleTexture);
    }
    // The frame's close button, found under the frame.
    static CButton* closeOf(CView* frame) {
        // The search starts at the frame because all title bars use the same close button id; with
        // two frames in the tree, a search from the root could find the other one's button.
        return dynamic_cast<CButton*>(frame->findViewById(CTitleBarFrame::kCloseButtonId));
    }
    std::vector<std::string> log;
    UiDriver driver;
};

TEST_F(FrameBaseTest, MidFramePanelTitleBarAndCloseButtonAreLaidOutAsSpecified) {
    RecordingMidFrame* f = midFrame("shop");
    NavigateAction::pushQvFrame(f, true);
    driver.settle();

    CView* panel = f->getChildViewById(QvMidFrame::kPanelId);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(f->getPanel(), panel);
    // Rect takes left, right, bottom, top, with y growing upwards, so this is the whole 480 x 320
    // screen.
    EXPECT_EQ(Rect(0, 480, 0, 320), panel->getAbsoluteRect());
    EXPECT_EQ(1.0f, panel->getAlpha());

    CTitleBarFrame* bar = f->getTitleBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(panel, bar->getParent());
    EXPECT_EQ(QvMidFrame::kTitleBarId, bar->getId());
    // The bar is 45 high and touches the top edge: 320 - 45 = 275.
    EXPECT_EQ(Rect(0, 480, 275, 320), bar->getAbsoluteRect());
    // Title texture -1: the bar draws nothing of its own.
    EXPECT_EQ(0.0f, bar->getAlpha());
    // 45 high, grown to 48 for touches, held inside the screen.
    EXPECT_EQ(Rect(0, 480, 272, 320), bar->getTouchRect());

    CStatic* title = bar->getTitleLabel();
    ASSERT_NE(nullptr, title);
    // The label is 150 x 28, starting 24 from the left and 4 below the top edge.
    EXPECT_EQ(Rect(24, 174, 288, 316), title->getAbsoluteRect());
    EXPECT_FALSE(title->isTouchable());

    CButton* close = closeOf(f);
    ASSERT_NE(nullptr, close);
    EXPECT_EQ(bar->getCloseButton(), close);
    // The picture fills the top right corner: 480 - 32 = 448 and 320 - 32 = 288. A 64 x 64 touch
    // area centred on it would be 432..496 by 272..336, so it has to move 16 left and 16 down to
    // fit the screen.
    EXPECT_EQ(Rect(448, 480, 288, 320), close->getAbsoluteRect());
    // 32 x 32 grown to 64 x 64, pushed back inside the screen's top right corner.
    EXPECT_EQ(Rect(416, 480, 256, 320), close->getTouchRect());
    EXPECT_NE(nullptr, dynamic_cast<QvFrameCloseListener*>(close->getMouseListener()));
}

TEST_F(FrameBaseTest, FullFrameTitleBarSitsAtTheTopWithLargeTouchAreas) {
    auto* f = new RecordingFullFrame(&log, "welcome", -1, -1, true);
    NavigateAction::pushQvFrame(f, true);
    driver.settle();
    CTitleBarFrame* bar = f->getTitleBar();
    ASSERT_NE(nullptr, bar);
    // A full frame has no panel in between: the bar is its direct child.
    EXPECT_EQ(f, bar->getParent());
    EXPECT_EQ(Rect(0, 480, 275, 320), bar->getAbsoluteRect());
    // The frame's minimum touch height of 64 applies here instead of the 48 of the mid frame's
    // bar, so the area reaches down to 320 - 64 = 256.
    EXPECT_EQ(Rect(0, 480, 256, 320), bar->getTouchRect()); // 64 high
    EXPECT_EQ(64, f->getMinTouchWidth());
    EXPECT_EQ(64, f->getMinTouchHeight());
    EXPECT_EQ(0.0f, f->getAlpha()); // a frame draws no quad of its own

    auto* plain = new RecordingFullFrame(&log, "main", -1, -1, false);
    NavigateAction::pushQvFrame(plain, true);
    EXPECT_EQ(nullptr, plain->getTitleBar());
    EXPECT_EQ(nullptr, plain->firstChildView());
}

// A tap through the real touch path anywhere in the close button's 64 x 64 area,
// also outside its 32 x 32 picture, pops the top frame.
TEST_F(FrameBaseTest, CloseButtonIsTappableInItsWholeTouchAreaAndPopsTheFrame) {
    // In order: the middle of the picture, a point left of it, a point below it, and one near the
    // screen corner.
    const struct {
        int x, y;
    } taps[] = {{464, 304}, {420, 300}, {450, 275}, {478, 318}};
    for (const auto& p : taps) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        NavigateAction::clearFrameQueue();
        auto* below = new RecordingFullFrame(&log, "main", -1, -1, false);
        RecordingMidFrame* shop = midFrame("shop");
        NavigateAction::pushQvFrame(below, true);
        NavigateAction::pushQvFrame(shop, true);
        driver.settle();
        // Drops the init and show entries that the two pushes wrote.
        log.clear();
        driver.down(p.x, p.y);
        driver.frame();
        driver.up(p.x, p.y);
        driver.frame();
        // The 1 marks a hide caused by a pop; being covered by a pushed frame gives 0. The popped
        // frame is hidden before the one below is shown again.
        EXPECT_EQ((std::vector<std::string>{"shop:hide(1)", "main:show"}), log);
        EXPECT_EQ(below, NavigateAction::topQvFrame());
        EXPECT_FALSE(shop->isVisible());
        // A popped frame stays in the view tree, so both are deleted here to keep them out of the
        // next round.
        delete shop;
        delete below;
    }
}

TEST_F(FrameBaseTest, TapOutsideTheCloseAreaPopsNothing) {
    RecordingMidFrame* shop = midFrame("shop");
    NavigateAction::pushQvFrame(shop, true);
    driver.settle();
    log.clear();
    // The touch area starts at x 416 and y 256. The first point is 6 left of it, the second 6
    // below it, and the third lies far along the title bar.
    for (const auto& p : std::vector<std::pair<int, int>>{{410, 300}, {460, 250}, {200, 300}}) {
        driver.down(p.first, p.second);
        driver.frame();
        driver.up(p.first, p.second);
        driver.frame();
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(shop, NavigateAction::topQvFrame());
}

TEST_F(FrameBaseTest, CloseButtonOfAnyFramePopsTheTopOne) {
    RecordingMidFrame* a = midFrame("a");
    RecordingMidFrame* b = midFrame("b");
    NavigateAction::pushQvFrame(a, true);
    NavigateAction::pushQvFrame(b, false);
    // b is the top but out of sight; a's button is the one under the finger.
    b->setVisible(false);
    // Pushing b hid a, so a has to be made visible by hand before its button can be tapped.
    a->setVisible(true);
    driver.settle();
    log.clear();
    ASSERT_TRUE(driver.tapView(closeOf(a)));
    // The button pops whatever is on top, not the frame it belongs to: b gets its hide call
    // although it was already out of sight, and a stays on the stack.
    EXPECT_EQ((std::vector<std::string>{"b:hide(1)", "a:show"}), log);
    EXPECT_EQ(a, NavigateAction::topQvFrame());
}

TEST_F(FrameBaseTest, TitleTextureGivesTheBarItsLook) {
    RecordingMidFrame* f = midFrame("shop", 4242);
    NavigateAction::pushQvFrame(f, true);
    // A title texture other than -1 makes the bar opaque as soon as the frame is pushed, with no
    // frame drawn yet.
    EXPECT_EQ(1.0f, f->getTitleBar()->getAlpha());
}

TEST_F(FrameBaseTest, TitleAndCloseButtonSettings) {
    CTitleBarFrame* bar = new CTitleBarFrame();
    bar->setTitle("Shop");
    bar->setTitle(nullptr); // keeps the title
    // The title was set before the bar was laid out and must still reach the label; the later
    // "Store" must change the existing label directly.
    place(bar, 480, 45);
    EXPECT_EQ("Shop", bar->getTitle());
    EXPECT_EQ("Shop", bar->getTitleLabel()->getCaption());
    bar->setTitle("Store");
    EXPECT_EQ("Store", bar->getTitleLabel()->getCaption());

    // A listener given after the bar was created goes to the button at once.
    struct Count : CUIMouseListener {
        explicit Count(int* n) : n(n) {}
        void mouseClicked(const CUIMouseEvent&) override { ++*n; }
        int* n;
    };
    int clicks = 0;
    bar->addCloseListener(new Count(&clicks));
    driver.settle();
    ASSERT_TRUE(driver.tap(CTitleBarFrame::kCloseButtonId));
    EXPECT_EQ(1, clicks);

    bar->hidenCloseButton();
    driver.settle();
    // The finger goes down at a fixed point instead of on a view looked up by id, and the count
    // must stay at the 1 from the tap above.
    driver.down(464, 304);
    driver.frame();
    driver.up(464, 304);
    driver.frame();
    EXPECT_EQ(1, clicks);
}

TEST_F(FrameBaseTest, BarNeverAddedDeletesItsPartsAndListener) {
    // Leak checking catches a part or listener that nobody owns.
    CTitleBarFrame* bar = new CTitleBarFrame();
    bar->addCloseListener(new QvFrameCloseListener(nullptr));
    bar->addCloseListener(new QvFrameCloseListener(nullptr)); // replaces the first
    delete bar;
    // This frame is never pushed, so its first-push init has not run; deleting it in that state
    // must work too.
    RecordingMidFrame* never = midFrame("never");
    delete never;
}

TEST_F(FrameBaseTest, CopiedMidFrameIsANewScreenWithItsOwnCloseButton) {
    QvMidFrame* f = new QvMidFrame(-1, -1);
    NavigateAction::pushQvFrame(f, true);
    // Two different values, so that a copy which swapped the own and the friend flags would fail.
    f->registerRetFlag(4, 8);
    QvMidFrame* copy = dynamic_cast<QvMidFrame*>(f->Copy());
    ASSERT_NE(nullptr, copy);
    EXPECT_FALSE(copy->isAddToRoot());
    EXPECT_EQ(4, copy->getMyRetFlag());
    EXPECT_EQ(8, copy->getFridRetFlag());
    ASSERT_NE(nullptr, copy->getPanel());
    // The copied parts must hang in the copy's own tree, not point back into the original's panel
    // or bar.
    EXPECT_EQ(copy, copy->getPanel()->getParent());
    ASSERT_NE(nullptr, copy->getTitleBar());
    EXPECT_EQ(copy->getPanel(), copy->getTitleBar()->getParent());
    CButton* close = copy->getTitleBar()->getCloseButton();
    ASSERT_NE(nullptr, close);
    EXPECT_EQ(copy->getTitleBar(), close->getParent());
    EXPECT_NE(nullptr, dynamic_cast<QvFrameCloseListener*>(close->getMouseListener()));
    // The copy is neither on the stack nor in the view tree, so the test has to delete it itself.
    delete copy;
}

} // namespace
