// The news screen the welcome screen shows: its kinds, unread badges, the lists
// of one message kind with their paging, cells and buttons.
#include <memory>
#include <string>

#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/ExitCode.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/data/ToastPresenter.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/commctrl/PagedFrame.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzClient/messFrame/CNewsListFrame.h"
#include "FzClient/dialog/CMessDialog.h"
#include "FzCore/ui/CViewGuard.h"
#include "FzClient/messFrame/MessListBtnListener.h"
#include "FzClient/messFrame/NewsListCell.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/ITimeSource.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CToastView.h"
#include "FzCore/ui/Toast.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WidgetEnv.h"

#include <gtest/gtest.h>

using namespace GEngine;
using namespace tillora::test;

namespace {

// Both the logged-in user and the current ranch, which makes the pool stand on the player's own
// ranch.
constexpr unsigned kPlayer = 20001;

// Runs the news screen and its lists on widgets without a graphics driver or server. Tests put
// messages straight into the pool, build a screen or a single list over them, tap through UiDriver
// and look at views, toast, box and exit code. The pool, the presenter, the clock and the exit
// code are shared state outside the fixture, so SetUp and TearDown have to set and undo them in
// pairs.
class NewsScreen : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The pool is filled before a widget is built on it, and the base data has to load, since
        // tools in the pack are bound to it later.
        pool = CDataPool::getInsance();
        ASSERT_TRUE(pool->loadBaseData());
        pool->setLoginSession(kPlayer, "session", "key");
        pool->m_myUserInfo.uUserID = kPlayer;
        pool->setCurRanchId(kPlayer);
        pool->loadUserSaveDir();
        // The client's toast: 320 x 74 in the middle, over the lists' rows only.
        toast = new Toast();
        toast->setSize(320, 74);
        toast->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, ui->getRootView());
        ui->addToastView(toast);
        box = new CMessageBox(CMessageBox::STYLE_BOTH);
        // Hidden at the start, so a visible box later means that the test has opened it.
        box->setVisible(false);
        ui->addMessageBox(box);
        // The presenter and the clock are members of this fixture and are registered by address.
        // TearDown takes them out again before the members are destroyed, or the next caller would
        // use a dangling pointer.
        setErrorPresenter(&presenter);
        setTimeSource(&clock);
        ExitCode::s_RetCode = 0;
    }
    void TearDown() override {
        setTimeSource(nullptr);
        setErrorPresenter(nullptr);
        // Widgets go before the pool, so a widget that reads the pool while it is being destroyed
        // still finds it. Destroying the pool keeps messages, parameters and pack items out of the
        // next test.
        WidgetTest::TearDown();
        CDataPool::destroy();
        ExitCode::s_RetCode = 0;
    }
    CNewsFrame* makeScreen() {
        auto* news = new CNewsFrame();
        news->setSize(480, 320);
        ui->addContentView(news);
        // A freshly added view has to be settled before it is tapped or measured.
        driver.settle();
        return news;
    }
    template <class L>
    L* placeList(L* list) {
        // The size and the dialog parent are set before the list joins the tree. The parent is
        // where the list later opens its message dialog.
        list->setSize(300, 240);
        list->setDialogParentFrame(content());
        ui->addContentView(list);
        driver.settle();
        return list;
    }
    // The ids of the three helpers start at 100, 200 and 300, so an id tells both kind and
    // position: 201 is the second private message. A further call starts from the same ids again.
    // The time is the same for all rows, one hour before the fixture's clock.
    void addSystem(int n) {
        for (int i = 0; i < n; ++i) {
            auto* m = new tag_sys_mess();
            m->uID = 100 + i;
            m->strMsg = "sys" + std::to_string(i);
            m->Time = "1700000000";
            pool->m_messData.addSysMess(m);
        }
    }
    void addPrivate(int n) {
        for (int i = 0; i < n; ++i) {
            auto* m = new tag_leave_mess();
            m->uID = 200 + i;
            m->strMsg = "prv" + std::to_string(i);
            m->strName = "sender" + std::to_string(i);
            m->uPhotoID = 801;
            m->Time = "1700000000";
            pool->m_messData.addLeaveMess(m, WHOSE_OWN_RANCH);
        }
    }
    // The sub-type matters for the colour of the text; the test of the cells passes 99 to get the
    // red one.
    void addEvents(int n, unsigned type = 1) {
        for (int i = 0; i < n; ++i) {
            auto* m = new tag_dyn_mess();
            m->uID = 300 + i;
            m->Type = type;
            m->strMsg = "dyn" + std::to_string(i);
            m->Time = "1700000000";
            pool->m_messData.addDynMess(m, WHOSE_OWN_RANCH);
        }
    }
    // The unread count of a kind as its cache file holds it.
    int cachedUnread(int kind) {
        MessData fresh;
        if (kind == MESS_PRV) fresh.readPrvMess(CDataPool::s_strUserDataPath);
        if (kind == MESS_DYN) fresh.readDynMess(CDataPool::s_strUserDataPath);
        return fresh.getUnreadMessNum(kind);
    }
    // Gives null when the page has no such row or the row holds another kind of cell, so tests
    // assert on the result before using it.
    NewsListCell* cellOf(PagedFrame* list, int position) {
        CView* row = list->getCell(position);
        return row ? dynamic_cast<NewsListCell*>(row->getChildViewById(NewsListCell::kCellViewId)) : nullptr;
    }

    DataPoolEnv folders;
    TestLanguage language{{{53144, "%d"}, {53324, ""}, {41092, ""}, {53360, ""}, {51046, "%02d:%02d"}, {53351, ""}, {53355, ""}}};
    // The wall clock stands at 1700003600000 milliseconds, 3600 seconds after the messages' time
    // of 1700000000.
    CManualTimeSource clock{1000, 1700000000000ULL + 3600 * 1000};
    // The pool's lock is held from the construction of the fixture until its destruction, so the
    // tests touch the pool directly and take no lock of their own. Members are destroyed in
    // reverse order, so the folders declared first outlive it.
    CAutoLock lock{&CDataPool::s_critSec};
    CDataPool* pool = nullptr;
    Toast* toast = nullptr;
    CMessageBox* box = nullptr;
    ToastPresenter presenter;
    UiDriver driver;
};

} // namespace

TEST_F(NewsScreen, StartsOnTheSystemMessagesWithItsBadgesHidden) {
    CNewsFrame* news = makeScreen();
    EXPECT_EQ(news->getCurKind(), MESS_SYS);
    ASSERT_NE(news->getCurList(), nullptr);
    EXPECT_EQ(news->getCurList(), news->getList(MESS_SYS));
    // A list is built when its kind is first shown. Later tests use the null to see that a kind
    // has not been opened yet.
    EXPECT_EQ(news->getList(MESS_DYN), nullptr) << "made when first shown";
    EXPECT_EQ(news->getList(MESS_PRV), nullptr);
    EXPECT_TRUE(news->getKindButton(0)->isSelected());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(news->getKindButton(i)->isSelected()) << i;
    EXPECT_FALSE(news->getDynBadge()->isVisible());
    EXPECT_FALSE(news->getPrvBadge()->isVisible());
    EXPECT_FALSE(news->getDynBadge()->isTouchable());
    ASSERT_NE(news->getTitleBar(), nullptr);
    EXPECT_FALSE(news->getTitleBar()->getCloseButton()->isVisible());
    EXPECT_EQ(news->onEvent(3, news, 0, 0), 0);
}

TEST_F(NewsScreen, TouchingTheKindOnShowDoesNothing) {
    CNewsFrame* news = makeScreen();
    CNewsListFrame* sys = news->getCurList();
    ASSERT_TRUE(driver.tapView(news->getKindButton(0)));
    EXPECT_EQ(news->getCurKind(), MESS_SYS);
    EXPECT_EQ(news->getCurList(), sys);
    EXPECT_TRUE(sys->isVisible());
    // A touch that switched kinds would have created a further list, so the null also shows that
    // nothing was opened in between.
    EXPECT_EQ(news->getList(MESS_DYN), nullptr);
}

// The first look at the private messages marks them read, in memory and in their
// cache file, and takes the badge down; later looks change nothing.
TEST_F(NewsScreen, TheFirstLookAtAListMarksItReadOnce) {
    addPrivate(2);
    pool->m_messData.setUnreadMessNum(MESS_PRV, 2);
    ASSERT_TRUE(pool->m_messData.writePrvMess(CDataPool::s_strUserDataPath, 5));
    // Confirms that the file holds 2 before the screen is built. Without this the later 0 could
    // come from a file that was never written.
    ASSERT_EQ(cachedUnread(MESS_PRV), 2);
    CNewsFrame* news = makeScreen();
    // The badges are filled from the pool's counts by this call, so it follows the change of the
    // counts.
    news->updateItemFrame();
    EXPECT_TRUE(news->getPrvBadge()->isVisible());
    EXPECT_EQ(news->getPrvBadge()->getText(), "2");

    ASSERT_TRUE(driver.tapView(news->getKindButton(2)));
    CNewsListFrame* prv = news->getList(MESS_PRV);
    ASSERT_NE(prv, nullptr);
    EXPECT_EQ(news->getCurList(), prv);
    EXPECT_TRUE(prv->isVisible());
    EXPECT_FALSE(news->getList(MESS_SYS)->isVisible());
    EXPECT_FALSE(news->getList(MESS_SYS)->isTouchable());
    EXPECT_FALSE(news->getPrvBadge()->isVisible());
    EXPECT_EQ(pool->m_messData.getUnreadMessNum(MESS_PRV), 0);
    EXPECT_EQ(cachedUnread(MESS_PRV), 0);
    EXPECT_FALSE(news->getKindButton(0)->isSelected());
    EXPECT_TRUE(news->getKindButton(2)->isSelected());

    // Away and back: the same list, and what came meanwhile stays unread.
    ASSERT_TRUE(driver.tapView(news->getKindButton(1)));
    EXPECT_TRUE(news->getKindButton(1)->isSelected());
    EXPECT_FALSE(news->getKindButton(2)->isSelected());
    // A count of 1 set while another kind is on show stands for a message that came in meanwhile.
    // It survives the return, because marking as read goes with the first showing of the list and
    // not with each one.
    pool->m_messData.setUnreadMessNum(MESS_PRV, 1);
    ASSERT_TRUE(driver.tapView(news->getKindButton(2)));
    EXPECT_EQ(news->getList(MESS_PRV), prv);
    EXPECT_EQ(pool->m_messData.getUnreadMessNum(MESS_PRV), 1);
}

// A badge shows a count that is there; a count dropped to 0 leaves it as it was.
TEST_F(NewsScreen, ABadgeStaysWhenItsCountDropsToZero) {
    CNewsFrame* news = makeScreen();
    pool->m_messData.setUnreadMessNum(MESS_DYN, 4);
    news->updateItemFrame();
    EXPECT_TRUE(news->getDynBadge()->isVisible());
    EXPECT_EQ(news->getDynBadge()->getText(), "4");
    pool->m_messData.setUnreadMessNum(MESS_DYN, 0);
    // The second call sees 0 and leaves the badge untouched, so the old 4 stays on it. What takes
    // a badge down is the first look at its list.
    news->updateItemFrame();
    EXPECT_TRUE(news->getDynBadge()->isVisible());
    EXPECT_EQ(news->getDynBadge()->getText(), "4");
    EXPECT_FALSE(news->getPrvBadge()->isVisible());
}

// Rows a page by kind, and the pages they make.
TEST_F(NewsScreen, ListsPageByTheirKindsRows) {
    addEvents(7);
    addSystem(3);
    EXPECT_EQ(CNewsListFrame::rowsOfKind(MESS_SYS), 1);
    EXPECT_EQ(CNewsListFrame::rowsOfKind(MESS_DYN), 5);
    for (int kind : {MESS_BRD, MESS_PRV, MESS_NEWS}) EXPECT_EQ(CNewsListFrame::rowsOfKind(kind), 3) << kind;
    // A kind that is not known has no rows.
    EXPECT_EQ(CNewsListFrame::rowsOfKind(32), 0);
    CNewsListFrame* dyn = placeList(new CNewsListFrame(MESS_DYN));
    CNewsListFrame* sys = placeList(new CNewsListFrame(MESS_SYS));
    // Pages are rounded up: seven events at five a page make two, three system messages at one a
    // page make three, and a list without messages has no page at all.
    EXPECT_EQ(dyn->getPageCount(), 2);
    EXPECT_EQ(sys->getPageCount(), 3);
    CNewsListFrame* none = placeList(new CNewsListFrame(MESS_NEWS));
    EXPECT_EQ(none->getPageCount(), 0);
}

TEST_F(NewsScreen, LocatingAMessagePicksItsPageAndRow) {
    addPrivate(7);
    CNewsListFrame* prv = placeList(new CNewsListFrame(MESS_PRV));
    prv->locateMessByIndex(4);
    driver.settle();
    // Index 4 at three rows a page lies on the second page, row 1. Pages count from 1 and rows
    // from 0; the reset below returns to page 1.
    EXPECT_EQ(prv->getCurPage(), 2);
    EXPECT_EQ(prv->getSelPos(), 1);
    prv->uiSateReset();
    driver.settle();
    EXPECT_EQ(prv->getCurPage(), 1);
}

// Cells by kind: the sender's header with its full-width brackets, the system
// text under its time, and the colours of the events' sub-types.
TEST_F(NewsScreen, CellsShowTheirMessagesByKind) {
    addPrivate(1);
    addSystem(1);
    addEvents(1, 99);
    CNewsListFrame* prv = placeList(new CNewsListFrame(MESS_PRV));
    CNewsListFrame* sys = placeList(new CNewsListFrame(MESS_SYS));
    CNewsListFrame* dyn = placeList(new CNewsListFrame(MESS_DYN));

    // The expected time is built with the client's own conversion, so the test does not depend on
    // how that conversion writes a time. The check for an empty result keeps the comparisons below
    // meaningful.
    const std::string time = utc2str("1700000000");
    ASSERT_FALSE(time.empty());
    NewsListCell* p = cellOf(prv, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getHeaderText()->getText(), time + " \xA1\xBEsender0\xA1\xBF");
    EXPECT_EQ(p->getContentText()->getText(), "prv0");
    EXPECT_EQ(p->getPhotoView()->getTextureIdOrNone(), -1) << "no driver: the picture id is not looked up";
    EXPECT_FALSE(prv->getCell(1)->isVisible()) << "a row without a message is hidden";

    NewsListCell* s = cellOf(sys, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentText()->getText(), "\xA1\xBE" + time + "\xA1\xBF\n   sys0");
    EXPECT_EQ(s->getHeaderText(), nullptr);

    NewsListCell* d = cellOf(dyn, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getContentText()->getText(), "dyn0");
    EXPECT_EQ(d->getTimeText()->getText(), time);
    const SColorf red = d->getContentText()->getTextColor();
    EXPECT_FLOAT_EQ(red.r, 1.0f) << "sub-type 99 is red";
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.b, 0.0f);
}

// Touching a system message does nothing; another kind opens the message
// dialog in the dialog parent, filled with the message touched, and a second
// touch replaces it.
TEST_F(NewsScreen, TouchingARowOpensTheMessageDialogExceptForSystemMessages) {
    addPrivate(2);
    addSystem(1);
    // Counts the direct children of the dialog parent. An unchanged number shows that touching a
    // system message has not added a dialog there under another pointer.
    const auto children = [this] {
        int n = 0;
        for (CNode* c = content()->FindFirstChild(); c; c = content()->FindNextChild(c)) ++n;
        return n;
    };
    CNewsListFrame* sys = placeList(new CNewsListFrame(MESS_SYS));
    const int before = children();
    ASSERT_TRUE(driver.tapView(sys->getCell(0)));
    EXPECT_EQ(sys->getMessDialog(), nullptr);
    EXPECT_EQ(children(), before);
    // Clears the content view, so the tap below meets the private list alone. The system list is
    // not used after this.
    ui->getContentView()->removeAllChilds();

    CNewsListFrame* prv = placeList(new CNewsListFrame(MESS_PRV));
    ASSERT_TRUE(driver.tapView(prv->getCell(1)));
    CMessDialog* first = prv->getMessDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), content());
    EXPECT_TRUE(first->isModal());
    EXPECT_EQ(first->getKind(), MESS_PRV);
    EXPECT_EQ(first->getIndex(), 1u);
    EXPECT_EQ(first->getShownId(), 201u);
    EXPECT_EQ(first->getText()->getText(), "prv1");
    // The guard can be asked whether the view still exists, which the plain pointer cannot tell
    // once the view is destroyed.
    CViewGuard gone(first);
    // The first dialog is modal and would take the next touch, so it is hidden before another row
    // is tapped.
    first->setVisible(false);
    ASSERT_TRUE(driver.tapView(prv->getCell(0)));
    driver.settle();
    EXPECT_FALSE(gone.alive()) << "the dialog opened before goes";
    ASSERT_NE(prv->getMessDialog(), nullptr);
    EXPECT_EQ(prv->getMessDialog()->getShownId(), 200u);
}

// The broadcast and private lists have a write button; the news screen's private
// list has none, and neither have the other kinds.
TEST_F(NewsScreen, OnlyBroadcastAndPrivateListsHaveTheWriteButton) {
    addPrivate(1);
    // One plain message is enough to give the speaker list a row.
    pool->m_messData.addSpeakerMess(new tag_speaker_mess());
    addSystem(1);
    CNewsListFrame* brd = placeList(new CNewsListFrame(MESS_BRD));
    EXPECT_NE(brd->findViewById(CNewsListFrame::kWriteButtonId), nullptr);
    CNewsListFrame* sys = placeList(new CNewsListFrame(MESS_SYS));
    EXPECT_EQ(sys->findViewById(CNewsListFrame::kWriteButtonId), nullptr);

    addPrivate(1);
    CNewsFrame* news = makeScreen();
    ASSERT_TRUE(driver.tapView(news->getKindButton(2)));
    driver.settle();
    ASSERT_NE(news->getList(MESS_PRV), nullptr);
    // The same kind has the button in a list built on its own, so it is the news screen that
    // switches it off.
    EXPECT_FALSE(news->getList(MESS_PRV)->hasWriteButton());
    EXPECT_EQ(news->getList(MESS_PRV)->findViewById(CNewsListFrame::kWriteButtonId), nullptr);
}

// The write button: too low a level says so and nothing else; with a speaker the
// shell's text entry is asked for; without one a box offers the shop.
TEST_F(NewsScreen, TheWriteButtonNeedsTheLevelAndASpeaker) {
    pool->m_messData.addSpeakerMess(new tag_speaker_mess());
    // Level 3 is below the 10 asked for and gives the toast. Further down level 10 passes, so an
    // equal level is enough.
    pool->setParam(MessListBtnListener::kLevelParam, 10);
    pool->m_myUserInfo.uLevel = 3;
    CNewsListFrame* brd = placeList(new CNewsListFrame(MESS_BRD));
    CView* write = brd->findViewById(CNewsListFrame::kWriteButtonId);
    ASSERT_NE(write, nullptr);

    ASSERT_TRUE(driver.tapView(write));
    EXPECT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->getTextView()->getText(), "[53144:10]");
    EXPECT_FALSE(box->isVisible());
    // The code stays 0 in the refused case, as the shell must not be asked for its text entry.
    EXPECT_EQ(ExitCode::s_RetCode, 0);

    pool->m_myUserInfo.uLevel = 10;
    ASSERT_TRUE(driver.tapView(write));
    ASSERT_TRUE(box->isVisible()) << "no speaker: the shop is offered";
    EXPECT_EQ(box->getTitleView()->getCaption(), "[53324]");
    EXPECT_EQ(box->getContentView()->getText(), "[41092]");
    EXPECT_EQ(ExitCode::s_RetCode, 0);
    // The box's button: the shop at the speakers (its list is here already).
    pool->m_shopInfo.setShopReqFlag(SHOP_ACT_TOOL);
    // Registers the client's screens, so that the box's button can open the shop through the
    // navigation. This has to come before the tap.
    installClientScreens();
    ASSERT_TRUE(driver.tapView(box->getPositiveButton()));
    EXPECT_FALSE(box->isVisible());
    CShopFrame* shop = dynamic_cast<CShopFrame*>(NavigateAction::topQvFrame());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(shop->getItemFrame()->getCurKind(), SHOP_ACT_TOOL);
    // Closed again, the list is in front.
    ASSERT_TRUE(driver.tapView(shop->getTitleBar()->getCloseButton()));
    EXPECT_FALSE(shop->isVisible());

    auto speaker = tag_base_pack_data::create(PACK_ACT_TOOL);
    speaker->uObjID = 4001;
    speaker->uNum = 1;
    // The item is bound to the base data before it goes into the pack. It is moved in, so the
    // local pointer must not be used afterwards.
    speaker->bindBase(pool->m_baseData);
    ASSERT_TRUE(pool->m_packageInfo.addPackElement(std::move(speaker)));
    ASSERT_TRUE(driver.tapView(write));
    EXPECT_EQ(ExitCode::s_RetCode, ExitCode::RET_BROADCAST);
    // With the tool in the pack the tap goes straight to the shell, and the box closed earlier
    // must not come back.
    EXPECT_FALSE(box->isVisible());
}
