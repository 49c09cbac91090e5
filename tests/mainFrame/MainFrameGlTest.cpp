/*
 * Drives the main screen in a GL context and checks what a player would see and trigger. Each test
 * writes its data into the shared CDataPool, then shows or refreshes the screen through the env,
 * the frame's own switch and show calls, or a MainUpdateControl step. It then runs frames or taps
 * through the UiDriver and reads back view state, texture ids, pixels, recorded acts, toasts and
 * the exit code. Changed data reaches the views through such a refresh, so the order is set,
 * refresh, check. The fixture holds the game lock throughout, and a test that waits for another
 * thread has to release it.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/Animate/SAnmateInfo.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/storeFrame/CStoreFrame.h"
#include "FzClient/storeFrame/CStoreItemFrame.h"
#include "FzClient/commctrl/CTelegramText.h"
#include "FzClient/commctrl/TemporaryBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/mainFrame/CActStateBar.h"
#include "FzClient/mainFrame/CExpBarFrame.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CLevelStarBar.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CMsgBarFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/mainFrame/PrisonFrame.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/ITexture.h"
#include "tests/support/MainScreenEnv.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/GameLockReleased.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/UiDriver.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using Ids = std::set<int>;

// The parts the visibility rules decide about.
const Ids kObserved = {CMainFrame::ID_HOME,          CMainFrame::ID_INFO,         CMainFrame::ID_OWN_BAR,
                       CMainFrame::ID_FRID_BAR,      CMainFrame::ID_ACT_STATE,    CMainFrame::ID_FOLD,
                       CMainFrame::ID_TICKER,        CMainFrame::ID_STATUS_BAR,   CMainFrame::ID_TIP,
                       CMainFrame::ID_POLICE_LIGHT,  CMainFrame::ID_ENERGY,       CMainFrame::ID_VIP,
                       CMainFrame::ID_MICROBLOG,     CMainFrame::ID_NEXT_FRIEND,  CMainFrame::ID_PREV_FRIEND,
                       CMainFrame::ID_LEAVE_MESS,    CMainFrame::ID_DELETE_FRIEND, CMainFrame::ID_ADD_FRIEND,
                       CMainFrame::ID_LOTTERY,       CMainFrame::ID_TEMP_BAR,     CMainFrame::ID_PRISON,
                       CMainFrame::ID_TASK_LINE};

// Turns a set of part ids into one line of words, so that a failed row of the visibility table
// names the parts that differ. Two equal sets give equal strings, because std::set yields its ids
// in ascending order, and an empty set gives an empty string.
std::string names(const Ids& ids) {
    // Static, so the table is built on the first call and shared by the later ones. An id added to
    // kObserved should get a name here too; without one it still compares correctly but prints as
    // a bare number.
    static const std::map<int, std::string> byId = {
        {CMainFrame::ID_HOME, "home"},          {CMainFrame::ID_INFO, "info"},
        {CMainFrame::ID_OWN_BAR, "ownBar"},     {CMainFrame::ID_FRID_BAR, "visitBar"},
        {CMainFrame::ID_ACT_STATE, "actState"}, {CMainFrame::ID_FOLD, "fold"},
        {CMainFrame::ID_TICKER, "ticker"},      {CMainFrame::ID_STATUS_BAR, "status"},
        {CMainFrame::ID_TIP, "tip"},            {CMainFrame::ID_POLICE_LIGHT, "police"},
        {CMainFrame::ID_ENERGY, "energy"},      {CMainFrame::ID_VIP, "vip"},
        {CMainFrame::ID_MICROBLOG, "microblog"}, {CMainFrame::ID_NEXT_FRIEND, "next"},
        {CMainFrame::ID_PREV_FRIEND, "prev"},   {CMainFrame::ID_LEAVE_MESS, "leave"},
        {CMainFrame::ID_DELETE_FRIEND, "delete"}, {CMainFrame::ID_ADD_FRIEND, "add"},
        {CMainFrame::ID_LOTTERY, "lottery"},    {CMainFrame::ID_TEMP_BAR, "hintBar"},
        {CMainFrame::ID_PRISON, "prison"},      {CMainFrame::ID_TASK_LINE, "taskLine"},
    };
    std::string out;
    for (int id : ids) {
        auto it = byId.find(id);
        // The separator goes in front of each name except the first, so two parts give "a b" with
        // no blank at either end.
        out += (out.empty() ? "" : " ") + (it == byId.end() ? std::to_string(id) : it->second);
    }
    return out;
}

// Gives each test a fresh main screen with known friends, ticker message and level parameter. C++
// builds members in the order they are declared and destroys them in reverse, so frameLock has to
// stay first: the env, the driver and their destructors then run with the game lock held.
class MainFrameGlTest : public GlTest {
protected:
    // The base class comes first, since the context check below depends on it. A failed ASSERT
    // here leaves SetUp early and googletest skips the test body but still runs TearDown, which
    // copes with an env that was not yet created.
    void SetUp() override {
        GlTest::SetUp();
        ASSERT_TRUE(glContext().ok());
        // The exit code is a static shared by the whole process. A value left by an earlier test
        // would look like a screen request made by this one.
        ExitCode::s_RetCode = 0;
        env = std::make_unique<MainScreenEnv>(true);
        // The driver needs the scene that the env has just created, so this cannot move above the
        // line that makes the env.
        ui.setScene(env->scene());
        // A borrowed pointer, kept as a shorthand for the tests; the fixture does not delete it.
        pool = env->pool();
        // Two friends (so the arrows have somewhere to go), a message for the
        // ticker, and messages of a visited ranch from level 20 on.
        env->addFriend(players::kFriend, 100);
        env->addFriend(players::kOtherFriend, 90);
        env->addSpeaker(1, "Ann", "hello");
        pool->setParam(67, 20);
    }
    void TearDown() override {
        // The env is destroyed here and not left to the fixture's destructor, so that the screen
        // is gone before the base class takes down its part.
        env.reset();
        ExitCode::s_RetCode = 0;
        GlTest::TearDown();
    }
    // The main screen's parts the rules decide about that show now.
    Ids shown() {
        // Two frames run before the ids are read, so changes that take effect while a frame is
        // processed are included. The result is then cut down to kObserved, which means that a
        // part missing from that set can appear or vanish without failing the visibility table.
        ui.frames(2);
        Ids out;
        for (int id : env->shownIds())
            if (kObserved.count(id))
                out.insert(id);
        return out;
    }
    CView* part(int id) { return env->mainFrame()->findViewById(id); }

    // The suite plays the frame thread, which holds the game lock: taken before
    // SetUp, let go after TearDown.
    CAutoLock frameLock{&CDataPool::s_critSec};
    std::unique_ptr<MainScreenEnv> env;
    CDataPool* pool = nullptr;
    UiDriver ui{16.0f, true};
};

// ---- layout -------------------------------------------------------------------------

TEST_F(MainFrameGlTest, PartsSitWhereTheLayoutPutsThem) {
    // The Rect arguments run x1, x2, y1, y2, on a screen of 480 x 320. The home button's Rect(432,
    // 480, 0, 48), for example, is the 48 pixel square in the bottom right corner.
    CMainFrame* frame = env->showHome();
    ui.frames(2);
    EXPECT_EQ(CMainFrame::kViewId, frame->getId());
    EXPECT_TRUE(frame->isPassThrough());
    EXPECT_EQ(34043, frame->getMyRetFlag());
    EXPECT_EQ(1243, frame->getFridRetFlag());
    EXPECT_EQ(frame, NavigateAction::topQvFrame());
    EXPECT_EQ(frame, NavigateAction::createMainFrame());
    // Screen pixels, y up: status bar top left, task line 5 under it, the act state
    // bar 5 under that and 5 in.
    EXPECT_EQ(Rect(0, 150, 240, 320), frame->getMsgBar()->getAbsoluteRect());
    // The status bar's lower edge is at 240, so the task line's top is 240 - 5 = 235. It is 20
    // high and ends at 215, which puts the top of the act state bar at 215 - 5 = 210.
    EXPECT_EQ(Rect(0, 150, 215, 235), frame->getTaskLine()->getAbsoluteRect());
    EXPECT_EQ(Rect(5, 145, 175, 210), frame->getActStateBar()->getAbsoluteRect());
    // Info panel 36 in from the top right, the ticker 10 in and 5 under it.
    EXPECT_EQ(Rect(169, 444, 284, 320), frame->getInfoFrame()->getAbsoluteRect());
    // The panel ends at 480 - 36 = 444 and the ticker at 480 - 10 = 470. The panel's lower edge is
    // 284, so the ticker's top is 284 - 5 = 279.
    EXPECT_EQ(Rect(170, 470, 247, 279), frame->getTicker()->getAbsoluteRect());
    // The bar at the bottom left, home at the bottom right (margins gone after the
    // switch), delete-friend and lottery above the bar.
    EXPECT_EQ(Rect(0, 260, 0, 48), frame->getOwnCommandBar()->getAbsoluteRect());
    EXPECT_EQ(Rect(432, 480, 0, 48), frame->getHomeBtn()->getAbsoluteRect());
    // Lottery and delete-friend share one place, directly on the bar's top edge at 48. This works
    // because no row of the visibility table shows both: one belongs to the own ranch, the other
    // to a visited friend's.
    EXPECT_EQ(Rect(0, 48, 48, 96), frame->getLotteryBtn()->getAbsoluteRect());
    EXPECT_EQ(Rect(0, 48, 48, 96), frame->getDeleteFriendBtn()->getAbsoluteRect());
    // Centred: the prison frame.
    EXPECT_EQ(Rect(150, 330, 70, 250), frame->getPrisonFrame()->getAbsoluteRect());
    // The info panel's buttons: 64 x 32 at the left margins 6, 73, 140 and 206.
    const int lefts[4] = {6, 73, 140, 206};
    // The margins count from the panel's left edge at 169. The last button starts at 169 + 206 =
    // 375 and ends at 439, still inside the panel's right edge at 444. The touch height of 48 is
    // more than the drawn 32, so a tap slightly above or below the picture still counts.
    for (int i = 0; i < 4; ++i) {
        CButton* b = frame->getInfoFrame()->getButton(i);
        EXPECT_EQ(CInfoFrame::kInfoBtnId + i, b->getId());
        EXPECT_EQ(169 + lefts[i], b->getAbsoluteRect().x1);
        EXPECT_EQ(64, b->getAbsoluteRect().getWidth());
        EXPECT_EQ(48, b->getTouchRect().getHeight());
    }
    EXPECT_EQ(8014, textureOf(frame->getInfoFrame()));
    EXPECT_EQ(8015, textureOf(frame->getMsgBar()));
    EXPECT_EQ(8046, textureOf(frame->getHomeBtn()));
}

// Hidden buttons must leave no gap in the row, so the first visible one ends at x = 480. When
// energy returns it takes that place, and the VIP button's right edge moves to 448. That is a step
// of 32, although the VIP button itself is 64 wide.
TEST_F(MainFrameGlTest, SmallButtonsPackFromTheRightEdge) {
    // Only the VIP button of the row: it moves to the row's right edge.
    pool->m_myUserInfo.uEnergy = 0;
    pool->m_myUserInfo.uVip = 1;
    pool->m_taskData.clearTaskInfo(1);
    // The player's values are set before the screen is shown, because showing it is what lays out
    // the row.
    CMainFrame* frame = env->showHome();
    ui.frames(2);
    ASSERT_TRUE(frame->getVipBtn()->isVisible());
    EXPECT_FALSE(frame->getTipBtn()->isVisible());
    EXPECT_FALSE(frame->getEnergyBtn()->isVisible());
    EXPECT_EQ(480, frame->getVipBtn()->getAbsoluteRect().x2);
    EXPECT_EQ(64, frame->getVipBtn()->getAbsoluteRect().getWidth());
    // With the energy back the VIP button moves left of it.
    pool->m_myUserInfo.uEnergy = 1000;
    // Writing the new energy into the pool does not by itself move a button. The frame works out
    // its parts again when it is told that it will show.
    frame->frameWillShow();
    ui.frames(2);
    EXPECT_EQ(480, frame->getEnergyBtn()->getAbsoluteRect().x2);
    EXPECT_EQ(448, frame->getVipBtn()->getAbsoluteRect().x2);
    EXPECT_EQ(2100094, textureOf(frame->getEnergyBtn()));
}

// ---- which parts show --------------------------------------------------------------

TEST_F(MainFrameGlTest, VisibilityMatrix) {
    using namespace players;
    // The parts expected in each row of the table, whoever's ranch it is and whoever is in prison.
    // The helper below adds them, so that a row lists just what is special to it.
    const Ids home = {CMainFrame::ID_HOME, CMainFrame::ID_STATUS_BAR, CMainFrame::ID_ENERGY};
    auto with = [&](Ids ids) {
        ids.insert(home.begin(), home.end());
        return ids;
    };
    // The two base sets, for the own ranch and a friend's ranch with nobody in prison. Later rows
    // are written as one of these with a part added or taken away, so a change to the rules for a
    // free ranch is made here once.
    const Ids ownFree = with({CMainFrame::ID_INFO, CMainFrame::ID_FOLD, CMainFrame::ID_OWN_BAR, CMainFrame::ID_TICKER,
                              CMainFrame::ID_TIP, CMainFrame::ID_LOTTERY, CMainFrame::ID_TEMP_BAR,
                              CMainFrame::ID_TASK_LINE});
    const Ids friendFree = with({CMainFrame::ID_INFO, CMainFrame::ID_FOLD, CMainFrame::ID_FRID_BAR,
                                 CMainFrame::ID_TICKER, CMainFrame::ID_POLICE_LIGHT, CMainFrame::ID_VIP,
                                 CMainFrame::ID_NEXT_FRIEND, CMainFrame::ID_PREV_FRIEND,
                                 CMainFrame::ID_DELETE_FRIEND});
    // Both helpers take the set by value and return the changed copy, so ownFree and friendFree
    // stay as they are for the rows that follow.
    auto minus = [](Ids ids, int id) {
        ids.erase(id);
        return ids;
    };
    auto plus = [](Ids ids, int id) {
        ids.insert(id);
        return ids;
    };
    // One line of the table. The setup runs after the common settings are reset and before the
    // frame is created, so it can change pool data but cannot rely on an existing frame.
    struct Row {
        const char* name;
        std::function<void()> setup;
        Ids expected;
    };
    // The common start of the friend rows. The VIP flag is why the VIP button belongs to
    // friendFree, and 777 is the id that the microblog rows below follow or do not follow.
    auto visitFriend = [&] {
        env->enterVisit(kFriend, 2);
        pool->m_fridUserInfo.uVip = 1;
        pool->m_fridUserInfo.SinaID = 777;
    };
    // A jailed host loses just the ticker and gains the prison frame. A jailed player loses far
    // more: at a friend's the info panel, fold button, command bar, ticker, police light and VIP
    // button go, and leave-message comes in. At a stranger's the ticker and the police light go.
    const std::vector<Row> rows = {
        {"own ranch", [&] { env->enterHome(); }, ownFree},
        {"own ranch, player in prison",
         [&] {
             env->enterHome();
             env->jailPlayer(600);
         },
         with({CMainFrame::ID_LOTTERY, CMainFrame::ID_PRISON})},
        {"visited friend", visitFriend, friendFree},
        {"visited friend, player in prison",
         [&] {
             visitFriend();
             env->jailPlayer(600);
         },
         with({CMainFrame::ID_NEXT_FRIEND, CMainFrame::ID_PREV_FRIEND, CMainFrame::ID_LEAVE_MESS,
               CMainFrame::ID_DELETE_FRIEND, CMainFrame::ID_PRISON})},
        {"visited friend, friend in prison",
         [&] {
             visitFriend();
             env->jailVisited(600);
         },
         with({CMainFrame::ID_INFO, CMainFrame::ID_FOLD, CMainFrame::ID_FRID_BAR, CMainFrame::ID_POLICE_LIGHT,
               CMainFrame::ID_VIP, CMainFrame::ID_NEXT_FRIEND, CMainFrame::ID_PREV_FRIEND,
               CMainFrame::ID_DELETE_FRIEND, CMainFrame::ID_PRISON})},
        {"visited stranger", [&] { env->enterVisit(kStranger, 0); },
         with({CMainFrame::ID_TICKER, CMainFrame::ID_POLICE_LIGHT, CMainFrame::ID_LEAVE_MESS,
               CMainFrame::ID_ADD_FRIEND})},
        {"visited stranger, stranger in prison",
         [&] {
             env->enterVisit(kStranger, 0);
             env->jailVisited(600);
         },
         with({CMainFrame::ID_POLICE_LIGHT, CMainFrame::ID_LEAVE_MESS, CMainFrame::ID_ADD_FRIEND,
               CMainFrame::ID_PRISON})},
        {"visited stranger, player in prison",
         [&] {
             env->enterVisit(kStranger, 0);
             env->jailPlayer(600);
         },
         with({CMainFrame::ID_LEAVE_MESS, CMainFrame::ID_ADD_FRIEND, CMainFrame::ID_PRISON})},
        {"own ranch, store platform, level 25",
         [&] {
             env->enterHome();
             pool->setActType(ACT_SYS_APP_STORE);
         },
         ownFree},
        {"own ranch, store platform, level 10",
         [&] {
             // The same platform at level 25 keeps the lottery and at level 10 loses it. The pair
             // shows that a level limit exists, but not at which level between the two it lies.
             env->enterHome();
             pool->setActType(ACT_SYS_APP_STORE);
             pool->m_myUserInfo.uLevel = 10;
         },
         minus(ownFree, CMainFrame::ID_LOTTERY)},
        {"own ranch, channel 11900 without payment",
         [&] {
             // Payment is 0 from the reset in the loop, so this channel hides the lottery. The
             // next row has a neighbouring channel with payment at 2 and keeps it.
             env->enterHome();
             pool->m_nChannel = 11900;
         },
         minus(ownFree, CMainFrame::ID_LOTTERY)},
        {"own ranch, channel 11901 with payment open",
         [&] {
             env->enterHome();
             pool->m_nChannel = 11901;
             pool->m_nPayChannelOpen = 2;
         },
         ownFree},
        {"visited friend, microblog platform, followed",
         [&] {
             // The microblog button needs two things at once: the microblog platform, and the
             // visited user's id among those the player follows. The two rows after this one each
             // take away one of them and expect the plain friend set.
             visitFriend();
             pool->setActType(ACT_SYS_SINA);
             pool->m_sinaUser.addFocusId(777);
         },
         plus(friendFree, CMainFrame::ID_MICROBLOG)},
        {"visited friend, microblog platform, not followed",
         [&] {
             visitFriend();
             pool->setActType(ACT_SYS_SINA);
             pool->m_sinaUser.addFocusId(778);
         },
         friendFree},
        {"visited friend, own platform, followed",
         [&] {
             visitFriend();
             pool->m_sinaUser.addFocusId(777);
         },
         friendFree},
    };
    // The rows share one env and run in order. Prison terms are not among the settings reset here,
    // so the table relies on enterHome and enterVisit to end them: "visited friend" follows a row
    // with a jailed player and expects no prison frame.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row on a fresh screen and fresh settings.
        env->dropMainFrame();
        // These are the settings that single rows change. A new row that changes another pool
        // setting has to get its reset here as well, or the rows after it inherit the value.
        pool->setActType(ACT_SYS_OWN);
        pool->m_nChannel = CDataPool::kDefaultChannel;
        pool->m_nPayChannelOpen = 0;
        pool->m_myUserInfo.uLevel = 25;
        pool->m_myUserInfo.uPM = 0;
        pool->m_sinaUser.clearFocusIds();
        // Runs after the reset, so that a row's own platform, channel or level wins over the
        // defaults above.
        row.setup();
        CMainFrame* frame = env->mainFrame();
        // The switch chooses the parts for the current ranch before the frame is pushed as the
        // visible screen. The ranch is read back from the pool, where the row's setup has put it.
        frame->mainFrameSwitch(pool->getCurRanch());
        NavigateAction::pushQvFrame(frame, true);
        const Ids got = shown();
        // Compares the texts and not the sets, so that a failure prints the part names side by
        // side.
        EXPECT_EQ(names(row.expected), names(got));
    }
}

// The first showing on this channel sets exit code 30, the request for the notice screen. The code
// is put back to 0 by hand before the second showing, because a repeated request would otherwise
// look the same as the old one.
TEST_F(MainFrameGlTest, ChannelNoticeAsksForItsScreenOnceAfterLogin) {
    pool->m_nChannel = 11901;
    CMainFrame* frame = env->showHome();
    EXPECT_EQ(30, ExitCode::s_RetCode.load());
    ExitCode::s_RetCode = 0;
    frame->frameWillShow();
    EXPECT_EQ(0, ExitCode::s_RetCode.load());
}

// The picture changes at exactly 1000: 999 still has the lower one, 1000 the higher. At 0 the
// button is hidden and its texture is not looked at, so the -1 in that row is just a filler.
TEST_F(MainFrameGlTest, EnergyButtonByEnergy) {
    const struct {
        uint32_t energy;
        bool shown;
        int texture;
    } cases[] = {{999, true, 2100093}, {1000, true, 2100094}, {1, true, 2100093}, {0, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        pool->m_myUserInfo.uEnergy = c.energy;
        CMainFrame* frame = env->showHome();
        ui.frames(1);
        EXPECT_EQ(c.shown, frame->getEnergyBtn()->isVisible());
        if (c.shown) {
            EXPECT_EQ(c.texture, textureOf(frame->getEnergyBtn()));
        }
    }
}

// The delete-friend button follows the rule of the ranch on screen, whatever a
// pop-up of the last ranch's bar puts back when it closes.
TEST_F(MainFrameGlTest, DeleteFriendStaysAwayFromAStrangerAfterAVisit) {
    using namespace players;
    // One frame and one pop-up go through four situations: a friend, a stranger arriving while the
    // pop-up is open, a removed friend, and a friend again. The pointers taken here are used to
    // the end, so the frame must not be dropped in between.
    CMainFrame* frame = env->showVisit(kFriend, 2);
    ui.frames(2);
    ASSERT_TRUE(frame->getDeleteFriendBtn()->isVisible());
    // The care pop-up covers the button while it is open.
    CUserCommandFrame* bar = frame->getFridCommandBar();
    ASSERT_TRUE(ui.tapView(bar->findViewById(CUserCommandFrame::ID_CARE)));
    CommandBar* care = bar->getPlacedSecondBar(1);
    ASSERT_NE(nullptr, care);
    EXPECT_TRUE(care->isVisible());
    EXPECT_TRUE(frame->isSecondBarOpen());
    EXPECT_FALSE(frame->getDeleteFriendBtn()->isVisible());

    // A stranger's ranch comes in while it is open (the switch alone, as a load
    // does before the screen is shown again), then the pop-up closes.
    env->enterVisit(kStranger, 0);
    // The switch alone already has to hide the button. Closing the pop-up afterwards is the
    // critical step, since that is where a covered button would be shown again, by then for the
    // wrong ranch.
    frame->mainFrameSwitch(WHOSE_FRIEND_RANCH);
    EXPECT_FALSE(frame->getDeleteFriendBtn()->isVisible());
    bar->hidenSecondBar();
    EXPECT_FALSE(care->isVisible());
    EXPECT_FALSE(frame->isSecondBarOpen());
    EXPECT_FALSE(frame->getDeleteFriendBtn()->isVisible());
    // A status-bar refresh (what a reply asks for) changes nothing about it.
    MainUpdateControl::getInsance()->startUpdate(MainUpdateControl::STEP_STATUS_BAR | MainUpdateControl::STEP_TRACK);
    // Two steps joined with a bitwise or, both run by one call.
    EXPECT_FALSE(frame->getDeleteFriendBtn()->isVisible());
    // Looks at the list of parts shown on the screen as well, not only at the button's own flag.
    EXPECT_TRUE(env->shownIds().count(CMainFrame::ID_DELETE_FRIEND) == 0);

    // A removed friend (flag 5) using the care pop-up does not get it back either.
    env->enterVisit(kFriend, 5);
    frame->mainFrameSwitch(WHOSE_FRIEND_RANCH);
    frame->frameWillShow();
    ui.frames(1);
    CView* careBtn = bar->findViewById(CUserCommandFrame::ID_CARE);
    // The test needs the care button to be tappable in this state, so the bar is shown by hand,
    // whatever the rules say for flag 5.
    bar->setVisible(true);
    ui.frames(1);
    ASSERT_TRUE(ui.tapView(careBtn));
    ASSERT_TRUE(care->isVisible());
    // Here the pop-up closes because one of its acts ran, not through hidenSecondBar as above.
    // Both ways of closing must leave the button hidden.
    ASSERT_TRUE(ui.tapView(care->findViewById(301)));
    EXPECT_EQ(RecordingActions::command(RANCH_CMD_CURE, kFriend, WHOSE_FRIEND_RANCH), env->actions.calls.back());
    EXPECT_FALSE(care->isVisible());
    EXPECT_FALSE(frame->getDeleteFriendBtn()->isVisible());

    // Back at a friend's, closing the pop-up brings it back.
    env->enterVisit(kFriend, 2);
    // The same frame is simply told to show again. The care button then works as a toggle: the
    // first tap opens the pop-up and hides delete-friend, the second closes it and brings the
    // button back.
    frame->frameWillShow();
    ui.frames(1);
    ASSERT_TRUE(ui.tapView(careBtn));
    EXPECT_FALSE(frame->getDeleteFriendBtn()->isVisible());
    ASSERT_TRUE(ui.tapView(careBtn));
    EXPECT_FALSE(care->isVisible());
    EXPECT_TRUE(frame->getDeleteFriendBtn()->isVisible());
}

// Pins the edge between two conditions that differ by one: the refresh accepts id 20000, while the
// pop-up's code starts at 20001.
TEST_F(MainFrameGlTest, PopupBringsTheDeleteButtonBackOnlyAbove20000) {
    // The refresh shows it from 20000 on, a closing pop-up only from 20001 on.
    pool->m_friendData.clearFriendData();
    CMainFrame* frame = env->showVisit(20000, 2);
    ui.frames(1);
    EXPECT_TRUE(frame->getDeleteFriendBtn()->isVisible());
    CUserCommandFrame* bar = frame->getFridCommandBar();
    CView* careBtn = bar->findViewById(CUserCommandFrame::ID_CARE);
    ASSERT_TRUE(ui.tapView(careBtn));
    EXPECT_TRUE(frame->getDeleteFriendBtn()->isVisible());  // not hidden at 20000 either
    // Opening the pop-up left the button visible, so closing it could not show any difference.
    // Hiding the button by hand makes the closing step observable: it stays hidden, because 20000
    // is not above 20000.
    frame->getDeleteFriendBtn()->setVisible(false);
    ASSERT_TRUE(ui.tapView(careBtn));
    EXPECT_FALSE(frame->getDeleteFriendBtn()->isVisible());
}

// ---- taps on the command bars -------------------------------------------------------

TEST_F(MainFrameGlTest, OwnBarButtonsRunTheirActs) {
    using namespace players;
    CMainFrame* frame = env->showHome();
    ui.frames(2);
    CUserCommandFrame* bar = frame->getOwnCommandBar();
    // Clears the recorder first and returns a copy, so each result holds just the acts of this one
    // tap. The 200 ms are longer than the click interval of 121 ms; without them the next act
    // could count as a repeat and be held back for the transition.
    auto tap = [&](int id) {
        env->actions.calls.clear();
        EXPECT_TRUE(ui.tapView(bar->findViewById(id))) << id;
        ui.advance(200); // past the click interval of repeated acts
        return env->actions.calls;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(V{RecordingActions::command(RANCH_CMD_EVOLVE, kMe, WHOSE_OWN_RANCH)}, tap(CUserCommandFrame::ID_EVOLVE));
    EXPECT_EQ(V{RecordingActions::command(RANCH_CMD_FEED, kMe, WHOSE_OWN_RANCH)}, tap(CUserCommandFrame::ID_FEED));
    EXPECT_EQ(V{RecordingActions::command(RANCH_CMD_HARVEST, kMe, WHOSE_OWN_RANCH)}, tap(CUserCommandFrame::ID_HARVEST));
    EXPECT_EQ(V{RecordingActions::command(RANCH_CMD_EXPAND, kMe, WHOSE_OWN_RANCH)}, tap(CUserCommandFrame::ID_EXPAND));
    EXPECT_FALSE(bar->getExpendBtn()->isGray());

    // The care pop-up: cure, clear track and drop; a tap runs one and closes it.
    EXPECT_TRUE(tap(CUserCommandFrame::ID_CARE).empty());
    // Slot 1 holds the care pop-up. It is fetched after the tap that opens it, and checked for
    // null before it is used.
    CommandBar* care = bar->getPlacedSecondBar(1);
    ASSERT_NE(nullptr, care);
    EXPECT_EQ(CUserCommandFrame::ID_OWN_CARE_BAR, care->getId());
    EXPECT_TRUE(care->isVisible());
    EXPECT_FALSE(frame->getLotteryBtn()->isVisible());  // the pop-up covers it
    // The own care pop-up has the drop button 304 but neither evolve (303) nor gift (305). Those
    // two belong to the visited ranch's pop-up, which in turn has no 304.
    EXPECT_NE(nullptr, care->findViewById(304));
    EXPECT_EQ(nullptr, care->findViewById(303));
    EXPECT_EQ(nullptr, care->findViewById(305));
    // The helper looks ids up in the command bar, so a button of the pop-up is tapped directly and
    // the recorder cleared by hand.
    env->actions.calls.clear();
    ASSERT_TRUE(ui.tapView(care->findViewById(304)));
    EXPECT_EQ(V{RecordingActions::command(RANCH_CMD_DROP, kMe, WHOSE_OWN_RANCH)}, env->actions.calls);
    EXPECT_FALSE(care->isVisible());
    EXPECT_TRUE(frame->getLotteryBtn()->isVisible());
    EXPECT_FALSE(frame->isSecondBarOpen());
    // The drop closed the pop-up, so it has to be opened again before its next button can be
    // tapped.
    tap(CUserCommandFrame::ID_CARE);
    env->actions.calls.clear();
    ASSERT_TRUE(ui.tapView(care->findViewById(302)));
    EXPECT_EQ(V{RecordingActions::command(RANCH_CMD_CLEAR_TRACK, kMe, WHOSE_OWN_RANCH)}, env->actions.calls);
}

TEST_F(MainFrameGlTest, ExpandAtTheLastLevelIsGreyAndOnlyToasts) {
    // Level 20 is the last one here, and it is set before the screen is shown so that the button
    // starts out grey. Grey does not mean dead: the button still takes the tap, but answers with a
    // toast and runs no act.
    pool->m_myUserInfo.uFeedLevel = 20;
    CMainFrame* frame = env->showHome();
    ui.frames(2);
    CUserCommandFrame* bar = frame->getOwnCommandBar();
    EXPECT_TRUE(bar->getExpendBtn()->isGray());
    env->actions.calls.clear();
    ASSERT_TRUE(ui.tapView(bar->getExpendBtn()));
    EXPECT_TRUE(env->actions.calls.empty());
    ASSERT_EQ(1u, env->presenter.toasts.size());
    EXPECT_EQ("[51014]", env->presenter.toasts[0]);
}

TEST_F(MainFrameGlTest, ASecondHarvestWithinTheClickIntervalWaitsForTheTransition) {
    // Here the animation table is loaded and the pool knows the scene, so the transition can
    // really play. The steal test that follows leaves both steps out to get the opposite result.
    CAnimatePool* animations = CAnimatePool::getInstance();
    ASSERT_TRUE(animations->LoadConfigFile(""));
    animations->addSceneManager(env->scene());
    CMainFrame* frame = env->showHome();
    ui.frames(2);
    CButton* harvest = frame->getOwnCommandBar()->getHarvestBtn();
    // Moves the clock well past the click interval, so that the first tap cannot count as a repeat
    // of anything earlier.
    env->clock.advance(1000);
    ASSERT_TRUE(ui.tapView(harvest));
    ASSERT_EQ(1u, env->actions.calls.size());
    // The second tap comes 32 ms later, within parameter 21 (121 ms).
    ASSERT_TRUE(ui.tapView(harvest));
    // The second act is held back, not lost. The recorder still has one call while animation 5824
    // is at the head of the queue, and the second call arrives once frames have moved the
    // transition on.
    EXPECT_EQ(1u, env->actions.calls.size());
    EXPECT_TRUE(animations->isPlaying());
    ASSERT_NE(nullptr, animations->getQueueHead());
    EXPECT_EQ(5824, animations->getQueueHead()->animId);
    // Runs frames until the delayed act arrives, but at most 400, so that a transition that does
    // not finish fails at the next assertion instead of hanging the suite.
    for (int i = 0; i < 400 && env->actions.calls.size() < 2; ++i)
        ui.frame();
    ASSERT_EQ(2u, env->actions.calls.size());
    EXPECT_EQ(RecordingActions::command(RANCH_CMD_HARVEST, players::kMe, WHOSE_OWN_RANCH), env->actions.calls[1]);
}

TEST_F(MainFrameGlTest, ARepeatedStealRunsAtOnceWhenTheTransitionCannotPlay) {
    // No animation table: the transition cannot be queued, so the act must not
    // wait for it.
    CAnimatePool::getInstance();
    CMainFrame* frame = env->showVisit(players::kFriend, 2);
    ui.frames(2);
    CButton* steal = frame->getFridCommandBar()->getStealBtn();
    env->clock.advance(1000);
    ASSERT_TRUE(ui.tapView(steal));
    ASSERT_TRUE(ui.tapView(steal));
    const std::string once = RecordingActions::command(RANCH_CMD_STEAL, players::kFriend, WHOSE_FRIEND_RANCH);
    // Both taps are recorded without running a further frame, which shows that the second one did
    // not wait. The whole list is compared, so an extra or different act would fail too.
    EXPECT_EQ((std::vector<std::string>{once, once}), env->actions.calls);
    EXPECT_FALSE(CAnimatePool::getInstance()->isPlaying());
}

TEST_F(MainFrameGlTest, VisitedBarButtonsRunTheirActs) {
    using namespace players;
    CMainFrame* frame = env->showVisit(kFriend, 2);
    ui.frames(2);
    CUserCommandFrame* bar = frame->getFridCommandBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(CMainFrame::ID_FRID_BAR, bar->getId());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(frame->getOwnCommandBar()->isVisible());
    using V = std::vector<std::string>;
    // Takes the view itself, unlike the helper of the own bar, because this test also taps buttons
    // inside the pop-ups. As there, the calls are cleared first and the clock is moved past the
    // click interval.
    auto tap = [&](CView* v) {
        env->actions.calls.clear();
        EXPECT_TRUE(ui.tapView(v));
        ui.advance(200);
        return env->actions.calls;
    };
    EXPECT_EQ(V{RecordingActions::command(RANCH_CMD_FEED, kFriend, WHOSE_FRIEND_RANCH)},
              tap(bar->findViewById(CUserCommandFrame::ID_FEED)));
    EXPECT_EQ(V{RecordingActions::command(RANCH_CMD_STEAL, kFriend, WHOSE_FRIEND_RANCH)}, tap(bar->getStealBtn()));

    // Leave message: the native screen for the shown user.
    ExitCode::s_RetCode = 0;
    // Leave-message runs no ranch act. It hands over through two shared values: the user id in the
    // pool and exit code 3. The code is zeroed before the tap so that the 3 can only come from it.
    EXPECT_TRUE(tap(bar->findViewById(CUserCommandFrame::ID_LEAVE_MESS)).empty());
    EXPECT_EQ(3, ExitCode::s_RetCode.load());
    EXPECT_EQ(kFriend, pool->m_nLeaveMessUid);
    ExitCode::s_RetCode = 0;

    // The visited care pop-up: cure, clear track, evolve, gift.
    tap(bar->findViewById(CUserCommandFrame::ID_CARE));
    CommandBar* care = bar->getPlacedSecondBar(1);
    ASSERT_NE(nullptr, care);
    EXPECT_EQ(CUserCommandFrame::ID_VISITED_CARE_BAR, care->getId());
    EXPECT_EQ(nullptr, care->findViewById(304));
    const struct {
        int id;
        e_ranch_command command;
    } careButtons[] = {{301, RANCH_CMD_CURE}, {302, RANCH_CMD_CLEAR_TRACK}, {303, RANCH_CMD_EVOLVE}, {305, RANCH_CMD_GIFT}};
    // Each act closes the pop-up, so it is opened again when needed; on the first pass it is still
    // open from above. Delete-friend must come back after each act, not just after the first.
    for (const auto& c : careButtons) {
        SCOPED_TRACE(c.id);
        if (!care->isVisible())
            tap(bar->findViewById(CUserCommandFrame::ID_CARE));
        ASSERT_TRUE(care->isVisible());
        EXPECT_EQ(V{RecordingActions::command(c.command, kFriend, WHOSE_FRIEND_RANCH)}, tap(care->findViewById(c.id)));
        EXPECT_FALSE(care->isVisible());
        EXPECT_TRUE(frame->getDeleteFriendBtn()->isVisible());
    }

    // Mischief: make ill runs for the shown user and the pop-up goes whatever
    // comes of it.
    tap(bar->findViewById(CUserCommandFrame::ID_MISCHIEF));
    CommandBar* mischief = bar->getPlacedSecondBar(4);
    ASSERT_NE(nullptr, mischief);
    EXPECT_EQ(CUserCommandFrame::ID_MISCHIEF_BAR, mischief->getId());
    ASSERT_TRUE(mischief->isVisible());
    EXPECT_EQ(V{RecordingActions::command(RANCH_CMD_MAKE_ILL, kFriend, WHOSE_FRIEND_RANCH)},
              tap(mischief->findViewById(307)));
    EXPECT_FALSE(mischief->isVisible());
}

TEST_F(MainFrameGlTest, TrackFromTheMischiefPopup) {
    using namespace players;
    pool->m_shopInfo.setShopReqFlag(0xFF);
    CMainFrame* frame = env->showVisit(kFriend, 2);
    ui.frames(2);
    CUserCommandFrame* bar = frame->getFridCommandBar();
    CView* mischiefBtn = bar->findViewById(CUserCommandFrame::ID_MISCHIEF);
    // Uses EXPECT and null checks because the lambda returns a value, and googletest's ASSERT
    // macros work only where the function returns void. A missing pop-up is therefore reported as
    // a failure and not dereferenced.
    auto openAndTrack = [&] {
        EXPECT_TRUE(ui.tapView(mischiefBtn));
        CommandBar* mischief = bar->getPlacedSecondBar(4);
        EXPECT_TRUE(mischief && mischief->isVisible());
        EXPECT_TRUE(mischief && ui.tapView(mischief->findViewById(306)));
        return mischief;
    };
    // Without the tool: the box that leads to the shop; its button closes it and
    // opens the shop on its tools, over the ranch; the shop's close button returns.
    CommandBar* mischief = openAndTrack();
    // Has to come before the box's button is tapped, so that the shop can open at once on its
    // tools.
    pool->m_shopInfo.setShopReqFlag(SHOP_ACT_TOOL);  // the shop's tools have arrived
    ASSERT_TRUE(env->box()->isVisible());
    EXPECT_EQ("[41045]", env->box()->getTitleView()->getCaption());
    EXPECT_EQ("[41069]", env->box()->getContentView()->getText());
    EXPECT_FALSE(mischief->isVisible());
    ASSERT_TRUE(ui.tapView(env->box()->getPositiveButton()));
    EXPECT_FALSE(env->box()->isVisible());
    // The cast gives null when some other screen is on top, and the assertion below then ends the
    // test before the pointer is used.
    CShopFrame* shop = dynamic_cast<CShopFrame*>(NavigateAction::topQvFrame());
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(SHOP_ACT_TOOL, shop->getItemFrame()->getCurKind());
    EXPECT_FALSE(frame->isVisible());
    ASSERT_TRUE(ui.tapView(shop->getTitleBar()->getCloseButton()));
    EXPECT_EQ(frame, NavigateAction::topQvFrame());
    EXPECT_TRUE(frame->isVisible());

    // A ranch that already carries a track only toasts.
    pool->m_fridSceneInfo.uCurTrackID = 30001;
    // With a track id already set for the visited ranch, the same two taps end in a toast. The
    // check for an existing track therefore answers before the box about the missing tool can
    // appear.
    openAndTrack();
    ASSERT_FALSE(env->presenter.toasts.empty());
    EXPECT_EQ("[34091]", env->presenter.toasts.back());
    EXPECT_FALSE(env->box()->isVisible());
}

// ---- the act state bar ---------------------------------------------------------------

TEST_F(MainFrameGlTest, ActStateIconsByFillAndStealBits) {
    using namespace players;
    // Goes through the bar's states on one frame: no bits set gives no bar, 1 gives the first
    // picture, and 3, which is 1 and 2 together, gives the second. The step does its work inside
    // startUpdate, so the checks can follow without running a frame.
    CMainFrame* frame = env->showHome();
    CActStateBar* bar = frame->getActStateBar();
    ui.frames(1);
    EXPECT_FALSE(bar->isVisible());
    // Fill bit 1, then both: the second picture wins.
    pool->m_myUserInfo.uStgFill = 1;
    MainUpdateControl::getInsance()->startUpdate(MainUpdateControl::STEP_ACT_STATE);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->getOwnState()->isVisible());
    EXPECT_EQ(8195, textureOf(bar->getOwnState()));
    pool->m_myUserInfo.uStgFill = 3;
    MainUpdateControl::getInsance()->startUpdate(MainUpdateControl::STEP_ACT_STATE);
    EXPECT_EQ(2100028, textureOf(bar->getOwnState()));
    EXPECT_FALSE(bar->getVisitedState()->isVisible());

    // A tap on it harvests through the command bar's own button (next frame).
    env->clock.advance(1000);
    // The clock jump keeps this tap clear of the click interval, because the icon ends up at the
    // harvest button, which has that limit.
    ui.frames(1);
    env->actions.calls.clear();
    ASSERT_TRUE(ui.tapView(bar->getOwnState()));
    // The icon passes its tap on in the next frame, so without this extra frame the recorder could
    // still be empty.
    ui.frames(1);
    ASSERT_EQ(1u, env->actions.calls.size());
    EXPECT_EQ(RecordingActions::command(RANCH_CMD_HARVEST, kMe, WHOSE_OWN_RANCH), env->actions.calls[0]);

    // Hidden holds whatever the state.
    bar->hideActState();
    // Hiding is a state of its own that refreshes respect: the act state step runs while the fill
    // bits are still set and the bar stays away. showActState then brings it back without another
    // refresh.
    EXPECT_FALSE(bar->isVisible());
    MainUpdateControl::getInsance()->startUpdate(MainUpdateControl::STEP_ACT_STATE);
    EXPECT_FALSE(bar->isVisible());
    bar->showActState();
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(MainFrameGlTest, SmallPlayersRanchShowsItsStateOnlyToSmallPlayers) {
    using namespace players;
    // Parameter 22 is 122: a visited user of level 30 is below it.
    pool->m_fridUserInfo.IsSteal = 1;
    const struct {
        uint32_t myLevel;
        bool shown;
    } cases[] = {{121, true}, {122, false}, {200, false}};
    // Visiting sets up the visited user, so the steal value is written after showVisit and the
    // step run again. At 121 the player is below the limit of 122 and sees the bar; at exactly 122
    // it is gone. The icon inside keeps its own visible flag and picture in all three cases, since
    // the level rule acts on the bar as a whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.myLevel);
        pool->m_myUserInfo.uLevel = c.myLevel;
        CMainFrame* frame = env->showVisit(kFriend, 2);
        pool->m_fridUserInfo.IsSteal = 2;
        MainUpdateControl::getInsance()->startUpdate(MainUpdateControl::STEP_ACT_STATE);
        EXPECT_TRUE(frame->getActStateBar()->getVisitedState()->isVisible());
        EXPECT_EQ(2100029, textureOf(frame->getActStateBar()->getVisitedState()));
        EXPECT_EQ(c.shown, frame->getActStateBar()->isVisible());
    }
}

// ---- prison ---------------------------------------------------------------------------

TEST_F(MainFrameGlTest, BailTooEarlyOnlyToasts) {
    // Term 113 s, 114 s to serve: 13 s left means 100 s served.
    CMainFrame* frame = env->showHome();
    env->jailPlayer(13);
    // The player was jailed after the screen had come up, so it has to be told to show again
    // before the prison frame appears.
    frame->frameWillShow();
    ui.frames(2);
    PrisonFrame* prison = frame->getPrisonFrame();
    ASSERT_TRUE(prison->isVisible());
    // A jailed player gets the buttons to pay the bail and to ask friends. The button to bail out
    // a friend is for a jailed host and stays hidden.
    EXPECT_TRUE(prison->getBailSelfBtn()->isVisible());
    EXPECT_TRUE(prison->getFriendsBtn()->isVisible());
    EXPECT_FALSE(prison->getBailFriendBtn()->isVisible());
    ASSERT_TRUE(ui.tapView(prison->getBailSelfBtn()));
    ASSERT_EQ(1u, env->presenter.toasts.size());
    std::string must, more;
    // The expected times go through the same formatter as the toast, so the test does not depend
    // on how a time is written. The numbers are what matters: 114 must be served, 113 - 13 = 100
    // are done, so 14 remain.
    CDataPool::TimetoNow(114, must);
    CDataPool::TimetoNow(14, more);
    EXPECT_EQ("[53223:" + must + "|" + more + "]", env->presenter.toasts[0]);
    EXPECT_FALSE(env->box()->isVisible());
}

TEST_F(MainFrameGlTest, BailNeedsMoreGoldThanItCosts) {
    // Served long enough (term 113 s, 1 s left, 114 to serve? no: 112 served); make
    // the term long so the box comes.
    pool->setParam(13, 1000);
    CMainFrame* frame = env->showHome();
    // With the term at 1000 and 100 left, 900 seconds are served. That is far beyond the 114
    // required, so the tap leads to the box and not to the toast of the test above.
    env->jailPlayer(100);
    frame->frameWillShow();
    ui.frames(2);
    PrisonFrame* prison = frame->getPrisonFrame();
    ASSERT_TRUE(ui.tapView(prison->getBailSelfBtn()));
    ASSERT_TRUE(env->box()->isVisible());
    std::string left;
    CDataPool::TimetoNow(100, left);
    EXPECT_EQ("[53222]", env->box()->getTitleView()->getCaption());
    EXPECT_EQ("[53215:" + left + "|111]", env->box()->getContentView()->getText());
    // Gold equal to the cost: the cost error, nothing sent.
    pool->m_myUserInfo.uGold = 111;
    // The gold is lowered while the box is already open, which shows that the check is made when
    // the player confirms. Having exactly the price of 111 is not enough; the player needs at
    // least 112.
    ASSERT_TRUE(ui.tapView(env->box()->getPositiveButton()));
    EXPECT_FALSE(env->box()->isVisible());
    ASSERT_FALSE(env->presenter.toasts.empty());
    EXPECT_EQ("[53214:111]", env->presenter.toasts.back());
}

TEST_F(MainFrameGlTest, BailFriendButtonByFriendFlag) {
    const struct {
        uint32_t isFri;
        bool shown;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false}, {6, false}};
    // Flags 2, 3 and 4 offer the bail and the values on either side do not, among them 5 for a
    // removed friend. Only visible flags are read, so no frame has to run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isFri);
        CMainFrame* frame = env->showVisit(players::kFriend, c.isFri);
        env->jailVisited(600);
        frame->frameWillShow();
        PrisonFrame* prison = frame->getPrisonFrame();
        EXPECT_TRUE(prison->isVisible());
        EXPECT_EQ(c.shown, prison->getBailFriendBtn()->isVisible());
        EXPECT_FALSE(prison->getBailSelfBtn()->isVisible());
        EXPECT_FALSE(prison->getFriendsBtn()->isVisible());
        env->box()->setVisible(false);
    }
}

TEST_F(MainFrameGlTest, BailFriendNeedsTheLevelAndMoreGoldThanItCosts) {
    // Parameter 15 (115) is the level, 10 (110) the cost; a term served long enough.
    pool->setParam(13, 1000);
    const struct {
        uint32_t level, gold;
        std::string toast;
    } cases[] = {{114, 5000, "[53217:115]"}, {115, 110, "[53218:110]"}, {200, 100, "[53218:110]"}};
    // The first case has plenty of gold and misses the level by one. The second just reaches the
    // level but has exactly the price, which is refused. No case fails both conditions, so the
    // order in which they are checked is not fixed by this test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        pool->m_myUserInfo.uLevel = c.level;
        pool->m_myUserInfo.uGold = c.gold;
        CMainFrame* frame = env->showVisit(players::kFriend, 2);
        env->jailVisited(100);
        frame->frameWillShow();
        ui.frames(2);
        PrisonFrame* prison = frame->getPrisonFrame();
        ASSERT_TRUE(prison->getBailFriendBtn()->isAbsoluteVisible());
        ASSERT_TRUE(ui.tapView(prison->getBailFriendBtn()));
        ASSERT_TRUE(env->box()->isVisible());
        std::string left;
        CDataPool::TimetoNow(100, left);
        EXPECT_EQ("[53216:" + left + "|110]", env->box()->getContentView()->getText());
        // Clearing just before the confirmation lets the last check compare the whole list: one
        // toast and nothing else.
        env->presenter.toasts.clear();
        ASSERT_TRUE(ui.tapView(env->box()->getPositiveButton()));
        EXPECT_FALSE(env->box()->isVisible());
        EXPECT_EQ(std::vector<std::string>{c.toast}, env->presenter.toasts);
    }
}

// ---- the info button's badge ----------------------------------------------------------

TEST_F(MainFrameGlTest, InfoButtonBadgeByTheFirstWaitingKind) {
    CMainFrame* frame = env->showHome();
    CButton* info = frame->getInfoFrame()->getInfoBtn();
    // Runs the info step and returns the id of the blinking picture, or -1 when the button does
    // not blink or has no second picture. The -1 keeps the table simple and avoids reading a null
    // texture.
    auto badge = [&] {
        MainUpdateControl::getInsance()->startUpdate(MainUpdateControl::STEP_INFO_STATE);
        return info->isSimpleAnimate() && info->getSimpleAnimateTexture()
                   ? info->getSimpleAnimateTexture()->getId()
                   : -1;
    };
    // Several kinds can wait at once, but one badge shows. The rows overlap to fix the order in
    // which the bits win: 1, 16, 64, 2, 8, 4. In the first row 1, 16 and 64 are all set and the
    // picture of 1 shows. Bit 32 has no badge on the own ranch.
    const struct {
        int mask;
        int texture;
    } own[] = {{1 | 16 | 64, 8007}, {16 | 64 | 2, 8008}, {64 | 2, 2100033}, {2 | 8, 8009}, {8 | 4, 8010}, {4, 8011},
               {32, -1},            {0, -1}};
    for (const auto& c : own) {
        SCOPED_TRACE(c.mask);
        // The second argument works the other way round from what one may expect: true clears the
        // kind, false marks it as waiting. For mask 4 the call gets false for bit 4 and true for
        // the other six.
        for (int bit = 1; bit <= 64; bit <<= 1)
            frame->setMaskType(static_cast<CMainFrame::e_info_mask_type>(bit), (c.mask & bit) == 0);
        EXPECT_EQ(c.texture, badge());
    }
    // A visited ranch: the own system and news bits, then the visited dynamics.
    env->enterVisit(players::kFriend, 2);
    // Clears all seven kinds, so that the badges below come just from the bits set after this
    // point.
    for (int bit = 1; bit <= 64; bit <<= 1)
        frame->setMaskType(static_cast<CMainFrame::e_info_mask_type>(bit), true);
    // The kinds are added one after another and none is cleared, so each new picture proves that
    // its kind outranks those before it: dynamics, then news, then system.
    frame->setMaskType(CMainFrame::INFO_MASK_DYNAMICS, false);
    EXPECT_EQ(8011, badge());
    frame->setMaskType(CMainFrame::INFO_MASK_NEWS, false);
    EXPECT_EQ(2100033, badge());
    frame->setMaskType(CMainFrame::INFO_MASK_SYSTEM, false);
    EXPECT_EQ(8008, badge());
}

TEST_F(MainFrameGlTest, LotteryBlinksWhileTicketsAreHeld) {
    // The tickets are set before the screen is shown, so it comes up blinking. Later the lottery
    // step alone has to stop the blinking when the count falls to 0.
    pool->m_myUserInfo.uLTicket = 2;
    CMainFrame* frame = env->showHome();
    EXPECT_TRUE(frame->getLotteryBtn()->isSimpleAnimate());
    EXPECT_EQ(2100117, frame->getLotteryBtn()->getSimpleAnimateTexture()->getId());
    pool->m_myUserInfo.uLTicket = 0;
    MainUpdateControl::getInsance()->startUpdate(MainUpdateControl::STEP_LOTTERY);
    EXPECT_FALSE(frame->getLotteryBtn()->isSimpleAnimate());
}

TEST_F(MainFrameGlTest, HintBarShowsAPendingGuideTextOnce) {
    pool->m_strGuideHelp = "feed the cow";
    CMainFrame* frame = env->showHome();
    ui.frames(1);
    EXPECT_TRUE(frame->getTemporaryBar()->isVisible());
    EXPECT_EQ("feed the cow", frame->getTemporaryBar()->getGuiderDscp());
    // Showing the text uses it up. The bar keeps its own copy while the pool's string is emptied
    // and the pending mark cleared, so a later showing does not bring the same hint again.
    EXPECT_TRUE(pool->m_strGuideHelp.empty());
    EXPECT_FALSE(MainUpdateControl::getInsance()->isFirstHintPending());
    // The tip button toggles it through the main-screen actions.
    ASSERT_TRUE(frame->getTipBtn()->isAbsoluteVisible());
    ASSERT_TRUE(ui.tapView(frame->getTipBtn()));
    EXPECT_EQ(std::vector<std::string>{"button:14"}, env->actions.calls);
    // In a visited ranch the bar goes.
    env->showVisit(players::kFriend, 2);
    EXPECT_FALSE(frame->getTemporaryBar()->isVisible());
}

// ---- the info panel -------------------------------------------------------------------

TEST_F(MainFrameGlTest, InfoPanelButtons) {
    // The lists are in: the store and the shop open at once (the store is refused,
    // not being part of this build). The friends button asks the server first (the
    // suite against the local game server taps it).
    pool->m_shopInfo.setShopReqFlag(0xFF);
    pool->m_packageInfo.setPackReqFlag(0xFF);
    CMainFrame* frame = env->showHome();
    ui.frames(2);
    CInfoFrame* info = frame->getInfoFrame();
    ASSERT_TRUE(ui.tapView(info->getInfoBtn()));
    EXPECT_EQ(std::vector<std::string>{"info"}, env->actions.calls);
    // The store and the shop open at once when their first tab has arrived.
    pool->m_packageInfo.setPackReqFlag(PACK_ACT_EGG);
    // Both flags are narrowed to the first tab of each screen before the buttons are tapped, so
    // that the store and the shop open within the tap and can be checked straight after it.
    pool->m_shopInfo.setShopReqFlag(SHOP_ACT_ANIMAL);
    ASSERT_TRUE(ui.tapView(info->getButton(2)));
    // The store on its eggs tab; closed again, the main screen is back.
    auto* store = dynamic_cast<CStoreFrame*>(NavigateAction::topQvFrame());
    ASSERT_NE(nullptr, store);
    EXPECT_TRUE(store->isVisible());
    EXPECT_EQ(PACK_ACT_EGG, store->getItemFrame()->getCurKind());
    NavigateAction::popQvFrame();
    ASSERT_EQ(frame, NavigateAction::topQvFrame());
    ui.frames(2);
    // The shop on its animals tab, page 1; its close button comes back.
    ASSERT_TRUE(ui.tapView(info->getButton(3)));
    CShopFrame* shop = dynamic_cast<CShopFrame*>(NavigateAction::topQvFrame());
    ASSERT_NE(nullptr, shop);
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(SHOP_ACT_ANIMAL, shop->getItemFrame()->getCurKind());
    // Tabs count from 0 and pages from 1, so both values mean the first one.
    EXPECT_EQ(0, shop->getItemFrame()->getTabBar()->getActiveIndex());
    EXPECT_EQ(1, shop->getItemFrame()->getGrid()->getCurPage());
    ASSERT_TRUE(ui.tapView(shop->getTitleBar()->getCloseButton()));
    EXPECT_EQ(frame, NavigateAction::topQvFrame());
    // The friends screen waits for the current friend page, six a page.
    FixtureServer server;
    ASSERT_TRUE(server.ok());
    ASSERT_TRUE(ui.tapView(info->getButton(1)));
    // The fixture has held the game lock since before SetUp. Waiting for the server with the lock
    // held could block the very threads that have to make progress, so it is given up for the rest
    // of this test.
    GameLockReleased betweenFrames;
    ASSERT_TRUE(server->waitForRequests(1));
    const devserver::RecordedRequest asked = server->requests().front();
    EXPECT_EQ(3110, asked.act);
    // Stops the client while the local server still exists, so that no request is left running
    // against a server that has gone.
    shutDownHttpClient();
}

TEST_F(MainFrameGlTest, MainButtonsCarryTheirKinds) {
    using namespace players;
    // A stranger's ranch is used because all six views below are visible there at the same time,
    // including add-friend and leave-message. The visibility table has no such row for a friend's
    // ranch.
    CMainFrame* frame = env->showVisit(kStranger, 0);
    ui.frames(2);
    const struct {
        CView* view;
        e_main_btn_type kind;
    } buttons[] = {
        {frame->getMsgBar(), MAIN_BTN_STATUS_BAR},      {frame->getAddFriendBtn(), MAIN_BTN_ADD_FRIEND},
        {frame->getLeaveMessBtn(), MAIN_BTN_LEAVE_MESS}, {frame->getHomeBtn(), MAIN_BTN_HOME},
        {frame->getPoliceLightBtn(), MAIN_BTN_POLICE_LIGHT}, {frame->getEnergyBtn(), MAIN_BTN_ENERGY},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.kind);
        // Cleared for each button, so that the comparison with a one-element list also proves that
        // a tap reports just once.
        env->actions.calls.clear();
        ASSERT_TRUE(b.view->isAbsoluteVisible());
        ASSERT_TRUE(ui.tapView(b.view));
        EXPECT_EQ(std::vector<std::string>{"button:" + std::to_string(b.kind)}, env->actions.calls);
    }
}

// ---- the experience gauge --------------------------------------------------------------

TEST_F(MainFrameGlTest, ExperienceGaugeFill) {
    // The gauge is 80 wide: 76 of it can fill, from 2 pixels in.
    const struct {
        // The plain share is cur * 76 / next, so 450 of 900 fills 38. Small shares follow their
        // own rule: 20 of 900 would be 1 pixel but is raised to 7, a tenth of 76, while 0 and 5 of
        // 900 stay at 1. The caption shows both numbers divided by ten with the rest dropped, so 5
        // becomes 0 and 900 becomes 90.
        uint32_t cur, next;
        int fill;
        const char* caption;
    } cases[] = {
        {0, 900, 1, "0/90"},        // 0 %
        {450, 900, 38, "45/90"},    // 50 %
        {900, 900, 76, "90/90"},    // 100 %
        {5, 900, 1, "0/90"},        // half a point
        {20, 900, 7, "2/90"},       // the least fill is a tenth
        {1800, 900, 76, "180/90"},  // more than the level needs stays in the trough
        {500, 0, 7, "50/0"},        // a level that needs nothing: no share, no division
    };
    CMainFrame* frame = env->showHome();
    CExpBarFrame* gauge = frame->getMsgBar()->getExpBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + " of " + std::to_string(c.next));
        pool->m_myUserInfo.uCurExp = c.cur;
        pool->m_myUserInfo.uLevelExp = c.next;
        MainUpdateControl::getInsance()->startUpdate(MainUpdateControl::STEP_STATUS_BAR);
        // The screen is cleared to black before each case, so that a pixel left over from the last
        // fill cannot pass as this one's green or blue.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.frame();
        EXPECT_EQ(c.fill, gauge->getFillWidth());
        EXPECT_EQ(c.caption, gauge->getCaption()->getCaption());
        const Rect r = gauge->getAbsoluteRect();
        ASSERT_EQ(80, r.getWidth());
        // Samples along the middle of the gauge's height, away from its upper and lower edge.
        const int y = (r.y1 + r.y2) / 2;
        const Rgba green = opaqueColour(0x00FF00FF);
        const Rgba blue = opaqueColour(0x0000FFFF);
        // The trough's left end, the fill's last column, the trough after it.
        EXPECT_TRUE(pixelIs(r.x1, y, blue));
        // The fill starts 2 pixels in. With a full gauge its last column is x1 + 77, and x1 + 78
        // and x1 + 79 remain blue: 2 + 76 + 2 = 80. With a fill of 1 the first and last column are
        // the same pixel, and x1 + 3 is already blue.
        EXPECT_TRUE(pixelIs(r.x1 + 2, y, green));
        EXPECT_TRUE(pixelIs(r.x1 + 2 + c.fill - 1, y, green));
        EXPECT_TRUE(pixelIs(r.x1 + 2 + c.fill, y, blue));
        EXPECT_TRUE(pixelIs(r.x2 - 1, y, blue));
    }
}

TEST_F(MainFrameGlTest, GaugeShowsAPercentageAboveNinetyNineThousandNineHundredNinetyNine) {
    CMainFrame* frame = env->showHome();
    CExpBarFrame* gauge = frame->getMsgBar()->getExpBar();
    // A need of 99999 still gives the divided numbers, 100000 gives a percentage. The percentage
    // stops at 99 even when the level is complete. The case of 4000000000 also guards the
    // arithmetic: multiplied by 100 it no longer fits into 32 bits, and a wrapped product would
    // give some other figure.
    const struct {
        uint32_t cur, next;
        const char* caption;
    } cases[] = {{50000, 100000, "50%"}, {100000, 100000, "99%"}, {4000000000u, 100000, "99%"}, {999, 99999, "99/9999"}};
    for (const auto& c : cases) {
        pool->m_myUserInfo.uCurExp = c.cur;
        pool->m_myUserInfo.uLevelExp = c.next;
        MainUpdateControl::getInsance()->startUpdate(MainUpdateControl::STEP_STATUS_BAR);
        EXPECT_EQ(c.caption, gauge->getCaption()->getCaption());
    }
}

TEST_F(MainFrameGlTest, StatusBarLayoutsOfBothRanches) {
    using namespace players;
    // The designation is emptied to bring out the fallback text checked below. Star value 11 uses
    // two icons with different pictures and hides the third, while the visited user's 20 uses
    // three icons with the same picture.
    pool->m_myUserInfo.uStar = 11;
    pool->m_myUserInfo.uGold = 15800;
    pool->m_myUserInfo.uLevel = 12;
    pool->m_myUserInfo.strDesignation.clear();
    CMainFrame* frame = env->showHome();
    ui.frames(1);
    CMsgBarFrame* bar = frame->getMsgBar();
    EXPECT_EQ("Me", bar->getName()->getText());
    EXPECT_EQ("12", bar->getLevel()->getCaption());
    EXPECT_EQ("15800", bar->getGold()->getText());
    EXPECT_EQ("[53311]", bar->getDesignation()->getText());
    EXPECT_EQ(11, bar->getStars()->getPicture());
    EXPECT_EQ(8023, textureOf(bar->getStars()->getIcon(0)));
    EXPECT_EQ(8022, textureOf(bar->getStars()->getIcon(1)));
    EXPECT_FALSE(bar->getStars()->getIcon(2)->isVisible());
    EXPECT_TRUE(bar->getExpBar()->isAbsoluteVisible());
    EXPECT_TRUE(bar->getGold()->isAbsoluteVisible());
    EXPECT_FALSE(bar->getPhoto()->isVisible());

    env->enterVisit(kFriend, 2);
    pool->m_fridUserInfo.uPhotoID = 802;
    pool->m_fridUserInfo.uStar = 20;
    pool->m_fridUserInfo.strDesignation = "Boss";
    // The switch changes the bar to the layout for a visited ranch, and the show call then goes
    // over the new user's data. In that layout the photo comes in, and the experience gauge, the
    // gold and its icon go.
    frame->mainFrameSwitch(WHOSE_FRIEND_RANCH);
    frame->frameWillShow();
    ui.frames(1);
    EXPECT_EQ("Visited20002", bar->getName()->getText());
    EXPECT_EQ("Boss", bar->getDesignation()->getText());
    EXPECT_EQ(20, bar->getStars()->getPicture());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(8023, textureOf(bar->getStars()->getIcon(i)));
    EXPECT_TRUE(bar->getPhoto()->isAbsoluteVisible());
    EXPECT_EQ(802, textureOf(bar->getPhoto()));
    EXPECT_FALSE(bar->getExpBar()->isVisible());
    EXPECT_FALSE(bar->getGold()->isVisible());
    EXPECT_FALSE(bar->getGoldIcon()->isVisible());
}

TEST_F(MainFrameGlTest, TrackPictureComesAndGoes) {
    CMainFrame* frame = env->showHome();
    // Starts from a known state, whatever track showing the home ranch may have put there. No
    // track means id -1 and no view at all.
    frame->clearTrack();
    EXPECT_EQ(-1, frame->getTrackId());
    EXPECT_EQ(nullptr, frame->getTrackView());
    frame->setTrackId(8033);
    ASSERT_NE(nullptr, frame->getTrackView());
    ui.frames(1);
    // A picture of 128 x 128 in the middle of the screen: (480 - 128) / 2 = 176 and (320 - 128) /
    // 2 = 96.
    EXPECT_EQ(Rect(176, 304, 96, 224), frame->getTrackView()->getAbsoluteRect());
    EXPECT_EQ(8033, textureOf(frame->getTrackView()));
    // The picture lies over the centre of the ranch, so it must not take the taps meant for what
    // is beneath it.
    EXPECT_TRUE(frame->getTrackView()->isPassThrough());
    EXPECT_FALSE(frame->getTrackView()->isTouchable());
    frame->clearTrack();
    // Clearing removes the view from the frame and does not just hide it, so a pointer to the old
    // track view must not be kept. Setting a track again provides a view anew.
    EXPECT_EQ(nullptr, frame->findViewById(CMainFrame::ID_TRACK));
    frame->setTrackId(8046);
    ASSERT_NE(nullptr, frame->getTrackView());
    EXPECT_EQ(8046, frame->getTrackId());
}

} // namespace
} // namespace tillora::test
