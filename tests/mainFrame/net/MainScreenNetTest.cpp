/*
 * Runs the main screen against a local fixture server, so that real requests, reply parsing and
 * screen refreshes are tested together. The fixture plays one scenario with three ranch owners'
 * worth of replies' data kept in a single document, starts a ranch load, and waits for its
 * delegate to be destroyed. Replies are handled on worker threads, so the game lock guards the
 * pool, the screens and the recorded refresh steps. A test must not hold that lock while it waits,
 * or the reply could not be handled. Teardown stops the replies before the screens are destroyed.
 */
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/mainFrame/CExpBarFrame.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CLevelStarBar.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CMsgBarFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/commctrl/CTelegramText.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/mainFrame/PrisonFrame.h"
#include "FzClient/protocol/IRewardAnimator.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/MainScreenEnv.h"
#include "tests/support/DoneLatch.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/UiDriver.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using MUC = MainUpdateControl;

// The player's ranch with every section, a friend's and a stranger's.
const char* const kScenario = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scenario>
  <Ranch uid="20001">
    <LScene stt="5" mode="1">
      <uPhotoID>801</uPhotoID><uLevel>12</uLevel><uStar>11</uStar><uQvB>40</uQvB><uGold>15800</uGold>
      <uCurExp>450</uCurExp><uLevelExp>900</uLevelExp><uFeedLevel>20</uFeedLevel><uMaxFeedLevel>30</uMaxFeedLevel>
      <uTask>11</uTask><uEnergy>80</uEnergy><uLTicket>2</uLTicket><uPM>600</uPM>
      <strNick>Farmer</strNick><strSig1>Welcome</strSig1><uDesignation>Boss</uDesignation>
      <uTotemID>11202</uTotemID><uSceneID>11201</uSceneID>
    </LScene>
    <VScene stt="4" mode="1"><uFeedNum>120</uFeedNum><uStgFill>1</uStgFill></VScene>
    <Anml stt="7" mode="1">
      <Item><uID>101</uID><uBaseID>1001</uBaseID><uCurSeason>2</uCurSeason><uSick>1</uSick></Item>
    </Anml>
    <PrvMsg stt="3">
      <Item><uID>31</uID><uPhotoID>802</uPhotoID><USender>20002</USender><strName>Ann</strName><strMsg>hi</strMsg><Time>1700000100</Time></Item>
    </PrvMsg>
    <DynMsg stt="6">
      <Item><uID>41</uID><Type>1</Type><USender>20002</USender><strName>Ann</strName><strMsg>fed</strMsg><Time>1700000300</Time></Item>
    </DynMsg>
    <Brd stt="2" check="7">
      <Item><uID>11</uID><uPhotoID>805</uPhotoID><USender>20005</USender><strName>Horn</strName><strMsg>double exp</strMsg><Time>1700000050</Time></Item>
    </Brd>
    <SysMsg stt="3" check="4">
      <Item><uID>21</uID><strMsg>maintenance</strMsg><Time>1700000010</Time></Item>
    </SysMsg>
    <NewsMsg stt="2" check="5">
      <Item><uID>51</uID><uPhotoID>807</uPhotoID><strName>Desk</strName><strMsg>spring</strMsg><Time>1700000070</Time></Item>
    </NewsMsg>
    <Pack stt="6" mode="1"><Feed><uObjID>3001</uObjID><uNum>40</uNum><uPrice>5</uPrice></Feed></Pack>
    <Mkt stt="3"><Egg><uObjID>1001</uObjID><uLevel>1</uLevel><uGold>300</uGold></Egg></Mkt>
    <Task stt="2"/>
    <Fri stt="4"><I><U>20002</U><R>9</R></I><I><U>20004</U><R>7</R></I></Fri>
    <Msg id="N7"><Item><ID>7</ID><Login>1</Login><Title>T</Title><Context>C</Context><Url>http://127.0.0.1/n/7</Url></Item></Msg>
  </Ranch>
  <Ranch uid="20002">
    <Result><IsFri>2</IsFri></Result>
    <LScene stt="3" mode="1">
      <uPhotoID>802</uPhotoID><uLevel>8</uLevel><uStar>4</uStar><uGold>3200</uGold>
      <strNick>Neighbour</strNick><strSig1>Come again</strSig1><uTotemID>0</uTotemID><uSceneID>11201</uSceneID>
    </LScene>
    <VScene stt="2" mode="1"><uFeedNum>30</uFeedNum></VScene>
    <Anml stt="3" mode="1"><Item><uID>201</uID><uBaseID>1001</uBaseID><uCurSeason>3</uCurSeason></Item></Anml>
  </Ranch>
</Scenario>
)";

// Told when a request is over (it deletes its delegate last); runs a step at the
// end of a full load, as the game's own loading delegate does.
class DoneSignal {
public:
    // Owned by the request it is set on. Its destruction, not the finish callback, is the signal,
    // so a load that never reaches the finish callback still ends the wait.
    class Delegate : public RanchInfoDelegate {
    public:
        Delegate(std::shared_ptr<DoneSignal> done, std::function<void(e_whose_ranch)> atFinish)
            : m_done(std::move(done)), m_atFinish(std::move(atFinish)) {}
        // Marking in the destructor puts the signal after atFinish, so whatever that step did is
        // complete when load returns.
        ~Delegate() override { m_done->mark(); }
        // The callback is optional, and an empty std::function would throw when called, hence the
        // check.
        void didRecevieFinish(RanchUpdateMode, e_whose_ranch whose) override {
            if (m_atFinish)
                m_atFinish(whose);
        }

    private:
        // Shared with the waiting test: if the wait gives up first, the latch must outlive it
        // until the worker deletes the delegate.
        std::shared_ptr<DoneSignal> m_done;
        std::function<void(e_whose_ranch)> m_atFinish;
    };

    void mark() { m_latch.mark(); }
    // Returns false after 30 seconds without a signal, so a lost reply fails the test instead of
    // hanging it.
    bool wait() { return m_latch.wait(std::chrono::seconds(30)); }

private:
    DoneLatch m_latch;
};

// Stands in for the reward animation and keeps just the animation ids, in call order. It has its
// own mutex because rewards can be reported from a worker while the test reads.
class CountingAnimator : public IRewardAnimator {
public:
    void showAnimation(int animId, int, int, int, const std::string&, int) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ids.push_back(animId);
    }
    // Returns a copy made under the mutex, so the caller can compare it while further calls
    // arrive.
    std::vector<int> ids() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ids;
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_ids;
};

class MainScreenNet : public ::testing::Test {
protected:
    void SetUp() override {
        resetServerSelection();
        ASSERT_TRUE(server.ok());
        std::string error;
        // The scenario must be loaded before the environment is built and any request starts. A
        // parse error ends the setup with its message.
        ASSERT_TRUE(server.play(kScenario, &error)) << error;
        env = std::make_unique<MainScreenEnv>(false, false);
        CAutoLock lock(&CDataPool::s_critSec);
        waiting = new CFrame();
        waiting->setVisible(false);
        env->ui()->addWaitingView(waiting);
        // Registers a pointer to a member of this fixture, which TearDown has to clear before the
        // fixture goes away.
        setRewardAnimator(&animator);
    }
    void TearDown() override {
        // The pollers the replies start, then the workers, before the screens go.
        EXPECT_TRUE(stopReplies());
        // Cleared only after the replies have stopped, so no worker can be in the middle of a
        // reward call.
        setRewardAnimator(nullptr);
        env.reset();
        // The code is a static that outlives the fixture, so it is set back to 0 for the next
        // test.
        ExitCode::s_RetCode = 0;
    }
    // A ranch load of the sections; atFinish runs on the worker at its end.
    bool load(unsigned uid, RanchUpdateMode mode, e_whose_ranch whose, unsigned sections,
              std::function<void(e_whose_ranch)> atFinish = nullptr) {
        // Held by both this function and the delegate, so either of them may finish first.
        auto done = std::make_shared<DoneSignal>();
        {
            // The lock covers just the setup and start of the request. It has to be free during
            // the wait below, since the reply is handled under it.
            CAutoLock lock(&CDataPool::s_critSec);
            auto* request = new RanchInfoRequest(uid, mode, whose);
            request->setDelegate(new DoneSignal::Delegate(done, std::move(atFinish)));
            request->startRequest(sections);
        }
        // False means the request was not over in time; the callers assert on it before looking at
        // the screen.
        return done->wait();
    }
    // Records the refresh steps (on whichever thread runs them).
    void record() {
        // Clears the steps of earlier loads, so a test calls this right before the load it wants
        // to examine. The tests read steps under this same lock.
        CAutoLock lock(&CDataPool::s_critSec);
        steps.clear();
        MUC::getInsance()->setStepListener([this](unsigned step) { steps.push_back(step); });
    }
    template <class Pred>
    bool waitFor(Pred pred) {
        // Up to 3000 tries with 10 ms between them give about 30 seconds, plus the time spent
        // getting the lock.
        for (int i = 0; i < 3000; ++i) {
            {
                CAutoLock lock(&CDataPool::s_critSec);
                if (pred())
                    return true;
            }
            // The lock is already released here, which lets the worker change what the predicate
            // is waiting for.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Switches the main screen to the ranch the load entered, as loading does.
    static void enterLoadedRanch(e_whose_ranch whose) {
        // Passed to load as its atFinish, so it runs on the worker at the end of a full load. It
        // takes no lock itself.
        QvFrame* frame = NavigateAction::switchMainFrame(whose);
        NavigateAction::pushQvFrame(frame, true);
    }

    // Declared before env, so it is also destroyed after it.
    FixtureServer server;
    std::unique_ptr<MainScreenEnv> env;
    CFrame* waiting = nullptr;
    CountingAnimator animator;
    std::vector<unsigned> steps;
    UiDriver ui{16.0f, false};
};

// The order is part of the expectation: the whole vector is compared, so a missing, repeated or
// swapped step fails.
const std::vector<unsigned> kAllSteps = {
    MUC::STEP_INFO_STATE,  MUC::STEP_TASK_LINE,   MUC::STEP_COMMAND_BAR,  MUC::STEP_TICKER,
    MUC::STEP_ACT_STATE,   MUC::STEP_LEVEL_UP,    MUC::STEP_POLICE,       MUC::STEP_LEAVE_MESS,
    MUC::STEP_STATUS_BAR,  MUC::STEP_TRACK,       MUC::STEP_TASK_GLINT,   MUC::STEP_HINT_BAR,
    MUC::STEP_FRIEND_BUTTONS, MUC::STEP_POLICE_LIGHT, MUC::STEP_LOTTERY,  MUC::STEP_GUIDE};

TEST_F(MainScreenNet, AReplyThatChangesEverySectionRefreshesTheScreenOnceInOrder) {
    CMainFrame* frame = nullptr;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        frame = env->showHome();
        // Seeds the level because the first level seen is only remembered. With 11 stored, the
        // scenario's uLevel of 12 counts as a level-up.
        env->pool()->m_nLastLevel = 11;  // the level before this reply
    }
    // Started after the home screen is up, so the steps belong to the reply alone.
    record();
    ASSERT_TRUE(load(players::kMe, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH, 0xFFFF));
    CAutoLock lock(&CDataPool::s_critSec);
    // Every own section changed: one full refresh, in the fixed order.
    EXPECT_EQ(kAllSteps, steps);
    // Equal values mean the screen has caught up with the last state the replies announced.
    EXPECT_EQ(NavigateAction::s_nFrameStt, frame->getFrameStt());
    // The level went from 11 to 12: the envelope played it once and the refresh
    // took over what it found.
    EXPECT_EQ(std::vector<int>{5803}, animator.ids());
    EXPECT_EQ(12u, MUC::getInsance()->getLastLevel());

    // The status bar shows the reply's user record.
    CMsgBarFrame* bar = frame->getMsgBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ("Farmer", bar->getName()->getText());
    EXPECT_EQ("12", bar->getLevel()->getCaption());
    EXPECT_EQ("15800", bar->getGold()->getText());
    EXPECT_EQ("Boss", bar->getDesignation()->getText());
    // The picture number is the reply's uStar value itself, 11 here and 4 for the friend in the
    // visit test.
    EXPECT_EQ(11, bar->getStars()->getPicture());
    EXPECT_TRUE(bar->getStars()->getIcon(0)->isVisible());
    EXPECT_TRUE(bar->getStars()->getIcon(1)->isVisible());
    EXPECT_FALSE(bar->getStars()->getIcon(2)->isVisible());
    // The caption shows a tenth of the experience values: uCurExp 450 and uLevelExp 900 become 45
    // and 90.
    EXPECT_EQ("45/90", bar->getExpBar()->getCaption()->getCaption());
    EXPECT_EQ(38, bar->getExpBar()->getFillWidth());
    EXPECT_EQ("Welcome", frame->getSignatureLine()->getText());
    // The rest of the sections on screen: the player is in prison (600 s), the
    // speaker message is on the ticker, messages wait behind the info button.
    EXPECT_TRUE(frame->getPrisonFrame()->isVisible());
    // The prison frame takes the place of the command bar while the term lasts; the bail test sees
    // the bar return.
    EXPECT_FALSE(frame->getOwnCommandBar()->isVisible());
    // An empty ticker would make the index below invalid, so the test stops here in that case.
    ASSERT_FALSE(frame->getTicker()->getTexts().empty());
    EXPECT_EQ("double exp", frame->getTicker()->getTexts()[0]);
    EXPECT_TRUE(frame->getOwnInfoMask() & CMainFrame::INFO_MASK_SYSTEM);
}

TEST_F(MainScreenNet, AReplyOfSectionsTheScreenDoesNotShowLeavesItAlone) {
    CMainFrame* frame = nullptr;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        frame = env->showHome();
    }
    ASSERT_TRUE(load(players::kMe, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH, 0xFFFF));
    // The first load brings the screen up to date and its steps are not of interest, so recording
    // starts after it.
    record();
    // The inventory and the shop: neither is a section the main screen shows.
    ASSERT_TRUE(load(players::kMe, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH, STT_BIT_PACK | STT_BIT_MKT));
    CAutoLock lock(&CDataPool::s_critSec);
    // Shows that the reply did change something. Without this check an ignored reply would pass
    // the rest of the test too.
    EXPECT_NE(0, NavigateAction::s_nMyRetFlag & (STT_BIT_PACK | STT_BIT_MKT));
    // The overlap between the changed sections and the frame's own mask decides: no common bit
    // means no refresh step.
    EXPECT_EQ(0, NavigateAction::s_nMyRetFlag & frame->getMyRetFlag());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(NavigateAction::s_nFrameStt, frame->getFrameStt());
    // The first level seen is only remembered.
    EXPECT_TRUE(animator.ids().empty());
}

TEST_F(MainScreenNet, AVisitShowsTheOwnersPhotoAndNoGold) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        env->showHome();
    }
    // The player's own load comes first because its Fri section brings the two friends that the
    // arrows further down depend on.
    ASSERT_TRUE(load(players::kMe, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH, 0xFFFF));
    // The screen is switched by the callback before the load is reported as over, so the checks
    // below already see the visited ranch.
    ASSERT_TRUE(load(players::kFriend, RANCH_UPDATE_FULL, WHOSE_FRIEND_RANCH, 0x7, enterLoadedRanch));
    CAutoLock lock(&CDataPool::s_critSec);
    CMainFrame* frame = NavigateAction::createMainFrame();
    CMsgBarFrame* bar = frame->getMsgBar();
    EXPECT_EQ("Neighbour", bar->getName()->getText());
    EXPECT_EQ("8", bar->getLevel()->getCaption());
    EXPECT_EQ(4, bar->getStars()->getPicture());
    // The friend's LScene has no uDesignation, so a default text appears where the player's own
    // bar shows "Boss".
    EXPECT_EQ("[53311]", bar->getDesignation()->getText());
    EXPECT_TRUE(bar->getPhoto()->isVisible());
    EXPECT_FALSE(bar->getExpBar()->isVisible());
    EXPECT_FALSE(bar->getGold()->isVisible());
    // A friend's ranch: the visited bar, the arrows (two friends) and delete.
    ASSERT_NE(nullptr, frame->getFridCommandBar());
    EXPECT_FALSE(frame->getOwnCommandBar()->isVisible());
    EXPECT_TRUE(frame->getDeleteFriendBtn()->isVisible());
    EXPECT_TRUE(frame->getNextFriendBtn()->isVisible());
    EXPECT_EQ("Come again", frame->getSignatureLine()->getText());
}

TEST_F(MainScreenNet, BailingOutFromThePrisonFrame) {
    CMainFrame* frame = nullptr;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        frame = env->showHome();
        // A long term already served long enough to bail.
        env->pool()->setParam(13, 1000);
        env->pool()->setParam(14, 60);
    }
    ASSERT_TRUE(load(players::kMe, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH, 0xFFFF));
    // Kept outside the locked block, because the waits that follow need the frame after the lock
    // has been released.
    PrisonFrame* prison = nullptr;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        prison = frame->getPrisonFrame();
        // The term comes from uPM 600 in the scenario; without it there would be no button to tap.
        ASSERT_TRUE(prison->isVisible());
        ui.settle();
        ASSERT_TRUE(ui.tapView(prison->getBailSelfBtn()));
        // The tap on the bail button only opens the question. The positive button is what leads to
        // the request.
        ASSERT_TRUE(env->box()->isVisible());
        EXPECT_EQ("[53222]", env->box()->getTitleView()->getCaption());
        ASSERT_TRUE(ui.tapView(env->box()->getPositiveButton()));
        EXPECT_FALSE(env->box()->isVisible());
    }
    // The bail goes out; its reply clears the prison term and takes the gold, and
    // the screen follows.
    ASSERT_TRUE(waitFor([&] { return !prison->isVisible(); }));
    // The scenario starts with 15800 gold, so 15700 means the bail cost 100.
    EXPECT_TRUE(waitFor([&] { return frame->getMsgBar()->getGold()->getText() == "15700"; }));
    bool sent = false;
    // Looks through everything the server received, since the initial load is in the list as well.
    for (const auto& r : server->requests())
        sent = sent || r.act == static_cast<int>(RanchActRequest::ACT_BAIL_SELF);
    EXPECT_TRUE(sent);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_TRUE(frame->getOwnCommandBar()->isVisible());
}

// The friends buttons (info panel, prison frame) ask for the friend page; the
// friends screen opens on it.
TEST_F(MainScreenNet, FriendsButtonsAskForTheFriendPageThenOpenTheFriendsScreen) {
    CMainFrame* frame = nullptr;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        env->addFriend(players::kFriend, 100);
        env->addFriend(players::kOtherFriend, 90);
        frame = env->showHome();
    }
    // The info panel's while free, the prison frame's in prison.
    const struct {
        const char* name;
        int prison;
        // A function rather than a pointer, so the button is looked up when it is tapped, after
        // the prison state of that case has been applied.
        std::function<CView*()> button;
    } buttons[] = {
        {"info panel", 0, [&] { return static_cast<CView*>(frame->getInfoFrame()->getButton(1)); }},
        {"prison frame", 600, [&] { return static_cast<CView*>(frame->getPrisonFrame()->getFriendsBtn()); }},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        {
            CAutoLock lock(&CDataPool::s_critSec);
            // Empties the list so that a non-empty one can only mean the page has arrived.
            // Otherwise the friends added above, or the page of the first pass, would end the wait
            // at once.
            env->pool()->m_friendList.ResetFrientInfo();
            env->jailPlayer(b.prison);
            // Makes the frame take up the prison value just set, so that the button of this case
            // is the one on screen.
            frame->frameWillShow();
            ui.settle();
        }
        testing::internal::CaptureStderr();
        {
            CAutoLock lock(&CDataPool::s_critSec);
            CView* button = b.button();
            // Checks the whole parent chain and not just the button's own flag, since it sits
            // inside a panel that may be hidden.
            ASSERT_TRUE(button->isAbsoluteVisible());
            ASSERT_TRUE(ui.tapView(button));
        }
        // The page arrives (its whole handling runs under the game lock, the
        // friends screen's push last).
        const bool arrived = waitFor([&] { return !env->pool()->m_friendList.vecItems.empty(); });
        // Ends the capture before the assertions that follow, because GoogleTest allows one stderr
        // capture at a time and the next pass starts another. The text is added to the failure
        // messages.
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(arrived) << log;
        CAutoLock lock(&CDataPool::s_critSec);
        // Checked for null before use, because the friends screen is there only if the reply
        // opened it.
        CFriendFrame* friends = CFriendFrame::existing();
        ASSERT_NE(friends, nullptr) << log;
        EXPECT_EQ(NavigateAction::topQvFrame(), friends);
        EXPECT_TRUE(friends->isVisible());
        // The prison frame went to make way for the friends screen.
        if (b.prison) { EXPECT_FALSE(frame->getPrisonFrame()->isVisible()); }
        // Its close button takes it off again.
        NavigateAction::popQvFrame();
        // The main frame has to be on top again, or the second pass would start with the friends
        // screen still covering it.
        EXPECT_EQ(NavigateAction::topQvFrame(), frame);
    }
    bool asked = false;
    // Checked once after both passes, so it proves that at least one request with act 3110 was
    // sent, not one for each button.
    for (const auto& r : server->requests())
        asked = asked || r.act == 3110;
    EXPECT_TRUE(asked);
}

} // namespace
} // namespace tillora::test
