/*
 * Drives the refresh control of the main screen through a simulated screen and checks which steps
 * run, in what order, and what they leave on the frame, in the data pool and in the recorded
 * dialogs. A test usually changes the pool first and then refreshes by showHome, showVisit,
 * frameWillShow or a direct startUpdate with a step mask. A listener records the run into a vector
 * of the fixture, while dialogs and button actions are recorded as strings. The two suites at the
 * end need no environment: they check the level icons and the experience bar alone.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CTelegramText.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CExpBarFrame.h"
#include "FzClient/mainFrame/CLevelStarBar.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CMsgBarFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/MainScreenLink.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/protocol/IRewardAnimator.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CTimerClock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/MainScreenEnv.h"
#include "tests/support/UiDriver.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using Steps = std::vector<unsigned>;
using MUC = MainUpdateControl;

// Every step in the order the control runs them.
const Steps kAllSteps = {MUC::STEP_INFO_STATE,   MUC::STEP_TASK_LINE,      MUC::STEP_COMMAND_BAR,
                         MUC::STEP_TICKER,       MUC::STEP_ACT_STATE,      MUC::STEP_LEVEL_UP,
                         MUC::STEP_POLICE,       MUC::STEP_LEAVE_MESS,     MUC::STEP_STATUS_BAR,
                         MUC::STEP_TRACK,        MUC::STEP_TASK_GLINT,     MUC::STEP_HINT_BAR,
                         MUC::STEP_FRIEND_BUTTONS, MUC::STEP_POLICE_LIGHT, MUC::STEP_LOTTERY,
                         MUC::STEP_GUIDE};

// Takes the place of the reward animator and keeps just the ids, which is enough to prove that a
// refresh played nothing.
class CountingAnimator : public IRewardAnimator {
public:
    void showAnimation(int animId, int, int, int, const std::string&, int) override { ids.push_back(animId); }
    std::vector<int> ids;
};

// Members are destroyed in reverse order of declaration, so the lock, which is declared first,
// outlives the environment, the step list and the driver.
class MainUpdateControlTest : public ::testing::Test {
protected:
    // The exit code is a process-wide value, so it is put back to 0 before and after each test;
    // one test reads it at its end. The pool pointer comes from the environment and must not be
    // used once that is reset.
    void SetUp() override {
        ExitCode::s_RetCode = 0;
        env = std::make_unique<MainScreenEnv>(false);
        pool = env->pool();
        setRewardAnimator(&animator);
    }
    // The animator is a member of the fixture, so its pointer is taken out of the global slot
    // before the fixture goes.
    void TearDown() override {
        setRewardAnimator(nullptr);
        env.reset();
        ExitCode::s_RetCode = 0;
    }
    // Records the steps of the control from now on.
    Steps& record() {
        // The listener writes to the same vector that is returned, so a caller may hold the
        // reference or read steps directly. Clearing it on each call lets a test compare one run
        // at a time.
        MUC::getInsance()->setStepListener([this](unsigned step) { steps.push_back(step); });
        steps.clear();
        return steps;
    }
    // Hands out the pool's own object and not a copy: tests edit it in place and the next refresh
    // sees the change.
    TaskInfo* mainTask() { return pool->m_taskData.getCurMainTask(); }

    // The suite plays the frame thread, which holds the game lock: taken before
    // SetUp, let go after TearDown.
    CAutoLock frameLock{&CDataPool::s_critSec};
    std::unique_ptr<MainScreenEnv> env;
    CDataPool* pool = nullptr;
    CountingAnimator animator;
    Steps steps;
    UiDriver ui{16.0f, false};
};

// showHome has refreshed the screen before record() is called, so the list holds the explicit run
// alone. The mask is 0 again when that run is over.
TEST_F(MainUpdateControlTest, EveryStepInItsFixedOrderHintBarBeforeFriendButtons) {
    CMainFrame* frame = env->showHome();
    ASSERT_NE(nullptr, frame);
    record();
    MUC::getInsance()->startUpdate();
    EXPECT_EQ(kAllSteps, steps);
    EXPECT_EQ(0u, MUC::getInsance()->getStepMask());

    // The mask is a set and carries no order: friend buttons are named first here, yet the hint
    // bar runs first.
    record();
    MUC::getInsance()->startUpdate(MUC::STEP_FRIEND_BUTTONS | MUC::STEP_HINT_BAR);
    EXPECT_EQ((Steps{MUC::STEP_HINT_BAR, MUC::STEP_FRIEND_BUTTONS}), steps);

    // An explicit mask of 0 differs from the call without an argument, which selects every step.
    // The following updateFrame finds no step left either.
    record();
    MUC::getInsance()->startUpdate(0);
    MUC::getInsance()->updateFrame();
    EXPECT_TRUE(steps.empty());

    // Bits above the sixteen select nothing.
    record();
    MUC::getInsance()->startUpdate(0xFFFF0000u | MUC::STEP_TRACK);
    EXPECT_EQ((Steps{MUC::STEP_TRACK}), steps);
}

TEST_F(MainUpdateControlTest, ARefreshStartedInsideARefreshFinishesAndSoDoesTheOuterOne) {
    CMainFrame* frame = env->showHome();
    // The task-finished dialog refreshes the status bar as it opens: a run inside
    // the task-line step.
    mainTask()->S = 1;
    // Read after the inner startUpdate has returned but while the outer task-line step is still
    // running, so it must be the outer mask again and not the 0 that ends a run.
    unsigned maskInside = 0;
    env->dialogs.onTaskFinished = [&] {
        MUC::getInsance()->startUpdate(MUC::STEP_STATUS_BAR);
        maskInside = MUC::getInsance()->getStepMask();
    };
    // Changed after showHome, so the label can show 4321 only if a status bar step of the coming
    // run wrote it.
    pool->m_myUserInfo.uGold = 4321;
    record();
    frame->frameWillShow();
    // The status bar appears twice: once from the inner run and once at its own place in the outer
    // one. begin() + 2 skips the info-state and task-line steps, which ran before the inner run.
    Steps expected = {MUC::STEP_INFO_STATE, MUC::STEP_TASK_LINE, MUC::STEP_STATUS_BAR};
    expected.insert(expected.end(), kAllSteps.begin() + 2, kAllSteps.end());
    EXPECT_EQ(expected, steps);
    // Back in the outer run after the inner one: its own mask again, then 0.
    EXPECT_EQ(MUC::STEP_ALL, maskInside);
    EXPECT_EQ(0u, MUC::getInsance()->getStepMask());
    EXPECT_EQ("4321", frame->getMsgBar()->getGold()->getText());
    // The steps after the inner run did their work: the lottery step (the last but
    // one) shows the button, the friend buttons step hid the arrows.
    EXPECT_TRUE(frame->getLotteryBtn()->isVisible());
    EXPECT_FALSE(frame->getNextFriendBtn()->isVisible());
    EXPECT_EQ((std::vector<std::string>{"taskFinished"}), env->dialogs.opened);
}

TEST_F(MainUpdateControlTest, ARefreshInsideARefreshOfTheSameStepsRunsBothInFull) {
    CMainFrame* frame = env->showHome();
    mainTask()->S = 1;
    // No argument means all steps, so the inner run reaches the task-line step again while the
    // outer one is still in it. The task index has to be recorded before the dialog opens, or this
    // callback would open it again without end.
    env->dialogs.onTaskFinished = [&] { MUC::getInsance()->startUpdate(); };
    record();
    frame->frameWillShow();
    // Two outer steps, the sixteen of the inner run, then the fourteen that were left: 32 in all.
    Steps expected = {MUC::STEP_INFO_STATE, MUC::STEP_TASK_LINE};
    expected.insert(expected.end(), kAllSteps.begin(), kAllSteps.end());  // the inner run
    expected.insert(expected.end(), kAllSteps.begin() + 2, kAllSteps.end());
    EXPECT_EQ(expected, steps);
    // Announced once: the inner run's task step saw the index recorded.
    EXPECT_EQ((std::vector<std::string>{"taskFinished"}), env->dialogs.opened);
    EXPECT_EQ(static_cast<int>(DataPoolEnv::kMainTask), pool->m_nLastTaskIndex);
}

// The pool's last level is 24 and the user's level 25. The control must take the 24, play no
// animation for the difference and leave the pool's value as it was.
TEST_F(MainUpdateControlTest, LevelUpStepTakesTheEnvelopesResultAndPlaysNothing) {
    env->showHome();
    pool->m_nLastLevel = 24;
    pool->m_myUserInfo.uLevel = 25;
    MUC::getInsance()->startUpdate();
    EXPECT_EQ(24u, MUC::getInsance()->getLastLevel());
    EXPECT_TRUE(animator.ids.empty());
    EXPECT_EQ(24u, pool->m_nLastLevel);
}

TEST_F(MainUpdateControlTest, TickerTakesTwentyAtFirstThenTheNewOnes) {
    // Twenty-five messages are more than the first load takes, and the notice is added after them,
    // so the ticker ends at N20 and shows neither N21 nor the notice.
    for (uint32_t i = 1; i <= 25; ++i)
        env->addSpeaker(i, "N" + std::to_string(i), "text" + std::to_string(i));
    auto* fromGame = new tag_speaker_mess();
    fromGame->uID = 99;
    fromGame->uPhotoID = 800;
    fromGame->strName = "ignored";
    fromGame->strMsg = "notice";
    pool->m_messData.addSpeakerMess(fromGame);
    CMainFrame* frame = env->showHome();
    CTelegramText* ticker = frame->getTicker();
    EXPECT_EQ(1, MUC::getInsance()->getTickerLoaded());
    ASSERT_EQ(20u, ticker->getTexts().size());
    EXPECT_EQ("\xA1\xBEN1\xA1\xBF", ticker->getCaptions()[0]);
    EXPECT_EQ("text1", ticker->getTexts()[0]);
    EXPECT_EQ("\xA1\xBEN20\xA1\xBF", ticker->getCaptions()[19]);

    // Nothing new: nothing taken.
    MUC::getInsance()->startUpdate(MUC::STEP_TICKER);
    EXPECT_EQ(20u, ticker->getTexts().size());

    // New speaker messages: as many as are unread, from the top of the list.
    pool->m_messData.clearMessVec(MESS_BRD, WHOSE_OWN_RANCH);
    // The fields are filled in after the message was added, which works because the list keeps
    // this pointer. The test does not delete it.
    pool->m_messData.addSpeakerMess(fromGame = new tag_speaker_mess());
    fromGame->uPhotoID = 800;
    fromGame->strMsg = "notice";
    env->addSpeaker(2, "Bob", "hi");
    env->addSpeaker(3, "Cid", "yo");
    pool->m_messData.setNewMessFlag(MESS_BRD);
    // Three messages are in the list but two count as unread, so the notice and Bob are taken and
    // Cid, the third, is left out.
    pool->m_messData.setUnreadMessNum(MESS_BRD, 2);
    // Emptied first, so that the size checked below counts the new messages alone and not the
    // twenty from the first load.
    ticker->clearTelegramText();
    MUC::getInsance()->startUpdate(MUC::STEP_TICKER);
    ASSERT_EQ(2u, ticker->getTexts().size());
    // The message with photo id 800 is captioned with the text 53416, where the other messages
    // carry the sender's name.
    EXPECT_EQ("\xA1\xBE[53416]\xA1\xBF", ticker->getCaptions()[0]);
    EXPECT_EQ("notice", ticker->getTexts()[0]);
    // The literal is split because B is a hexadecimal digit: written together, it would be read as
    // part of the escape before it.
    EXPECT_EQ("\xA1\xBE" "Bob\xA1\xBF", ticker->getCaptions()[1]);
    // Taking the messages also clears the new flag and the unread count, so a further ticker step
    // would find nothing new.
    EXPECT_FALSE(pool->m_messData.hasNewMess(MESS_BRD));
    EXPECT_EQ(0, pool->m_messData.getUnreadMessNum(MESS_BRD));
}

TEST_F(MainUpdateControlTest, FinishedMainTaskIsAnnouncedOnce) {
    CMainFrame* frame = env->showHome();
    EXPECT_TRUE(env->dialogs.opened.empty());
    // An empty task line is accepted only when the task has no base task or the base task has no
    // name.
    EXPECT_FALSE(frame->getTaskLine()->getText().empty() && mainTask()->pBaseTask && !mainTask()->pBaseTask->Name.empty());
    mainTask()->S = 1;
    frame->frameWillShow();
    // The second showing finds the task's index recorded as the last one announced, so the dialog
    // is not opened again.
    frame->frameWillShow();
    EXPECT_EQ((std::vector<std::string>{"taskFinished"}), env->dialogs.opened);
    EXPECT_EQ(static_cast<int>(DataPoolEnv::kMainTask), pool->m_nLastTaskIndex);
    // The info mask shows the finished task.
    EXPECT_TRUE(frame->getOwnInfoMask() & CMainFrame::INFO_MASK_TASK);
}

// Covers two steps that look at the same task: the help pictures, offered once and then no longer
// pending, and the glint, which runs on a clock of the control.
TEST_F(MainUpdateControlTest, EarlyTaskGlintsAndOffersItsHelpPicturesOnce) {
    mainTask()->ID = 3;
    pool->m_myUserInfo.uGreener = 1;
    CMainFrame* frame = env->showHome();
    EXPECT_EQ((std::vector<std::string>{"guide:2908869,2908870"}), env->dialogs.opened);
    frame->frameWillShow();
    EXPECT_EQ(1u, env->dialogs.opened.size());
    EXPECT_FALSE(MUC::getInsance()->isGuidePicturesPending());
    // The glint clock runs, and its ticks alternate the line's background.
    MUC* control = MUC::getInsance();
    ASSERT_NE(nullptr, control->getClock());
    EXPECT_FALSE(control->isClockStopped());
    // Read and not assumed, since the test needs no particular starting phase: one tick must flip
    // it and a second must bring it back.
    const bool before = control->getGlintPhase();
    // The clock is moved by hand, so each call is one tick and the test waits for no real time.
    control->getClock()->elpase(1000.0f);
    EXPECT_NE(before, control->getGlintPhase());
    control->getClock()->elpase(1000.0f);
    EXPECT_EQ(before, control->getGlintPhase());
    // Past the early tasks the clock stops.
    mainTask()->ID = 6;
    frame->frameWillShow();
    EXPECT_TRUE(control->isClockStopped());
    // Hidden, a tick stops the clock too.
    mainTask()->ID = 2;
    frame->frameWillShow();
    EXPECT_FALSE(control->isClockStopped());
    frame->setVisible(false);
    control->getClock()->elpase(1000.0f);
    EXPECT_TRUE(control->isClockStopped());
}

TEST_F(MainUpdateControlTest, GuideDialogOnANewPhase) {
    TiXmlDocument doc;
    doc.Parse("<Visit><Lead>0</Lead><Phase>2</Phase></Visit>");
    pool->m_guideData.parseGuideInfo(doc.RootElement());
    ASSERT_TRUE(pool->isGuideRunning());
    // The raised phase is what the guide step uses up. Asserting it first keeps a parsing failure
    // from looking like a failure of the step.
    ASSERT_TRUE(pool->m_guideData.isPhaseRaised());
    env->showHome();
    EXPECT_EQ((std::vector<std::string>{"guideDialog"}), env->dialogs.opened);
    EXPECT_FALSE(pool->m_guideData.isPhaseRaised());
    // The step runs again with the guide still set up, but the phase is no longer raised, so no
    // second dialog opens.
    MUC::getInsance()->startUpdate(MUC::STEP_GUIDE);
    EXPECT_EQ(1u, env->dialogs.opened.size());
}

// A visit with friend flag 4 brings up a message box. Its positive button is reported to the
// screen's actions as button kind 13, which is what the test records.
TEST_F(MainUpdateControlTest, InactiveFriendBoxLeadsHome) {
    CMainFrame* frame = env->showVisit(players::kFriend, 4);
    ASSERT_TRUE(env->box()->isVisible());
    EXPECT_EQ("[53119]", env->box()->getTitleView()->getCaption());
    EXPECT_EQ("[53120]", env->box()->getContentView()->getText());
    EXPECT_TRUE(frame->getDeleteFriendBtn()->isVisible());
    EXPECT_FALSE(frame->getAddFriendBtn()->isVisible());
    ui.settle();
    ASSERT_TRUE(ui.tapView(env->box()->getPositiveButton()));
    EXPECT_EQ((std::vector<std::string>{"button:13"}), env->actions.calls);
}

// The box is not destroyed with the main frame and can still be tapped. Its button must then
// notice that the screen has gone and report no action.
TEST_F(MainUpdateControlTest, ABoxThatOutlivesTheScreenDoesNothing) {
    env->showVisit(players::kFriend, 4);
    ASSERT_TRUE(env->box()->isVisible());
    env->dropMainFrame();
    ui.settle();
    ASSERT_TRUE(ui.tapView(env->box()->getPositiveButton()));
    EXPECT_TRUE(env->actions.calls.empty());
}

TEST_F(MainUpdateControlTest, FriendButtonsByFriendFlag) {
    using namespace players;
    env->addFriend(kFriend, 100, true);
    env->addFriend(kOtherFriend, 90);
    // With flags 2 and 3 the arrows show, but the delete button also needs the player in the
    // friend list, so 19999 gets arrows alone. With flag 5 the add button shows, and the arrows
    // just for kFriend, who was added with true. Flag 6 offers no add button, even for a stranger.
    const struct {
        uint32_t uid;
        uint32_t isFri;
        bool arrows, remove, add;
    } cases[] = {
        {kStranger, 0, false, false, true}, {kStranger, 1, false, false, true},
        {kFriend, 2, true, true, false},    {kFriend, 3, true, true, false},
        {19999, 2, true, false, false},     {kFriend, 5, true, false, true},
        {kOtherFriend, 5, false, false, true}, {kFriend, 6, true, true, false},
        {kStranger, 6, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.uid) + " flag " + std::to_string(c.isFri));
        CMainFrame* frame = env->showVisit(c.uid, c.isFri);
        EXPECT_EQ(c.arrows, frame->getNextFriendBtn()->isVisible());
        EXPECT_EQ(c.arrows, frame->getPrevFriendBtn()->isVisible());
        EXPECT_EQ(c.remove, frame->getDeleteFriendBtn()->isVisible());
        EXPECT_EQ(c.add, frame->getAddFriendBtn()->isVisible());
    }
    // One friend only: no arrows for a friend.
    pool->m_friendData.clearFriendData();
    env->addFriend(kFriend, 100);
    // The same player and flag showed the arrows above; with a single entry in the list there is
    // no other friend to move on to.
    EXPECT_FALSE(env->showVisit(kFriend, 2)->getNextFriendBtn()->isVisible());
}

TEST_F(MainUpdateControlTest, InfoMasks) {
    // Each of these four values accounts for one bit of the own mask: the day gift, unread system
    // messages, private messages and dynamics.
    pool->m_myUserInfo.uDayGift = 1;
    pool->m_messData.setUnreadMessNum(MESS_SYS, 2);
    pool->m_messData.setUnreadMessNum(MESS_PRV, 1);
    pool->m_messData.setUnreadMessNum(MESS_DYN, 1);
    CMainFrame* frame = env->showHome();
    EXPECT_EQ(CMainFrame::INFO_MASK_INFO | CMainFrame::INFO_MASK_SYSTEM | CMainFrame::INFO_MASK_LEAVE_MESS |
                  CMainFrame::INFO_MASK_DYNAMICS,
              frame->getOwnInfoMask());
    EXPECT_EQ(0, frame->getFridInfoMask());
    EXPECT_TRUE(frame->getInfoFrame()->getInfoBtn()->isSimpleAnimate());

    // In a visited ranch the own-ranch bits go; the system bit stays; the visited
    // mask has the friend's dynamics.
    pool->m_messData.setFridDynChange(1);
    env->showVisit(players::kFriend, 2);
    // The pool still holds the day gift and the unread counts; the bits go because the ranch shown
    // has changed.
    EXPECT_EQ(CMainFrame::INFO_MASK_SYSTEM, frame->getOwnInfoMask());
    EXPECT_EQ(CMainFrame::INFO_MASK_DYNAMICS, frame->getFridInfoMask());
    // The news bit goes to the own mask even here; others to the visited one.
    frame->setMaskType(CMainFrame::INFO_MASK_NEWS, false);
    // The last argument clears the bit when it is true and sets it when it is false. SYSTEM thus
    // leaves the own mask and DYNAMICS the visited one.
    frame->setMaskType(CMainFrame::INFO_MASK_SYSTEM, true);
    frame->setMaskType(CMainFrame::INFO_MASK_DYNAMICS, true);
    EXPECT_EQ(CMainFrame::INFO_MASK_NEWS, frame->getOwnInfoMask());
    EXPECT_EQ(0, frame->getFridInfoMask());
    // Nothing left to look at: the info button stops blinking.
    frame->setMaskType(CMainFrame::INFO_MASK_NEWS, true);
    MUC::getInsance()->startUpdate(MUC::STEP_INFO_STATE);
    EXPECT_FALSE(frame->getInfoFrame()->getInfoBtn()->isSimpleAnimate());
}

TEST_F(MainUpdateControlTest, VisitedCommandBarIsMadeOnce) {
    CMainFrame* frame = env->showVisit(players::kFriend, 2);
    CUserCommandFrame* bar = frame->getFridCommandBar();
    ASSERT_NE(nullptr, bar);
    env->showVisit(players::kOtherFriend, 3);
    EXPECT_EQ(bar, frame->getFridCommandBar());
    // Comparing pointers would not reveal a second bar left among the children, so the children
    // with the bar's id are counted too.
    int bars = 0;
    for (CView* c = frame->firstChildView(); c; c = c->nextSiblingView())
        bars += c->getId() == CMainFrame::ID_FRID_BAR;
    EXPECT_EQ(1, bars);
    // Made by the switch: 48 high, its items at the bottom.
    EXPECT_EQ(48, bar->getLayoutParams()->m_height);
    env->showHome();
    // Going home hides the visited bar and keeps it, which is why the pointer can still be read
    // here.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(frame->getOwnCommandBar()->isVisible());
}

// peekInstance is used because it looks without creating; getInsance would make a new control and
// hide that the old one had gone.
TEST_F(MainUpdateControlTest, ScreenGoesItsControlGoesWithIt) {
    env->showHome();
    ASSERT_NE(nullptr, MUC::peekInstance());
    env->dropMainFrame();
    EXPECT_EQ(nullptr, MUC::peekInstance());
    EXPECT_EQ("releaseTaskFinished", env->dialogs.opened.back());
    // A refresh asked for then makes the screen again.
    MUC::getInsance()->startUpdate(MUC::STEP_STATUS_BAR);
    EXPECT_NE(nullptr, env->ui()->getContentView()->getChildViewById(CMainFrame::kViewId));
}

TEST_F(MainUpdateControlTest, WithoutActionsAButtonOnlyLogs) {
    // Replaces the actions the environment installed, so the tap finds no receiver.
    setMainScreenActions(nullptr);
    CMainFrame* frame = env->showHome();
    ui.settle();
    // Capturing starts after settle(), so the log holds what the tap wrote and not the start of
    // the screen.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ui.tapView(frame->getHomeBtn()));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("no action for button kind 18")) << log;
    // A missing receiver is logged but must not set the exit code.
    EXPECT_EQ(0, ExitCode::s_RetCode.load());
}

TEST_F(MainUpdateControlTest, ReplyLinkBringsTheOwnRanchOnTopAndRunsSteps) {
    // A visited ranch on screen under another frame; the link goes home.
    CMainFrame* frame = env->showVisit(players::kFriend, 2);
    QvFrame other(-1, -1, false);
    NavigateAction::pushQvFrame(&other, true);
    ASSERT_FALSE(frame->isVisible());
    env->enterHome();
    MainScreenLink link;
    // One call has two effects checked below: the frame comes back above the other one, and the
    // command bars are switched for the ranch entered before.
    link.showOwnRanch();
    EXPECT_EQ(frame, NavigateAction::topQvFrame());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->getOwnCommandBar()->isVisible());
    EXPECT_FALSE(frame->getFridCommandBar()->isVisible());
    record();
    link.startUpdate(MUC::STEP_ACT_STATE | MUC::STEP_STATUS_BAR);
    EXPECT_EQ((Steps{MUC::STEP_ACT_STATE, MUC::STEP_STATUS_BAR}), steps);
    // The pushed frame lives on this function's stack, so the queue has to drop its pointer before
    // the test returns.
    NavigateAction::clearFrameQueue();
}

// ---- the status bar's parts -------------------------------------------------------------

TEST(LevelStarBar, RowsByValue) {
    // An icon of 0 means an empty place. Values below 0 give the empty row, and values above 15
    // give the row of 15.
    const struct {
        int value;
        std::vector<int> icons;
    } cases[] = {{0, {0, 0, 0}},          {1, {8021, 0, 0}},       {3, {8021, 8021, 8021}},
                 {7, {8022, 8022, 0}},    {11, {8023, 8022, 0}},   {14, {8023, 8023, 8022}},
                 {15, {8023, 8023, 8023}}, {-3, {0, 0, 0}},        {20, {8023, 8023, 8023}}};
    for (const auto& c : cases) {
        const int* row = CLevelStarBar::iconsOf(c.value);
        EXPECT_EQ(c.icons, (std::vector<int>{row[0], row[1], row[2]})) << c.value;
    }
    CLevelStarBar bar;
    bar.SetPicture(20);
    // The row is limited but the value is not: the bar returns 20 and later -3 just as they were
    // given.
    EXPECT_EQ(20, bar.getPicture());
    EXPECT_TRUE(bar.getIcon(2)->isVisible());
    bar.UpdateLevelBar(-3);
    EXPECT_EQ(-3, bar.getPicture());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(bar.getIcon(i)->isVisible());
}

TEST(ExpBarFrame, FillAndCaption) {
    CExpBarFrame bar;
    // Of the 84 pixels 80 are left for the fill, so half of the maximum gives 40 and the full
    // maximum 80.
    bar.setSize(84, 16);
    bar.onCreate();
    // 100 of 10000 on 84 pixels: 0.8 of 80, so the least fill of a tenth.
    bar.setExp(100, 10000);
    EXPECT_EQ(8, bar.getFillWidth());
    // A far smaller share, 0.04 of 80 pixels, still leaves one pixel and not an empty bar.
    bar.setExp(5, 10000);
    EXPECT_EQ(1, bar.getFillWidth());
    bar.setExp(5000, 10000);
    EXPECT_EQ(40, bar.getFillWidth());
    bar.setExp(10000, 10000);
    EXPECT_EQ(80, bar.getFillWidth());
    // A maximum of 0 must not be divided by; the fill is then the tenth, 8 pixels, and the caption
    // below is 0%.
    bar.setExp(100, 0);
    EXPECT_EQ(8, bar.getFillWidth());
    // Even a full bar stays at 99% in the caption.
    EXPECT_EQ("99%", CExpBarFrame::captionOf(100000, 100000, false));
    EXPECT_EQ("0%", CExpBarFrame::captionOf(5000, 0, false));
    EXPECT_EQ("42%", CExpBarFrame::captionOf(42000, 100000, false));
    // With true the caption shows both values divided by ten with the remainder dropped: 129 gives
    // 12 and 345 gives 34.
    EXPECT_EQ("12/34", CExpBarFrame::captionOf(129, 345, true));
}

} // namespace
} // namespace tillora::test
