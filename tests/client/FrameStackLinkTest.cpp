// The frame stack's two refresh rules on one state: the rule of a frame coming
// on top (reShowFrame) and the rule after a reply (IRanchRequest::syncTopFrame,
// through the client's link), and the link itself: reply handling reaches the
// same stamp and masks that navigation's names show.
#include <string>
#include <vector>

#include "FzClient/ClientScreens.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CFrameStack.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/IClientLink.h"
#include "FzClient/protocol/IRanchRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/WidgetEnv.h"

#include <gtest/gtest.h>

using namespace GEngine;
using namespace tillora::test;

namespace {

using Log = std::vector<std::string>;

class FrameStackLink : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        installClientScreens();
        pool = CDataPool::getInsance();
    }
    void TearDown() override {
        WidgetTest::TearDown();
        CDataPool::destroy();
    }
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }

    DataPoolEnv folders{false};
    CAutoLock lock{&CDataPool::s_critSec};
    CDataPool* pool = nullptr;
    Log log;
};

struct RuleCase {
    const char* name;
    int ownRegistered, friendRegistered;
    int ownChanged, friendChanged;
    bool seenThisStamp;
    bool friendActivity;  // a visited ranch's dynamic messages changed
    Log afterReply;       // what the top frame hears from the reply rule
    Log comingOnTop;      // what it hears from the navigation rule on the same state
};

} // namespace

// The same state, the two rules: a reply tells only what changed and is silent
// otherwise; a frame coming on top refreshes or, with nothing to refresh, shows.
// Only the reply rule counts a visited ranch's new activity as friend bit 0x40.
TEST_F(FrameStackLink, TheTwoRulesReadOneState) {
    const RuleCase cases[] = {
        {"sections it registered", 0x05, 0x02, 0x0C, 0x03, false, false, {"f:update(4,2)"}, {"f:update(4,2)"}},
        {"none of its sections", 0x05, 0x02, 0x10, 0x01, false, false, {}, {"f:show"}},
        {"this stamp seen already", 0x05, 0x02, 0x0C, 0x03, true, false, {}, {"f:show"}},
        {"friend activity, no friend bits", 0x05, 0x00, 0x04, 0x00, false, true, {"f:update(4,64)"},
         {"f:update(4,0)"}},
        {"friend activity alone", 0x00, 0x00, 0x00, 0x00, false, true, {"f:update(0,64)"}, {"f:show"}},
        {"friend bits win over activity", 0x00, 0x10, 0x00, 0x10, false, true, {"f:update(0,16)"},
         {"f:update(0,16)"}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool reply : {true, false}) {
            NavigateAction::clearFrameQueue();
            auto* frame = new RecordingFullFrame(&log, "f", -1, -1, false);
            frame->registerRetFlag(c.ownRegistered, c.friendRegistered);
            NavigateAction::pushQvFrame(frame, false);
            take();
            // A reply applied: its stamp and what it changed.
            clientLink().nextReplyStamp();
            NavigateAction::s_nMyRetFlag = c.ownChanged;
            NavigateAction::s_nFridRetFlag = c.friendChanged;
            if (c.seenThisStamp) frame->setFrameStt(NavigateAction::s_nFrameStt);
            pool->setLoginSession(20001, "s", "k");
            pool->setCurRanchId(c.friendActivity ? 30001 : 20001);
            pool->m_messData.setFridDynChange(c.friendActivity ? 1 : 0);
            if (reply)
                IRanchRequest::syncTopFrame();
            else
                NavigateAction::reShowFrame(frame);
            EXPECT_EQ(take(), reply ? c.afterReply : c.comingOnTop) << (reply ? "after the reply" : "on top");
            EXPECT_EQ(frame->getFrameStt(), NavigateAction::s_nFrameStt) << "brought up to date either way";
            delete frame;
        }
    }
}

// Told once: the reply rule does nothing for a stamp the frame has seen, so a
// frame that a reply refreshed shows, and does not refresh again, when it comes
// back on top.
TEST_F(FrameStackLink, AFrameTheReplyRefreshedOnlyShowsWhenItComesBack) {
    auto* below = new RecordingFullFrame(&log, "below", -1, -1, false);
    auto* above = new RecordingFullFrame(&log, "above", -1, -1, false);
    below->registerRetFlag(0x04, 0);
    NavigateAction::pushQvFrame(below, true);
    take();
    clientLink().nextReplyStamp();
    clientLink().ownChangeMask() = 0x04;
    IRanchRequest::syncTopFrame();
    IRanchRequest::syncTopFrame();
    EXPECT_EQ(take(), (Log{"below:update(4,0)"}));
    NavigateAction::pushQvFrame(above, true);
    NavigateAction::popQvFrame();
    EXPECT_EQ(take(), (Log{"above:init", "below:hide(0)", "above:show", "above:hide(1)", "below:show"}));
}

// The link's words are navigation's: what reply handling writes is what the
// game's names read, and the other ways up go where the client's own do.
TEST_F(FrameStackLink, ReplyHandlingReachesTheStackThroughTheClientsLink) {
    EXPECT_EQ(&clientLink().ownChangeMask(), &NavigateAction::s_nMyRetFlag);
    EXPECT_EQ(&clientLink().friendChangeMask(), &NavigateAction::s_nFridRetFlag);
    EXPECT_EQ(&CFrameStack::get().replyStamp(), &NavigateAction::s_nFrameStt);
    EXPECT_EQ(&CFrameStack::get().frames(), &NavigateAction::s_QueueFrame);
    const int stamp = NavigateAction::s_nFrameStt;
    clientLink().nextReplyStamp();
    EXPECT_EQ(NavigateAction::s_nFrameStt, stamp + 1);

    auto* a = new RecordingFullFrame(&log, "a", -1, -1, false);
    auto* b = new RecordingFullFrame(&log, "b", -1, -1, false);
    NavigateAction::pushQvFrame(a, true);
    NavigateAction::pushQvFrame(b, true);
    clientLink().popTopFrame();
    EXPECT_EQ(NavigateAction::topQvFrame(), a);

    ExitCode::s_RetCode = 0;
    clientLink().setReturnCode(ExitCode::RET_TO_LOGIN);
    EXPECT_EQ(ExitCode::s_RetCode.load(), ExitCode::RET_TO_LOGIN);
    ExitCode::s_RetCode = 0;
}

// Without a client (a request family used on its own) replies keep words of their
// own: the stack's state and the shell's code are left alone.
TEST_F(FrameStackLink, WithoutTheLinkRepliesLeaveTheStackAlone) {
    auto* a = new RecordingFullFrame(&log, "a", -1, -1, false);
    a->registerRetFlag(0xFF, 0xFF);
    NavigateAction::pushQvFrame(a, true);
    take();
    uninstallClientScreens();
    const int stamp = NavigateAction::s_nFrameStt;
    clientLink().nextReplyStamp();
    clientLink().ownChangeMask() = 0x04;
    IRanchRequest::syncTopFrame();
    clientLink().popTopFrame();
    clientLink().setReturnCode(ExitCode::RET_TO_LOGIN);
    EXPECT_EQ(NavigateAction::s_nFrameStt, stamp);
    EXPECT_EQ(NavigateAction::s_nMyRetFlag, 0);
    EXPECT_NE(&clientLink().ownChangeMask(), &NavigateAction::s_nMyRetFlag);
    EXPECT_EQ(NavigateAction::topQvFrame(), a);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(ExitCode::s_RetCode.load(), ExitCode::RET_NONE);
    installClientScreens();
}
