#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

const int kAnml = 0x0004;
const int kPack = 0x0100;
const int kFri = 0x0800;

class FrameStackTest : public WidgetTest {
protected:
    // The frame stack runs under the game lock, as in the client.
    CAutoLock gameLock{&CDataPool::s_critSec};
    // A screen without title bar, as the factories make them: not yet in the tree.
    RecordingFullFrame* frame(const std::string& name, int own = 0, int fri = 0) {
        RecordingFullFrame* f = new RecordingFullFrame(&log, name, -1, -1, false);
        f->registerRetFlag(own, fri);
        owned.push_back(f);
        return f;
    }
    // What a successful reply does before the stack sees it.
    static void reply(int own, int fri = 0) {
        ++NavigateAction::s_nFrameStt;
        NavigateAction::s_nMyRetFlag = own;
        NavigateAction::s_nFridRetFlag = fri;
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    using Log = std::vector<std::string>;

    std::vector<std::string> log;
    std::vector<QvFrame*> owned;
};

TEST_F(FrameStackTest, EmptyStackAndNullAreHarmless) {
    EXPECT_EQ(nullptr, NavigateAction::topQvFrame());
    NavigateAction::popQvFrame();
    NavigateAction::pushQvFrame(nullptr, true);
    EXPECT_EQ(0, NavigateAction::frameCount());
}

TEST_F(FrameStackTest, FirstPushInitialisesOnceAddsToContentAndShows) {
    RecordingFullFrame* a = frame("a");
    NavigateAction::pushQvFrame(a, true);
    EXPECT_EQ((Log{"a:init", "a:show"}), take());
    EXPECT_TRUE(a->isAddToRoot());
    EXPECT_EQ(content(), a->getParent());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a, NavigateAction::topQvFrame());

    // Off the stack and on again: no second init, no second add.
    NavigateAction::popQvFrame();
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(content(), a->getParent()); // kept in the tree for reuse
    take();
    NavigateAction::pushQvFrame(a, true);
    EXPECT_EQ((Log{"a:show"}), take());
    int children = 0;
    for (CView* v = content()->firstChildView(); v; v = v->nextSiblingView())
        ++children;
    EXPECT_EQ(1, children);
}

TEST_F(FrameStackTest, PushHidesThePreviousTopAndPopShowsItAgain) {
    RecordingFullFrame* a = frame("a");
    RecordingFullFrame* b = frame("b");
    NavigateAction::pushQvFrame(a, true);
    take();
    NavigateAction::pushQvFrame(b, true);
    EXPECT_EQ((Log{"b:init", "a:hide(0)", "b:show"}), take());
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(2, NavigateAction::frameCount());

    NavigateAction::popQvFrame();
    EXPECT_EQ((Log{"b:hide(1)", "a:show"}), take());
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(a, NavigateAction::topQvFrame());

    NavigateAction::popQvFrame();
    EXPECT_EQ((Log{"a:hide(1)"}), take());
    EXPECT_EQ(nullptr, NavigateAction::topQvFrame());
    EXPECT_FALSE(a->isVisible());
    NavigateAction::popQvFrame(); // nothing left
    EXPECT_TRUE(take().empty());
}

TEST_F(FrameStackTest, PushWithoutShowRunsNoReShow) {
    RecordingFullFrame* a = frame("a");
    RecordingFullFrame* b = frame("b");
    NavigateAction::pushQvFrame(a, true);
    take();
    NavigateAction::pushQvFrame(b, false);
    EXPECT_EQ((Log{"b:init", "a:hide(0)"}), take());
    EXPECT_EQ(b, NavigateAction::topQvFrame());
}

TEST_F(FrameStackTest, FrameBelowTopPushedAgainStaysWhereItIs) {
    RecordingFullFrame* a = frame("a");
    RecordingFullFrame* b = frame("b");
    NavigateAction::pushQvFrame(a, true);
    NavigateAction::pushQvFrame(b, true);
    take();
    NavigateAction::pushQvFrame(a, true);
    // Re-shown and visible, nothing hidden, not moved, not duplicated.
    EXPECT_EQ((Log{"a:show"}), take());
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b, NavigateAction::topQvFrame());
    ASSERT_EQ(2, NavigateAction::frameCount());
    EXPECT_EQ(a, NavigateAction::s_QueueFrame[0]);
}

TEST_F(FrameStackTest, TopPushedAgainRefreshesOnceAndHidesNothing) {
    RecordingFullFrame* a = frame("a", kAnml);
    NavigateAction::pushQvFrame(a, true);
    take();
    reply(kAnml);
    NavigateAction::pushQvFrame(a, true);
    EXPECT_EQ((Log{"a:update(4,0)"}), take());
    EXPECT_EQ(1, a->getFrameStt());
    EXPECT_TRUE(a->isVisible());
    // Nothing new since: a plain show.
    NavigateAction::pushQvFrame(a, true);
    EXPECT_EQ((Log{"a:show"}), take());
}

// The re-show rule for a frame coming back on top, by the replies applied while it
// was hidden.
TEST_F(FrameStackTest, ReShowRuleFollowsTheLastReplyOnly) {
    struct Case {
        const char* name;
        int ownMask, friMask;
        std::vector<std::pair<int, int>> replies; // (own bits, friend bits)
        std::string expected;
    } cases[] = {
        {"no reply", kAnml, 0, {}, "a:show"},
        {"reply changed its section", kAnml, 0, {{kAnml | kPack, 0}}, "a:update(4,0)"},
        {"reply changed another section", kAnml, 0, {{kPack, 0}}, "a:show"},
        // The masks hold the last reply's bits only.
        {"its section, then another", kAnml, 0, {{kAnml, 0}, {kPack, 0}}, "a:show"},
        {"another, then its section", kAnml, 0, {{kPack, 0}, {kAnml, 0}}, "a:update(4,0)"},
        {"visited ranch bits", kAnml, kFri, {{0, kFri | kAnml}}, "a:update(0,2048)"},
        {"own and visited", kAnml, kFri, {{kAnml, kFri}}, "a:update(4,2048)"},
        {"nothing registered", 0, 0, {{kAnml, kFri}}, "a:show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigateAction::clearFrameQueue();
        RecordingFullFrame* a = frame("a", c.ownMask, c.friMask);
        RecordingFullFrame* b = frame("b");
        NavigateAction::pushQvFrame(a, true);
        NavigateAction::pushQvFrame(b, true);
        for (const auto& r : c.replies)
            reply(r.first, r.second);
        take();
        NavigateAction::popQvFrame();
        EXPECT_EQ((Log{"b:hide(1)", c.expected}), take());
        // Either way the frame is now up to date: showing it again is a plain show.
        EXPECT_EQ(NavigateAction::s_nFrameStt, a->getFrameStt());
        NavigateAction::pushQvFrame(a, true);
        EXPECT_EQ((Log{"a:show"}), take());
    }
}

TEST_F(FrameStackTest, FirstPushWithCurrentStampOnlyShows) {
    reply(kAnml);
    RecordingFullFrame* a = frame("a", kAnml);
    a->setFrameStt(NavigateAction::s_nFrameStt);
    NavigateAction::pushQvFrame(a, true);
    EXPECT_EQ((Log{"a:init", "a:show"}), take());
}

TEST_F(FrameStackTest, ClearEmptiesTheStackAndZeroesStampAndMasks) {
    RecordingFullFrame* a = frame("a");
    RecordingFullFrame* b = frame("b");
    NavigateAction::pushQvFrame(a, true);
    NavigateAction::pushQvFrame(b, true);
    reply(kAnml, kFri);
    take();
    NavigateAction::clearFrameQueue();
    EXPECT_EQ(0, NavigateAction::frameCount());
    EXPECT_EQ(0, NavigateAction::s_nFrameStt);
    EXPECT_EQ(0, NavigateAction::s_nMyRetFlag);
    EXPECT_EQ(0, NavigateAction::s_nFridRetFlag);
    EXPECT_TRUE(take().empty());
    // Frames are neither hidden nor deleted.
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(content(), a->getParent());
}

TEST_F(FrameStackTest, DestroyedFrameLeavesTheStack) {
    RecordingFullFrame* a = frame("a");
    RecordingFullFrame* b = frame("b");
    NavigateAction::pushQvFrame(a, true);
    NavigateAction::pushQvFrame(b, true);
    take();
    delete b;
    EXPECT_EQ(a, NavigateAction::topQvFrame());
    EXPECT_EQ(1, NavigateAction::frameCount());
    NavigateAction::popQvFrame();
    EXPECT_EQ((Log{"a:hide(1)"}), take());
}

// Screen code inside the callbacks may change the stack or free the frame.
TEST_F(FrameStackTest, CallbacksMayFreeTheFrameOrPushAnother) {
    RecordingFullFrame* a = frame("a");
    RecordingFullFrame* b = frame("b");
    RecordingFullFrame* c = frame("c");
    NavigateAction::pushQvFrame(a, true);
    NavigateAction::pushQvFrame(b, true);
    // b frees itself when it is popped.
    b->onHide = [b](bool popped) {
        if (popped)
            delete b;
    };
    take();
    NavigateAction::popQvFrame();
    EXPECT_EQ((Log{"b:hide(1)", "a:show"}), take());
    EXPECT_EQ(a, NavigateAction::topQvFrame());
    EXPECT_TRUE(a->isVisible());

    // a opens c as it comes back on top.
    NavigateAction::pushQvFrame(b = frame("b2"), true);
    a->onShow = [c] { NavigateAction::pushQvFrame(c, true); };
    take();
    NavigateAction::popQvFrame();
    EXPECT_EQ((Log{"b2:hide(1)", "a:show", "c:init", "a:hide(0)", "c:show"}), take());
    EXPECT_EQ(c, NavigateAction::topQvFrame());
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(a->isVisible()); // the screen it opened covers it
}

} // namespace
