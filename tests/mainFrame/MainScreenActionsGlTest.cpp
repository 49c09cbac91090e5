// The main screen's buttons through real touches, with the main-screen actions
// the client installs, against the local game server playing the demo ranch:
// where each button kind leads (a request, a box, a return code for the shell,
// or, for the screens of the other screen folders, their refusal), the fold
// button, and the two friend replies.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CTelegramText.h"
#include "FzClient/commctrl/TemporaryBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CActStateBar.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CMsgBarFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/mainFrame/PrisonFrame.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/taskFrame/TaskContentFrame.h"
#include "FzClient/messFrame/FormInfoFrame.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/RanchActsTest.h"
#include "tests/support/GlTestContext.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using Strings = std::vector<std::string>;
using Ids = std::set<int>;
using devserver::Envelope;
using devserver::RecordedRequest;

// The friend list's order is 20002, 20004, 20003, not the order of the ids. The good friend sits
// in the middle, so it has a neighbour on both sides, and dropping it leaves 20002, 20003.
constexpr uint32_t kAskedFriend = 20002;  // the demo's neighbour with friend flag 1
constexpr uint32_t kStranger = 20003;     // friend flag 0
constexpr uint32_t kGoodFriend = 20004;   // friend flag 3

// Walks the list by index, so the result is the order the friend arrows follow; an empty list
// gives an empty vector. The callers hold CDataPool::s_critSec while it reads the entries.
std::vector<uint32_t> friendOrder(CDataPool* pool) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < pool->m_friendData.getFriendNum(); ++i)
        ids.push_back(pool->m_friendData.getFriendInfoByIndex(i)->uUserID);
    return ids;
}

// Adds the main screen and a few tap helpers to the ranch environment. The tests share one
// pattern: prepare the data pool under its lock, let the lock go, tap, settle, then take the lock
// again to look at the pool. Requests are counted from a mark taken just before the tap.
class MainScreenActionsGl : public RanchActsTest {
protected:
    void SetUp() override {
        RanchActsTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the next line would go on with an environment that may not be ready.
        if (HasFatalFailure()) return;
        frame = env->mainFrame();
    }
    // A tap, with what it logged.
    std::string tapLogging(CView* view) {
        // The capture spans the tap alone. It has to be ended before the next one starts, since
        // googletest allows one stderr capture at a time; so the result of the tap is checked
        // after the log has been fetched.
        testing::internal::CaptureStderr();
        const bool tapped = env->tap(view);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(tapped);
        return log;
    }
    // A tap that opens the info centre on top; the centre is taken off again
    // unless asked to stay. The panel it showed in *panel.
    bool tapOpensCentre(CView* view, int* panel = nullptr, bool pop = true) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
        // function returning bool.
        EXPECT_TRUE(env->tap(view));
        env->settle();
        CAutoLock lock(&CDataPool::s_critSec);
        // The cast gives null both for an empty stack and for another frame on top, so either
        // counts as a refusal. In that case *panel keeps the caller's value and nothing is popped.
        auto* centre = dynamic_cast<CMessFrame*>(NavigateAction::topQvFrame());
        if (!centre) return false;
        // The form panel is looked at first, then the task panel. The message panel is the
        // fallback: its id is reported when neither of the others is visible, without asking the
        // panel itself.
        if (panel) {
            *panel = centre->getFormPanel()->isVisible()  ? CMessFrame::kFormPanelId
                     : centre->getTaskPanel()->isVisible() ? CMessFrame::kTaskPanelId
                                                           : CMessFrame::kMessPanelId;
        }
        // Taking the centre off puts the main screen back on top, so that the next tap meets the
        // buttons again.
        if (pop) NavigateAction::popQvFrame();
        return true;
    }
    // The main screen shows itself again from the data pool.
    void reshow() {
        CAutoLock lock(&CDataPool::s_critSec);
        frame->frameWillShow();
    }
    // The requests other than the loads at the start.
    std::vector<RecordedRequest> sentSince(size_t mark) {
        // One copy is kept so that both iterators come from the same vector. With 5 requests
        // recorded and a mark of 3, the last two are returned; a mark past the end is cut to the
        // size and gives an empty result.
        const auto all = env->acts();
        return std::vector<RecordedRequest>(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
    }

    // Borrowed from the environment, not owned; set in SetUp.
    CMainFrame* frame = nullptr;
};

// ---- home and the exit box (kinds 18 and 2) ------------------------------------------

TEST_F(MainScreenActionsGl, HomeInTheOwnRanchAsksWhetherToLeaveAndItsButtonLeaves) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Set beforehand so that the check at the end sees the flag change rather than its
        // starting value.
        pool->m_bVisitLogin = true;
    }
    ASSERT_TRUE(env->tap(frame->getHomeBtn()));
    ASSERT_TRUE(env->boxShown());
    // The expected texts in these tests are a text number in brackets; arguments follow a colon
    // and are parted by a bar, as in [53410:300|700].
    EXPECT_EQ("[53324]", env->boxTitle());
    EXPECT_EQ("[51033]", env->boxText());
    // Opening the box must not leave yet: the return code changes when the box's button is tapped.
    EXPECT_EQ(0, ExitCode::s_RetCode.load());
    ASSERT_TRUE(env->tapBoxButton());
    EXPECT_FALSE(env->boxShown());
    EXPECT_EQ(MainScreenActions::kCodeLeave, ExitCode::s_RetCode.load());
    // Taken after the last tap, in time for the pool to be read.
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_FALSE(pool->m_bVisitLogin) << "the guest login is over";
}

TEST_F(MainScreenActionsGl, HomeOnTheStorePlatformAsksForItsExitDialog) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The platform type decides what the same home button does: here no box opens, and the
        // request for the platform's own dialog can be seen in the log.
        pool->setActType(ACT_SYS_91);
    }
    const std::string log = tapLogging(frame->getHomeBtn());
    EXPECT_NE(std::string::npos, log.find("store-platform exit dialog")) << log;
    EXPECT_FALSE(env->boxShown());
}

TEST_F(MainScreenActionsGl, HomeFromAVisitLoadsTheOwnRanchAndDropsARemovedFriend) {
    ASSERT_TRUE(env->visit(kGoodFriend));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Marks the friend as removed while its ranch is being visited. The entry itself stays in
        // the list until the player leaves that ranch.
        pool->m_friendData.getFriendInfoById(kGoodFriend)->bFlag = true;
    }
    // Taken after the visit, so that the visit's own requests don't count among those of the home
    // button.
    const size_t mark = env->acts().size();
    ASSERT_TRUE(env->tap(frame->getHomeBtn()));
    ASSERT_TRUE(env->settle());
    const auto sent = sentSince(mark);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(1088, sent[0].act);
    // A ranch load without FarmID means the player's own ranch; a friend's load carries the
    // friend's id there.
    EXPECT_FALSE(RanchActsEnv::has(sent[0], "FarmID")) << "the own ranch";
    // 29951: LScene to NewsMsg, Task, and the check stamps.
    for (const char* key : {"SttLScene", "SttVScene", "SttAnml", "SttBrd", "SttSysMsg", "SttPrvMsg", "SttDynMsg",
                            "SttNewsMsg", "SttTask", "SttSysMsgCheck", "SttBrdCheck", "SttNewsMsgCheck"})
        EXPECT_TRUE(RanchActsEnv::has(sent[0], key)) << key;
    // 29951 is 16384 + 8192 + 4096 + 1024 + 255, which makes twelve bits, as many as the keys
    // checked above. These three aren't in the mask and must stay out of the request.
    for (const char* key : {"SttPack", "SttMkt", "SttFri"}) EXPECT_FALSE(RanchActsEnv::has(sent[0], key)) << key;
    CAutoLock lock(&CDataPool::s_critSec);
    // The list was 20002, 20004, 20003 before; leaving the ranch took out the marked entry and
    // kept the order of the rest.
    EXPECT_EQ((std::vector<uint32_t>{20002, 20003}), friendOrder(pool));
    EXPECT_EQ(WHOSE_OWN_RANCH, pool->getCurRanch());
    EXPECT_EQ(NavigateAction::topQvFrame(), frame);
}

// ---- the friend arrows (kinds 5 and 6) ------------------------------------------------

TEST_F(MainScreenActionsGl, TheArrowsVisitTheNextAndThePreviousFriend) {
    // The order: 20002, 20004, 20003; the arrows show at the good friend's.
    const struct {
        // True taps the next arrow, false the previous one. From 20004 in the middle, next gives
        // 20003 and previous gives 20002.
        bool next;
        uint32_t to;
    } moves[] = {{true, 20003}, {false, 20002}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.to);
        // Both rounds start from the good friend's ranch, since the round before ended at a
        // neighbour's.
        ASSERT_TRUE(env->visit(kGoodFriend));
        CButton* arrow = m.next ? frame->getNextFriendBtn() : frame->getPrevFriendBtn();
        ASSERT_TRUE(arrow->isVisible());
        const size_t mark = env->acts().size();
        // Lets the click interval pass. Without it the second round's switch could come too soon
        // and be queued for the transition instead of being sent at once.
        env->pace();
        ASSERT_TRUE(env->tap(arrow));
        ASSERT_TRUE(env->settle());
        const auto sent = sentSince(mark);
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(1088, sent[0].act);
        // FarmID holds the target in decimal, so the id is turned into a string before comparing.
        EXPECT_EQ(std::to_string(m.to), RanchActsEnv::value(sent[0], "FarmID"));
        for (const char* key : {"SttLScene", "SttVScene", "SttAnml"})
            EXPECT_TRUE(RanchActsEnv::has(sent[0], key)) << key;
        EXPECT_FALSE(RanchActsEnv::has(sent[0], "SttPack"));
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(m.to, pool->getCurRanchId());
        EXPECT_EQ(WHOSE_FRIEND_RANCH, pool->getCurRanch());
    }
}

// A second switch sooner than the click interval waits for the short transition.
TEST_F(MainScreenActionsGl, ASecondSwitchTooSoonWaitsForTheTransition) {
    ASSERT_TRUE(env->visit(kGoodFriend));
    env->pace();
    // This first switch starts the interval that the second one then falls into.
    ASSERT_TRUE(env->tap(frame->getNextFriendBtn()));
    ASSERT_TRUE(env->settle());
    ASSERT_TRUE(env->visit(kGoodFriend));  // back, with no time passed
    const size_t mark = env->acts().size();
    ASSERT_TRUE(env->tap(frame->getPrevFriendBtn()));
    // The second switch has put an entry in the queue instead of sending its load.
    EXPECT_EQ(Strings{"5824 -1 -1 -1 "}, env->queued());
    // Settling alone doesn't run the queued switch, so no request may have gone out yet.
    ASSERT_TRUE(env->settle());
    EXPECT_TRUE(sentSince(mark).empty()) << "not before the transition ends";
    // Draining the queue lets the transition end, which sends the load; the settle after it waits
    // for the answer.
    ASSERT_TRUE(env->drain());
    ASSERT_TRUE(env->settle());
    const auto sent = sentSince(mark);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("20002", RanchActsEnv::value(sent[0], "FarmID"));
}

TEST_F(MainScreenActionsGl, LeavingARemovedFriendDropsItFromTheOrder) {
    ASSERT_TRUE(env->visit(kGoodFriend));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The same removal mark as in the visit home, but here the player leaves for another
        // friend's ranch.
        pool->m_friendData.getFriendInfoById(kGoodFriend)->bFlag = true;
    }
    env->pace();
    ASSERT_TRUE(env->tap(frame->getNextFriendBtn()));
    ASSERT_TRUE(env->settle());
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ((std::vector<uint32_t>{20002, 20003}), friendOrder(pool));
    // The entry after 20004 is 20003. The switch has to land there even though 20004 itself is
    // dropped on the way.
    EXPECT_EQ(kStranger, pool->getCurRanchId());
}

// ---- return codes for the shell (kinds 7 and 9) ----------------------------------------

TEST_F(MainScreenActionsGl, LeaveMessageAndMicroblogAskTheShellForTheirScreens) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Set before the visit, so that the leave-message button is already allowed when the
        // stranger's ranch comes up.
        pool->setParam(mainrules::PARAM_VISIT_MESSAGE_LEVEL, 10);
    }
    ASSERT_TRUE(env->visit(kStranger));
    ASSERT_TRUE(frame->getLeaveMessBtn()->isVisible());
    ASSERT_TRUE(env->tap(frame->getLeaveMessBtn()));
    EXPECT_EQ(MainScreenActions::kCodeLeaveMess, ExitCode::s_RetCode.load());
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The shell gets a code alone, so the user the message is for is kept in the pool.
        EXPECT_EQ(kStranger, pool->m_nLeaveMessUid);
        // The microblog button shows for a followed microblog user.
        pool->setActType(ACT_SYS_SINA);
        // The same id goes into the visited user and the followed ids; the match is what makes the
        // button show once the frame refreshes.
        pool->m_fridUserInfo.SinaID = 777;
        pool->m_sinaUser.addFocusId(777);
        frame->frameWillShow();
    }
    // Cleared so that the code checked next can come only from the microblog tap.
    ExitCode::s_RetCode = 0;
    ASSERT_TRUE(frame->getMicroblogBtn()->isVisible());
    ASSERT_TRUE(env->tap(frame->getMicroblogBtn()));
    EXPECT_EQ(MainScreenActions::kCodeMicroblog, ExitCode::s_RetCode.load());
}

// ---- screens of the other folders: their refusal (kinds 3, 4, 8, 10, 19, 20, info) ----

TEST_F(MainScreenActionsGl, TickerAndStatusBarOpenTheMessageCentreUnlessShut) {
    // Whether both buttons ask for the message centre.
    auto opens = [&] {
        // Counts how many of the two buttons opened the centre: 2 means open, 0 means refused, and
        // 1 fails the check because ticker and status bar must follow the same rule.
        int asked = 0;
        for (CView* button : {static_cast<CView*>(frame->getTicker()), static_cast<CView*>(frame->getMsgBar())}) {
            {
                CAutoLock lock(&CDataPool::s_critSec);
                // Forced visible so that the tap reaches the button in states where the screen
                // would hide it. What is tested is the action's refusal, not the button's
                // visibility.
                button->setVisible(true);
            }
            // A bool adds as 0 or 1. The centre is popped again by default, so the second button
            // is tapped on the main screen.
            asked += tapOpensCentre(button);
        }
        EXPECT_NE(1, asked) << "the two buttons disagree";
        return asked == 2;
    };
    // Holds the lock for the change alone; it is free again before the taps that follow.
    auto set = [&](const std::function<void()>& change) {
        CAutoLock lock(&CDataPool::s_critSec);
        change();
    };
    EXPECT_TRUE(opens()) << "own ranch";
    set([&] { env->screen().jailPlayer(600); });
    EXPECT_FALSE(opens()) << "the player in prison";
    set([&] {
        // The negative time takes back the 600 given above, so prison can't be the cause of a
        // later refusal.
        env->screen().jailPlayer(-600);
        pool->setParam(mainrules::PARAM_VISIT_MESSAGE_LEVEL, 12);
    });
    ASSERT_TRUE(env->visit(kGoodFriend));
    // With the threshold at 12 the demo player's level is enough; at 13, further down, it no
    // longer is.
    EXPECT_TRUE(opens()) << "a good friend's ranch, at the level for its messages";
    set([&] { pool->m_fridUserInfo.IsFri = mainrules::FRI_INACTIVE; });
    EXPECT_FALSE(opens()) << "an inactive friend";
    set([&] { pool->m_fridUserInfo.IsFri = mainrules::FRI_SYSTEM; });
    EXPECT_FALSE(opens()) << "the game's own ranch";
    set([&] {
        // Puts the good-friend flag back first, so that the raised level is the one reason left
        // for the refusal.
        pool->m_fridUserInfo.IsFri = mainrules::FRI_GOOD_FRIEND;
        pool->setParam(mainrules::PARAM_VISIT_MESSAGE_LEVEL, 13);
    });
    EXPECT_FALSE(opens()) << "below the level for a visited ranch's messages";
    set([&] { pool->setParam(mainrules::PARAM_VISIT_MESSAGE_LEVEL, 12); });
    set([&] { env->screen().jailVisited(600); });
    // The level went back to 12 before the friend was jailed, so the refusal here comes from
    // prison alone.
    EXPECT_FALSE(opens()) << "the friend in prison";
}

TEST_F(MainScreenActionsGl, TheTaskLineOpensTheTaskTabAndShowsAnEarlyTasksHelp) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The unique_ptr holds the task while it is filled in; release() then hands it over to the
        // task data. Its base task is only borrowed from the pool.
        auto task = std::make_unique<TaskInfo>();
        task->ID = 3;
        task->pBaseTask = pool->valueBaseTaskById(DataPoolEnv::kMainTask, 1);
        pool->m_taskData.addNewTask(task.release(), 1);
        pool->m_myUserInfo.uTask = DataPoolEnv::kMainTask;
        env->screen().dialogs.opened.clear();
        frame->frameWillShow();
        // Cleared again after the refresh, so that the list checked at the end holds just what the
        // tap opened.
        env->screen().dialogs.opened.clear();
        // Set after frameWillShow, which works out visibility itself and could undo an earlier
        // call.
        frame->getTaskLine()->setVisible(true);
    }
    int panel = 0;
    // The centre stays on top here, as nothing else is tapped afterwards.
    EXPECT_TRUE(tapOpensCentre(frame->getTaskLine(), &panel, false));
    EXPECT_EQ(panel, CMessFrame::kTaskPanelId);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(Strings{"guide:2908869,2908870"}, env->screen().dialogs.opened);
}

TEST_F(MainScreenActionsGl, TheVipEnergyAndLotteryButtons) {
    // Checked first because the button depends on the player's data; a hidden button would make
    // the tap below fail for another reason.
    ASSERT_TRUE(frame->getVipBtn()->isVisible()) << "the demo player is a VIP";
    std::string log = tapLogging(frame->getVipBtn());
    EXPECT_NE(std::string::npos, log.find("VIP dialog")) << log;

    // Energy: below the full pool a toast of what is there and what is missing.
    ASSERT_TRUE(frame->getEnergyBtn()->isVisible());
    {
        CAutoLock lock(&CDataPool::s_critSec);
        pool->m_myUserInfo.uEnergy = 300;
    }
    // Counted before the tap, so the test shows that exactly one toast was added and not merely
    // that a matching one exists.
    const size_t toasts = env->toasts().size();
    ASSERT_TRUE(env->tap(frame->getEnergyBtn()));
    ASSERT_EQ(toasts + 1, env->toasts().size());
    // The pool is full at 1000, so with 300 in it the second argument is 1000 - 300 = 700.
    EXPECT_EQ("[53410:300|700]", env->toasts().back());
    // Two separate ways to the energy dialog: a full pool of 1000, or the energy state being set,
    // which leads there even with 10 in the pool.
    for (const auto& full : std::vector<std::function<void()>>{
             [&] { pool->m_myUserInfo.uEnergy = 1000; },
             [&] {
                 pool->m_myUserInfo.uEnergy = 10;
                 pool->m_energyPool.setEnergyState(true);
             }}) {
        {
            CAutoLock lock(&CDataPool::s_critSec);
            full();
        }
        log = tapLogging(frame->getEnergyBtn());
        EXPECT_NE(std::string::npos, log.find("energy dialog")) << log;
    }

    // Lottery: the prizes asked for, unless the lottery screen was opened before.
    ASSERT_TRUE(frame->getLotteryBtn()->isVisible());
    const size_t mark = env->acts().size();
    ASSERT_TRUE(env->tap(frame->getLotteryBtn()));
    ASSERT_TRUE(env->settle());
    auto sent = sentSince(mark);
    ASSERT_EQ(1u, sent.size());
    // The first tap sends the prize request without a Refurbish field.
    EXPECT_EQ(3307, sent[0].act);
    EXPECT_FALSE(RanchActsEnv::has(sent[0], "Refurbish"));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_GT(pool->m_lottPrizeData.getLottPrizeInfoSize(), 0) << "the prizes arrived";
        frame->setLotteryReady(true);
    }
    // Ready: the screen shown at once, nothing asked for.
    ASSERT_TRUE(env->tap(frame->getLotteryBtn()));
    ASSERT_TRUE(env->settle());
    // The mark is still the one from before the first tap, so a count of 1 means that the second
    // tap sent nothing.
    EXPECT_EQ(1u, sentSince(mark).size());
    {
        CAutoLock lock(&CDataPool::s_critSec);
        QvFrame* top = NavigateAction::topQvFrame();
        // A null pointer must end the test here, since the next lines read the frame.
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(NavigateAction::VIEW_ID_LOTTERY, top->getId());
        EXPECT_TRUE(top->isVisible());
    }
}

TEST_F(MainScreenActionsGl, TheInfoButtonOpensTheMessageCentre) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        frame->setMaskType(CMainFrame::INFO_MASK_INFO, true);
    }
    int panel = 0;
    EXPECT_TRUE(tapOpensCentre(frame->getInfoFrame()->getInfoBtn(), &panel));
    EXPECT_EQ(panel, CMessFrame::kMessPanelId) << "no new-item mark: the lists";
}

// ---- friends (kinds 11, 13, 15, 16) -------------------------------------------------------

TEST_F(MainScreenActionsGl, AddFriendAsksTheStrangerOrSaysItAskedAlready) {
    // The visit comes first because the add button acts on the ranch being visited.
    ASSERT_TRUE(env->visit(kStranger));
    ASSERT_TRUE(frame->getAddFriendBtn()->isVisible());
    const size_t mark = env->acts().size();
    ASSERT_TRUE(env->tap(frame->getAddFriendBtn()));
    ASSERT_TRUE(env->settle());
    auto sent = sentSince(mark);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3101, sent[0].act);
    EXPECT_EQ("20003", RanchActsEnv::value(sent[0], "FarmID"));
    // The server made them friends (flag 1): said so.
    EXPECT_EQ("[53025]", env->toasts().back());
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The reply has to reach the visited user's data too, not just the toast.
        EXPECT_EQ(1u, pool->m_fridUserInfo.IsFri);
    }
    // Asked already: said so, nothing sent.
    ASSERT_TRUE(env->visit(kAskedFriend));
    // The button still shows for a friend already asked, so it is the action that holds the
    // request back.
    ASSERT_TRUE(frame->getAddFriendBtn()->isVisible());
    const size_t again = env->acts().size();
    ASSERT_TRUE(env->tap(frame->getAddFriendBtn()));
    ASSERT_TRUE(env->settle());
    EXPECT_TRUE(sentSince(again).empty());
    EXPECT_EQ("[53131]", env->toasts().back());
}

// One scripted answer to the add-friend request with what must follow from it. The result text
// goes into the reply's envelope as it stands, so a case can leave a field out.
struct AddFriendCase {
    const char* name;
    std::string result;
    // The complete list of toasts added by the reply, so an extra one fails the case as well.
    Strings toasts;
    std::vector<uint32_t> order;  // the friend order after the reply
    int stampStep;                // how much the own friend-list stamp moved
};

// googletest prints a parameter with this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const AddFriendCase& c) { return out << c.name; }

// Joins the screen fixture with the parameter interface, which TEST_P needs for GetParam().
class AddFriendReply : public MainScreenActionsGl, public ::testing::WithParamInterface<AddFriendCase> {};

TEST_P(AddFriendReply, TellsTheLimitOrKeepsTheFriendOrder) {
    const AddFriendCase& c = GetParam();
    ASSERT_TRUE(env->visit(kStranger));
    int stamp = 0;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The stranger was a friend removed on an earlier visit.
        pool->m_friendData.getFriendInfoById(kStranger)->bFlag = true;
        // Read before the request, as the check afterwards is on the difference and not on a fixed
        // value.
        stamp = pool->getDataState(WHOSE_OWN_RANCH).getStt(STT_FRI);
    }
    // Has to be in place before the tap; the scripted answer then stands in for the one the server
    // would give itself.
    env->server().script(3101, Envelope(3101).result(c.result).reply());
    const size_t toasts = env->toasts().size();
    ASSERT_TRUE(env->tap(frame->getAddFriendBtn()));
    ASSERT_TRUE(env->settle());
    const Strings all = env->toasts();
    // Compares only the toasts after the old count, leaving out those shown during the visit.
    EXPECT_EQ(c.toasts, Strings(all.begin() + static_cast<long>(toasts), all.end()));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(c.order, friendOrder(pool));
    EXPECT_EQ(stamp + c.stampStep, pool->getDataState(WHOSE_OWN_RANCH).getStt(STT_FRI));
    // Only the case with a new friend expects four entries; in the others 30001 isn't in the list
    // and there is no key to check.
    if (c.order.size() == 4) {
        const tag_friend_sort_info* added = pool->m_friendData.getFriendInfoById(30001);
        ASSERT_TRUE(added);
        // The first friend's key is 9, so the new one gets 9 - 1 = 8. Higher keys come first,
        // which puts 30001 right behind 20002 and ahead of the rest.
        EXPECT_EQ(8u, added->uSort) << "one below the first friend's key";
        EXPECT_FALSE(added->bFlag);
    }
    EXPECT_FALSE(env->waitingShown());
}

const AddFriendCase kAddFriend[] = {
    {"TheOwnListIsFull", "<ToLimit>1</ToLimit>", {"[53125]"}, {20002, 20004, 20003}, 0},
    {"TheirListIsFull", "<ToLimit>2</ToLimit>", {"[53126]"}, {20002, 20004, 20003}, 0},
    // Friends already: the removal mark goes with the entry.
    {"FriendsAlready", "<ToLimit>0</ToLimit><IsFri>1</IsFri><U>20003</U>", {"[53025]"}, {20002, 20004}, 0},
    {"AskedWithANewFriend", "<ToLimit>0</ToLimit><IsFri>0</IsFri><U>30001</U>", {"[53022]"},
     {20002, 30001, 20004, 20003}, 1},
    {"AskedWithoutAFriendId", "<ToLimit>0</ToLimit><IsFri>0</IsFri>", {"[53022]"}, {20002, 20004, 20003}, 0},
};

// The case name becomes part of the test's name, so each has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Friends, AddFriendReply, ::testing::ValuesIn(kAddFriend),
                         [](const ::testing::TestParamInfo<AddFriendCase>& i) { return std::string(i.param.name); });

TEST_F(MainScreenActionsGl, AFirstFriendGetsTheFirstKey) {
    ASSERT_TRUE(env->visit(kStranger));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Emptied after the visit, so the ranch is still the stranger's but there is no first
        // friend to take a key from.
        pool->m_friendData.clearFriendData();
    }
    // This reply has no ToLimit field at all; it must be handled like one without a limit, and the
    // friend is added.
    env->server().script(3101, Envelope(3101).result("<IsFri>0</IsFri><U>30001</U>").reply());
    ASSERT_TRUE(env->tap(frame->getAddFriendBtn()));
    ASSERT_TRUE(env->settle());
    CAutoLock lock(&CDataPool::s_critSec);
    // Fatal on a wrong count, because the next line reads the entry at index 0.
    ASSERT_EQ(1, pool->m_friendData.getFriendNum());
    EXPECT_EQ(1000000u, pool->m_friendData.getFriendInfoByIndex(0)->uSort);
}

// Under a first friend of key 0 there is no lower key: the new friend shares it
// rather than wrap to the "no key" value, which would put it first.
TEST_F(MainScreenActionsGl, UnderAFirstKeyOfNoughtTheNewFriendSharesIt) {
    ASSERT_TRUE(env->visit(kStranger));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        pool->m_friendData.clearFriendData();
        auto only = std::make_unique<tag_friend_sort_info>();
        only->uUserID = 20002;
        only->uSort = 0;
        // The list takes over the entry; the local pointer is empty afterwards.
        pool->m_friendData.AddFriendInfo(std::move(only));
    }
    env->server().script(3101, Envelope(3101).result("<IsFri>0</IsFri><U>30001</U>").reply());
    ASSERT_TRUE(env->tap(frame->getAddFriendBtn()));
    ASSERT_TRUE(env->settle());
    CAutoLock lock(&CDataPool::s_critSec);
    ASSERT_TRUE(pool->m_friendData.getFriendInfoById(30001));
    EXPECT_EQ(0u, pool->m_friendData.getFriendInfoById(30001)->uSort);
    // With equal keys the older entry stays in front, so sharing the key still puts the new friend
    // second.
    EXPECT_EQ((std::vector<uint32_t>{20002, 30001}), friendOrder(pool));
}

TEST_F(MainScreenActionsGl, TheInactiveFriendsBoxTakesThePlayerHome) {
    ASSERT_TRUE(env->visit(kGoodFriend));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Changing the flag alone shows nothing; the refresh on the next line reads it and opens
        // the box.
        pool->m_fridUserInfo.IsFri = mainrules::FRI_INACTIVE;
        frame->frameWillShow();
    }
    ASSERT_TRUE(env->boxShown());
    const size_t mark = env->acts().size();
    ASSERT_TRUE(env->tapBoxButton());  // the home button's click is posted: it runs next frame
    // Gives the posted click its turn before settling, so the load has been asked for by the time
    // the test waits for it.
    env->frames(2);
    EXPECT_FALSE(env->boxShown());
    ASSERT_TRUE(env->settle());
    const auto sent = sentSince(mark);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(1088, sent[0].act);
    EXPECT_FALSE(RanchActsEnv::has(sent[0], "FarmID"));
}

TEST_F(MainScreenActionsGl, TheTipButtonShowsAndHidesTheHintBar) {
    TemporaryBar* bar = frame->getTemporaryBar();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Starts from a known state, button shown and bar hidden, so that the first tap has to
        // show the bar and the second has to hide it.
        frame->getTipBtn()->setVisible(true);
        bar->hidenTmporyBar();
    }
    ASSERT_TRUE(env->tap(frame->getTipBtn()));
    EXPECT_TRUE(bar->isVisible());
    ASSERT_TRUE(env->tap(frame->getTipBtn()));
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(MainScreenActionsGl, DeleteFriendAsksFirstThenMarksTheFriendRemoved) {
    ASSERT_TRUE(env->visit(kGoodFriend));
    ASSERT_TRUE(frame->getDeleteFriendBtn()->isVisible());
    ASSERT_TRUE(env->tap(frame->getDeleteFriendBtn()));
    ASSERT_TRUE(env->boxShown());
    EXPECT_EQ("[53105]", env->boxTitle());
    // The name is the box text's argument. It is converted to GBK because the comparison is byte
    // by byte and this source holds the literal in another encoding.
    EXPECT_EQ("[53106:" + gbk("好友小美") + "]", env->boxText());
    int stamp = 0;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Read while the box is still open, before the removal is confirmed, so that the later
        // check sees one step.
        stamp = pool->getDataState(WHOSE_OWN_RANCH).getStt(STT_FRI);
    }
    const size_t mark = env->acts().size();
    bool waiting = false;
    // The out value tells whether the waiting sign came up with the tap, which is too late to ask
    // once settle has returned.
    ASSERT_TRUE(env->tapBoxButton(&waiting));
    EXPECT_TRUE(waiting);
    ASSERT_TRUE(env->settle());
    const auto sent = sentSince(mark);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3103, sent[0].act);
    EXPECT_EQ("20004", RanchActsEnv::value(sent[0], "FarmID"));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_FALSE(env->boxShown());
    // Several friends: the ranch stays, the friend keeps a removal mark.
    EXPECT_EQ(kGoodFriend, pool->getCurRanchId());
    EXPECT_EQ(mainrules::FRI_REMOVED, pool->m_fridUserInfo.IsFri);
    ASSERT_TRUE(pool->m_friendData.getFriendInfoById(kGoodFriend));
    // The entry is marked, not deleted. It keeps its place so that the arrows can still find its
    // neighbours, and it is dropped when the player leaves the ranch.
    EXPECT_TRUE(pool->m_friendData.getFriendInfoById(kGoodFriend)->bFlag);
    EXPECT_EQ(stamp + 1, pool->getDataState(WHOSE_OWN_RANCH).getStt(STT_FRI));
    // The screen showed again: no delete button for a removed friend, the arrows
    // while the mark stays.
    EXPECT_FALSE(frame->getDeleteFriendBtn()->isVisible());
    EXPECT_TRUE(frame->getNextFriendBtn()->isVisible());
}

TEST_F(MainScreenActionsGl, DeletingTheOnlyFriendGoesHome) {
    ASSERT_TRUE(env->visit(kGoodFriend));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Takes out the two others so that the good friend is the only entry left when it is
        // deleted.
        pool->m_friendData.DeleteFriendInfoById(20002);
        pool->m_friendData.DeleteFriendInfoById(20003);
    }
    ASSERT_TRUE(env->tap(frame->getDeleteFriendBtn()));
    const size_t mark = env->acts().size();
    ASSERT_TRUE(env->tapBoxButton());
    ASSERT_TRUE(env->settle());
    // The first settle covers the removal, whose reply starts the load of the own ranch; the
    // second waits for that load.
    ASSERT_TRUE(env->settle());
    const auto sent = sentSince(mark);
    // The order counts as well: the removal goes out first, then the load home.
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(3103, sent[0].act);
    EXPECT_EQ(1088, sent[1].act);
    EXPECT_FALSE(RanchActsEnv::has(sent[1], "FarmID"));
    // 1031: LScene, VScene, Anml and Task.
    for (const char* key : {"SttLScene", "SttVScene", "SttAnml", "SttTask"})
        EXPECT_TRUE(RanchActsEnv::has(sent[1], key)) << key;
    // 1031 is 1024 + 4 + 2 + 1, four bits for the four keys above, a smaller mask than the home
    // button's 29951.
    EXPECT_FALSE(RanchActsEnv::has(sent[1], "SttPack"));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(0, pool->m_friendData.getFriendNum());
    EXPECT_EQ(WHOSE_OWN_RANCH, pool->getCurRanch());
}

TEST_F(MainScreenActionsGl, NoDeleteBoxForAStranger) {
    ASSERT_TRUE(env->visit(kStranger));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Shown by force, since a stranger's ranch has no delete button. The action must check the
        // friend flag itself and open no box.
        frame->getDeleteFriendBtn()->setVisible(true);
    }
    ASSERT_TRUE(env->tap(frame->getDeleteFriendBtn()));
    EXPECT_FALSE(env->boxShown());
}

TEST_F(MainScreenActionsGl, ThePoliceLightAtTheThresholdWarns) {
    ASSERT_TRUE(env->visit(kGoodFriend));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The refresh after this reads the count and shows the light.
        pool->m_myUserInfo.uStealAnimal = 112;
        frame->frameWillShow();
    }
    ASSERT_TRUE(frame->getPoliceLightBtn()->isVisible());
    ASSERT_TRUE(env->tap(frame->getPoliceLightBtn()));
    // The toast's argument is the player's own count, the 112 set above.
    EXPECT_EQ("[53210:112]", env->toasts().back());
}

// ---- the fold button ----------------------------------------------------------------------------

const Ids kFoldable = {CMainFrame::ID_INFO,    CMainFrame::ID_TASK_LINE,   CMainFrame::ID_TICKER,
                       CMainFrame::ID_SIGNATURE, CMainFrame::ID_OWN_BAR,   CMainFrame::ID_FRID_BAR,
                       CMainFrame::ID_ACT_STATE, CMainFrame::ID_TIP,       CMainFrame::ID_POLICE_LIGHT,
                       CMainFrame::ID_VIP,     CMainFrame::ID_MICROBLOG,   CMainFrame::ID_TEMP_BAR,
                       CMainFrame::ID_DELETE_FRIEND, CMainFrame::ID_ENERGY, CMainFrame::ID_LOTTERY,
                       CMainFrame::ID_PRISON};

// Looks at the fold button through two things: which foldable panels are on screen, and the
// button's texture, which tells folded from unfolded.
class FoldGl : public MainScreenActionsGl {
protected:
    // Keeps the shown ids that are also in kFoldable. Whatever else stays on screen, such as the
    // fold button itself, doesn't count, so a folded screen gives an empty set.
    Ids foldable() {
        CAutoLock lock(&CDataPool::s_critSec);
        Ids out;
        for (int id : env->screen().shownIds())
            if (kFoldable.count(id)) out.insert(id);
        return out;
    }
    int foldTexture() { return frame->getFoldBtn()->getTextureIdOrNone(); }
};

TEST_F(FoldGl, FoldsThePanelsAwayAndBackInTheOwnRanch) {
    const Ids open = foldable();
    // Makes sure there is something to fold; otherwise the empty set after the tap would prove
    // nothing.
    ASSERT_TRUE(open.count(CMainFrame::ID_INFO));
    ASSERT_TRUE(env->tap(frame->getFoldBtn()));
    EXPECT_EQ(Ids{}, foldable());
    EXPECT_EQ(MainScreenActions::TEX_FOLDED, foldTexture());
    ASSERT_TRUE(env->tap(frame->getFoldBtn()));
    EXPECT_EQ(MainScreenActions::TEX_UNFOLDED, foldTexture());
    const Ids back = foldable();
    // Unfolding brings back what belongs to the own ranch. It isn't a plain show-all: the friend
    // panels in the next loop must stay hidden.
    for (int id : {CMainFrame::ID_INFO, CMainFrame::ID_OWN_BAR, CMainFrame::ID_TICKER, CMainFrame::ID_SIGNATURE,
                   CMainFrame::ID_ENERGY, CMainFrame::ID_LOTTERY, CMainFrame::ID_VIP})
        EXPECT_TRUE(back.count(id)) << id;
    for (int id : {CMainFrame::ID_FRID_BAR, CMainFrame::ID_DELETE_FRIEND, CMainFrame::ID_POLICE_LIGHT})
        EXPECT_FALSE(back.count(id)) << id;
}

TEST_F(FoldGl, UnfoldingInAFriendsRanchWithThePlayerInPrison) {
    ASSERT_TRUE(env->visit(kGoodFriend));
    ASSERT_TRUE(env->tap(frame->getFoldBtn()));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The state changes while the panels are folded. Unfolding therefore has to decide from
        // the pool as it is now, not bring back what was visible before.
        env->screen().jailPlayer(600);
        pool->m_myUserInfo.uStealAnimal = 2;
    }
    ASSERT_TRUE(env->tap(frame->getFoldBtn()));
    const Ids shown = foldable();
    // With the player in prison the prison panel shows, while both user bars, the act state and
    // the tip button stay hidden.
    EXPECT_FALSE(shown.count(CMainFrame::ID_OWN_BAR));
    EXPECT_FALSE(shown.count(CMainFrame::ID_FRID_BAR));
    EXPECT_FALSE(shown.count(CMainFrame::ID_ACT_STATE));
    EXPECT_TRUE(shown.count(CMainFrame::ID_PRISON));
    // The light shows because of the steal count of 2 set while folded.
    EXPECT_TRUE(shown.count(CMainFrame::ID_POLICE_LIGHT));
    EXPECT_FALSE(shown.count(CMainFrame::ID_TIP));
    EXPECT_TRUE(shown.count(CMainFrame::ID_DELETE_FRIEND)) << "a good friend";
}

} // namespace
} // namespace tillora::test
