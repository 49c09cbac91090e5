// The help pages on headless Mesa: the panel's slide-in by drawn time, the
// counter and close button after it, the pages turning every six seconds until
// the last, one picture without counter or timer, the arrows and swipes, any
// touch stopping the turning, the close button (the panel goes after the pass
// its click runs in), and a newer help view keeping its timer when the older
// one goes later.
#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/dialog/CGuideFrame.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "tests/support/ScreenTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

constexpr int kFirst = 2908869;
constexpr uint32_t kPageColour[] = {0xC03030FF, 0x30C030FF, 0x3030C0FF};

class HelpPages : public ScreenTestEnv {
protected:
    HelpPages() {
        for (int i = 0; i < 3; ++i) setup.pictures[kFirst + i] = kPageColour[i];
        for (int id : {8085, 8161, 8067, 8068, 8086}) setup.pictures[id] = 0x808080FF;
    }
    CGuideFrame* show(int first, int last) {
        return locked([&] { return CGuideFrame::showGuideFrame(first, last); });
    }
    // One frame of dt ms, then one of none, so the layout reads the time drawn.
    void drawn(float dt) {
        locked([&] { ui.frame(dt); });
        locked([&] { ui.frame(0.0f); });
    }
    int margin(CGuideFrame* panel) { return locked([&] { return panel->getLayoutParams()->m_topMargin; }); }
    std::string counter(CGuideFrame* panel) { return locked([&] { return panel->getSpin()->getSpinText(); }); }
    bool turning(CGuideFrame* panel) { return locked([&] { return panel->isTurning(); }); }
    // Past the slide-in, the counter and close button shown.
    void slideIn() { drawn(1100.0f); }
};

TEST_F(HelpPages, ThePanelRisesByTheTimeDrawnAndStopsAtTen) {
    CGuideFrame* panel = show(kFirst, kFirst + 2);
    ASSERT_NE(panel, nullptr);
    locked([&] { ui.frame(0.0f); });
    EXPECT_EQ(margin(panel), CGuideFrame::kStartMargin);
    drawn(200.0f);
    EXPECT_EQ(margin(panel), 213);
    drawn(745.0f);
    EXPECT_EQ(margin(panel), 10) << "t = 945";
    drawn(50.0f);
    EXPECT_EQ(margin(panel), 10) << "never below 10";
    EXPECT_TRUE(locked([&] { return panel->isAnimating(); }));
}

TEST_F(HelpPages, CounterAndCloseComeWhenTheSlideInEnds) {
    CGuideFrame* panel = show(kFirst, kFirst + 2);
    ASSERT_NE(panel, nullptr);
    locked([&] { ui.frame(0.0f); });
    drawn(1024.0f);
    EXPECT_TRUE(locked([&] { return panel->isAnimating(); })) << "d = 299";
    EXPECT_FALSE(locked([&] { return panel->getCounter()->isVisible(); }));
    EXPECT_FALSE(locked([&] { return panel->getCloseBtn()->isVisible(); }));
    drawn(1.0f);
    EXPECT_FALSE(locked([&] { return panel->isAnimating(); })) << "d = 300";
    EXPECT_TRUE(locked([&] { return panel->getCounter()->isVisible(); }));
    EXPECT_TRUE(locked([&] { return panel->getCloseBtn()->isVisible(); }));
    EXPECT_EQ(margin(panel), 10);
    EXPECT_EQ(counter(panel), "1/3");
    // The first page is what the panel shows, in place.
    const Rgba red{0xC0, 0x30, 0x30, 0xFF};
    EXPECT_TRUE(pixelIs(240, 320 - 10 - 128, red, 6));
    saveFrame("help-pages");
}

TEST_F(HelpPages, ThreePagesTurnEverySixSecondsUntilTheLast) {
    CGuideFrame* panel = show(kFirst, kFirst + 2);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(turning(panel));
    locked([&] { ui.frame(5999.0f); });
    EXPECT_EQ(counter(panel), "1/3");
    locked([&] { ui.frame(1.0f); });
    EXPECT_EQ(counter(panel), "2/3") << "6000 ms";
    EXPECT_EQ(locked([&] { return panel->getPageView()->getTextureIdOrNone(); }), kFirst + 1);
    locked([&] { ui.frame(6000.0f); });
    EXPECT_EQ(counter(panel), "3/3") << "12000 ms";
    EXPECT_TRUE(turning(panel));
    locked([&] { ui.frame(6000.0f); });
    EXPECT_EQ(counter(panel), "3/3");
    EXPECT_FALSE(turning(panel)) << "at 18000 ms the timer is gone";
    EXPECT_FALSE(locked([&] { return uiManager()->isTimerValid(CGuideFrame::kTimerId); }));
}

TEST_F(HelpPages, OnePictureHasNoCounterAndNoTimer) {
    CGuideFrame* panel = show(kFirst, kFirst);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(turning(panel));
    EXPECT_FALSE(locked([&] { return uiManager()->isTimerValid(CGuideFrame::kTimerId); }));
    slideIn();
    EXPECT_FALSE(locked([&] { return panel->getCounter()->isVisible(); }));
    EXPECT_TRUE(locked([&] { return panel->getCloseBtn()->isVisible(); }));
    ASSERT_TRUE(tap(CGuideFrame::ID_PAGE));
    EXPECT_EQ(locked([&] { return panel->getPage(); }), kFirst) << "one page does not turn";
}

TEST_F(HelpPages, FirstAboveLastIsRefusedAndTheShownOneStays) {
    CGuideFrame* panel = show(kFirst, kFirst + 2);
    ASSERT_NE(panel, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(show(kFirst + 2, kFirst), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no page"), std::string::npos);
    EXPECT_EQ(locked([] { return CGuideFrame::current(); }), panel);
    EXPECT_TRUE(turning(panel));
}

TEST_F(HelpPages, PagesWrapBothWaysAndATouchStopsTheTurning) {
    CGuideFrame* panel = show(kFirst, kFirst + 2);
    ASSERT_NE(panel, nullptr);
    slideIn();
    ASSERT_TRUE(turning(panel));
    // The arrows: back from the first is the last, on from the last the first.
    locked([&] { panel->getSpin()->doDecre(); });
    EXPECT_EQ(counter(panel), "3/3");
    locked([&] { panel->getSpin()->doIncre(); });
    EXPECT_EQ(counter(panel), "1/3");
    // A tap on the page turns on and stops the turning for good.
    ASSERT_TRUE(tap(CGuideFrame::ID_PAGE));
    EXPECT_EQ(counter(panel), "2/3");
    EXPECT_FALSE(turning(panel));
    locked([&] { ui.frame(6000.0f); });
    EXPECT_EQ(counter(panel), "2/3") << "no more turning";
    // A swipe to the left goes back, one to the right on.
    ASSERT_TRUE(ui.swipe(CGuideFrame::ID_PAGE, -150));
    frames(1);
    EXPECT_EQ(counter(panel), "1/3");
    ASSERT_TRUE(ui.swipe(CGuideFrame::ID_PAGE, 150));
    frames(1);
    EXPECT_EQ(counter(panel), "2/3");
    // The spinner's own arrow steps once: the click on its button is no tap on the page.
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(panel->getSpin()->getPlusButton()); })));
    EXPECT_EQ(counter(panel), "3/3");
}

TEST_F(HelpPages, TheCloseButtonTakesThePanelAwayAfterItsClick) {
    CGuideFrame* panel = show(kFirst, kFirst + 2);
    ASSERT_NE(panel, nullptr);
    slideIn();
    ASSERT_TRUE(tap(CGuideFrame::ID_CLOSE));
    frames(1);
    EXPECT_EQ(locked([] { return CGuideFrame::current(); }), nullptr);
    EXPECT_EQ(find(NavigateAction::VIEW_ID_HELP_OVERLAY), nullptr);
    EXPECT_FALSE(locked([&] { return uiManager()->isTimerValid(CGuideFrame::kTimerId); }));
    frames(2);
}

TEST_F(HelpPages, ReplacingRestartsTheSlideInAndKeepsTheNewTimer) {
    CGuideFrame* older = show(kFirst, kFirst + 2);
    ASSERT_NE(older, nullptr);
    slideIn();
    // Both inside one pass, as a click handler would: the older one goes after it.
    CGuideFrame* newer = locked([&] {
        CUIDeferredList::Scope pass;
        CGuideFrame* made = CGuideFrame::showGuideFrame(kFirst, kFirst + 1);
        EXPECT_EQ(CUIDeferredList::pending(), 1u) << "the older one waits for the pass to end";
        return made;
    });
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(locked([] { return CGuideFrame::current(); }), newer);
    EXPECT_TRUE(turning(newer)) << "the older one's going left the timer to the newer one";
    locked([&] { ui.frame(0.0f); });
    EXPECT_TRUE(locked([&] { return newer->isAnimating(); })) << "the slide-in starts again";
    EXPECT_EQ(margin(newer), CGuideFrame::kStartMargin);
    EXPECT_EQ(counter(newer), "1/2");
    locked([&] { ui.frame(6000.0f); });
    EXPECT_EQ(counter(newer), "2/2");
    EXPECT_EQ(locked([&] {
                  CView* content = uiManager()->getContentView();
                  int holders = 0;
                  for (CView* v = content->firstChildView(); v; v = v->nextSiblingView())
                      holders += v->getId() == NavigateAction::VIEW_ID_HELP_OVERLAY;
                  return holders;
              }),
              1);
}

} // namespace
} // namespace tillora::test
