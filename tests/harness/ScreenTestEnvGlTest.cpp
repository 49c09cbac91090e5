// The screen fixture on the main screen: a screen opened by view id on top of
// the frame stack, a refusal for one not built, taps through the touch path,
// frames that move the manual clock, the seeded random source, the view dump,
// the queries the local server recorded, the suite's pictures and texts.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzCore/base/IRandomSource.h"
#include "FzCore/base/ITimeSource.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "tests/support/MainScreenEnv.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/UiTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

constexpr int kMain = NavigateAction::VIEW_ID_MAIN;

// GoogleTest constructs a new fixture for every test and runs this constructor before SetUp, so
// the texts and pictures are already in setup when SetUp begins.
class ScreenFixture : public ScreenTestEnv {
protected:
    ScreenFixture() {
        // The assignment replaces the whole list, so it has to come before the insert that appends
        // the exit box's two entries.
        setup.texts = mainScreenTexts();
        // The exit box's title and text.
        setup.texts.insert(setup.texts.end(), {{53324, ""}, {51033, ""}});
        setup.pictures = MainScreenEnv::pictures();
    }
};

TEST_F(ScreenFixture, OpenPutsTheScreenOnTopOfTheFrameStackAndShowsIt) {
    CMainFrame* frame = open<CMainFrame>(kMain);
    ASSERT_NE(frame, nullptr);
    frames(2);
    EXPECT_TRUE(locked([&] { return NavigateAction::topQvFrame() == frame && frame->isVisible(); }));
    // A second open of the same id must hand back the same pointer and leave the frame count at 1,
    // so reopening stacks no duplicate.
    EXPECT_EQ(open<CMainFrame>(kMain), frame) << "opened again: the same screen";
    EXPECT_EQ(locked([] { return NavigateAction::frameCount(); }), 1);

    const std::string tree = dump(kMain);
    // Searching backwards from position 0 can only match at the very start: the result is 0 when
    // the dump begins with this text and npos otherwise.
    EXPECT_EQ(tree.rfind("CMainFrame id=2 ", 0), 0u) << tree;
    // The spaces on both sides keep a longer id that merely starts with the same digits from
    // matching.
    EXPECT_NE(tree.find(" id=" + std::to_string(CMainFrame::ID_HOME) + " "), std::string::npos) << tree;
    EXPECT_NE(dump().find("CMainFrame id=2 "), std::string::npos) << "the whole tree holds the screen";
}

TEST_F(ScreenFixture, AScreenNotBuiltIsRefusedWithALogLine) {
    // A view id no screen folder registers.
    constexpr int kNoSuchScreen = 999;
    // Capturing has to start before the open, or the log line would go past it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(open<CFrame>(kNoSuchScreen), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("view id 999"), std::string::npos) << log;
    EXPECT_EQ(locked([] { return NavigateAction::frameCount(); }), 0);
    EXPECT_EQ(dump(kNoSuchScreen), "");
}

TEST_F(ScreenFixture, AScreenIsOnlyHandedOutAsItsOwnClass) {
    // The wrong class is asked for first, so the next line also shows that the refusal does not
    // block a later open as the right class.
    EXPECT_EQ(open<CSingleMainFrame>(kMain), nullptr);
    EXPECT_NE(open<CMainFrame>(kMain), nullptr);
}

TEST_F(ScreenFixture, FramesMoveTheInstalledManualClockByTheirLength) {
    // Comparing addresses proves that the installed source is the fixture's own clock, so the
    // readings below are those the game gets.
    EXPECT_EQ(getTimeSource(), &clock());
    const uint64_t mono = clock().monotonicMs();
    const uint64_t wall = clock().wallMs();
    frames(5);
    EXPECT_EQ(clock().monotonicMs() - mono, 5 * static_cast<uint64_t>(kFrameMs));
    EXPECT_EQ(clock().wallMs() - wall, 5 * static_cast<uint64_t>(kFrameMs));
}

TEST_F(ScreenFixture, RandomNumbersComeFromTheSeededSource) {
    // A twin generator with the same seed yields the same sequence, but only while both have drawn
    // equally often: one extra draw from the installed source before this loop would shift every
    // comparison.
    std::mt19937 same(setup.seed);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(getRandomSource()->next(), static_cast<uint32_t>(same()));
}

TEST_F(ScreenFixture, ATapByIdGoesThroughTheTouchPathToTheScreensListener) {
    ASSERT_NE(open<CMainFrame>(kMain), nullptr);
    frames(1);
    EXPECT_FALSE(tap(9999)) << "no view of that id";
    // Home on the own ranch asks whether to leave.
    ASSERT_TRUE(tap(CMainFrame::ID_HOME));
    EXPECT_TRUE(world().boxShown());
    // Title and text are expected as their own ids in brackets, so swapping the two would fail.
    EXPECT_EQ(world().boxTitle(), "[53324]");
    EXPECT_EQ(world().boxText(), "[51033]");
    EXPECT_TRUE(queries().empty()) << "nothing was sent";
}

TEST_F(ScreenFixture, QueriesAreWhatTheServerRecordedOfTheRequestsATapSent) {
    // The friend's ranch is set up before the screen opens, with the same id, 20002, as the user
    // and as the current ranch.
    locked([&] {
        dataPool()->m_fridUserInfo.uUserID = 20002;
        dataPool()->setCurRanch(WHOSE_FRIEND_RANCH);
        dataPool()->setCurRanchId(20002);
    });
    CMainFrame* frame = open<CMainFrame>(kMain);
    ASSERT_NE(frame, nullptr);
    locked([&] { frame->mainFrameSwitch(WHOSE_FRIEND_RANCH); });
    frames(2);
    // Home from a visit loads the own ranch.
    ASSERT_TRUE(tap(CMainFrame::ID_HOME));
    ASSERT_TRUE(answered(1));
    const auto loads = queries(1088);
    ASSERT_EQ(loads.size(), 1u);
    // The filtered count above and this total are both 1, so the tap sent the load and no other
    // query.
    EXPECT_EQ(queries().size(), 1u);
    EXPECT_EQ(loads[0].value("UID"), std::to_string(kPlayer));
    EXPECT_EQ(loads[0].value("Session"), "screen-session");
    EXPECT_FALSE(loads[0].has("FarmID")) << "the own ranch";
    EXPECT_TRUE(locked([&] { return dataPool()->isInSelfRanch(); })) << "the reply was handled";
}

TEST_F(ScreenFixture, PicturesAreTheSuitesSolidColours) {
    CMainFrame* frame = open<CMainFrame>(kMain);
    ASSERT_NE(frame, nullptr);
    frames(2);
    // The rectangle is copied out under the lock, so the arithmetic below needs no lock.
    const Rect r = locked([&] { return frame->getHomeBtn()->getAbsoluteRect(); });
    // A collapsed button would make the sampled point meaningless; with x1 = 10 and x2 = 50 the
    // pixel is read at x = 30, well inside the edges.
    ASSERT_GT(r.getWidth(), 4);
    const uint32_t home = MainScreenEnv::pictures().at(CMainFrame::TEX_HOME_OWN);
    EXPECT_TRUE(pixelIs((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, opaqueColour(home)));
}

} // namespace
} // namespace tillora::test
