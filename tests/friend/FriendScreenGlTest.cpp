// The friends screen, its request table, the find-friend dialog and the ranking
// window through real taps on headless Mesa against the local game server
// playing the run's ranch (fifteen friends, two friend requests, strangers to
// find), asserting on the queries the server recorded: paging, visits, deleting,
// the add-random and request-list pacing on the manual clock, accepting and
// declining, candidates and their refresh, and the rankings.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/friend/CFindAddFriendFrame.h"
#include "FzClient/friend/CFindFriendDialog.h"
#include "FzClient/friend/CFindFriendItem.h"
#include "FzClient/friend/CFrameInfoItem.h"
#include "FzClient/friend/CFriendConfirmFrame.h"
#include "FzClient/friend/CFriendConfirmItem.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/friend/CFriendInfoAdapter.h"
#include "FzClient/friend/CFriendInfoFrame.h"
#include "FzClient/friend/CRankFrame.h"
#include "FzClient/friend/FreindTabManagerFrame.h"
#include "FzClient/friend/FriendScreens.h"
#include "FzClient/friend/RankListCell.h"
#include "FzClient/friend/RankListFrame.h"
#include "FzClient/friend/RankTagListFrame.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CLevelStarBar.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/messFrame/UserMesButtonFrame.h"
#include "FzClient/protocol/IFriendScreens.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/GbkText.h"
#include "tests/support/MainScreenEnv.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/TempDir.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;
using devserver::Envelope;
using devserver::RecordedRequest;

namespace tillora::test {
namespace {

// Act numbers under which the server records requests. The tests write the others out: 3100 adds a
// random friend, 3101 a chosen one, 3102 fetches candidates, 3103 deletes, 3108 fetches the
// pending requests, 3105 accepts, 3109 declines and 3701 fetches the rankings.
constexpr int kFriendPage = 3110;
constexpr int kRanchPull = 1088;
// The run's friends in their order (keys 20, 9, 7, 5, 3, 2 ..., 1 ...).
const std::vector<uint32_t> kOrder = {10001, 20002, 20004, 20003, 20005, 20006, 20007, 20008,
                                      20009, 20010, 20011, 20012, 20013, 20014, 20015};

// Builds the ID value a page query is expected to carry. Each id is followed by a comma, the last
// one too, and a range running past the end is cut: idsOf(12, 6) gives "20013,20014,20015,".
std::string idsOf(size_t first, size_t count, const std::vector<uint32_t>& order = kOrder) {
    std::string ids;
    for (size_t i = first; i < first + count && i < order.size(); ++i) ids += std::to_string(order[i]) + ",";
    return ids;
}

// A text shows up in the tests as its id in brackets, followed by its arguments if the entry here
// has a conversion. So 53106 with "%s" reads "[53106:name]", 53041 with "%d" reads "[53041:1]",
// and an empty entry such as 53130 reads "[53130]".
TestLanguage::Texts friendTexts() {
    TestLanguage::Texts t = mainScreenTexts();
    t.insert(t.end(), {{53105, ""}, {53106, "%s"}, {53127, ""}, {53128, ""}, {53129, ""}, {53125, ""},
                       {53126, ""}, {53121, ""}, {53130, ""}, {53022, ""}, {53025, ""}, {53023, ""},
                       {51005, ""}, {53041, "%d"}, {53042, ""}, {53083, ""}, {53094, ""}});
    return t;
}

// Gives each added id its own colour value on top of the main screen's pictures. The shade grows
// by 5 per id and sits in bits 8 to 15: the first id gets 0x300005FF and the fortieth 0x3000C8FF.
// Up to 51 ids fit before the shade carries into the next byte.
std::map<int, uint32_t> friendPictures() {
    std::map<int, uint32_t> p = MainScreenEnv::pictures();
    int shade = 0;
    for (int id : {8071, 8077, 8087, 8062, 8054, 8056, 8188, 8202, 8138, 8142, 2100031, 8192, 8200, 8201, 8144,
                   2100036, 8088, 8085, 8185, 8065, 8066, 800, 803, 804, 805, 806, 807, 808, 809, 810, 811, 812,
                   813, 814, 815, 816, 817, 818, 819, 820})
        p[id] = 0x30000000u + (static_cast<uint32_t>(++shade * 5) << 8) + 0xFFu;
    return p;
}

// The run's ranch, without its poll times (no poller runs beside the taps).
std::string runScenario() {
    std::string xml = readFile(TILLORA_RANCH_SCENARIO);
    const size_t state = xml.find("<State ");
    // The length covers the element and its closing "/>": with state at 100 and "/>" at 140, 42
    // characters go. A scenario without a State element is returned unchanged.
    if (state != std::string::npos) xml.erase(state, xml.find("/>", state) + 2 - state);
    return xml;
}

// The friends screen as the request layer reaches it, counting the pages that
// refreshed it.
class CountingScreens : public FriendScreens {
public:
    // The counter goes up after the base class has handled the page, so a test that sees the new
    // count also finds the screen refreshed.
    void friendPageArrived() override {
        FriendScreens::friendPageArrived();
        ++pages;
    }
    std::atomic<int> pages{0};
};

// Fixture for the friends screen played against the local server. A test taps a view, waits with
// until, replied or pagesShown, then compares the server's recorded queries with the data pool and
// the views. Game objects are read inside locked, and the waits let go of the lock between checks
// so that frames can run.
class FriendScreenGl : public ScreenTestEnv {
protected:
    // The setup has to be complete here, because the constructor runs before SetUp, where the base
    // class starts the environment from it.
    FriendScreenGl() {
        setup.texts = friendTexts();
        setup.pictures = friendPictures();
        setup.scenario = runScenario();
    }

    // The order matters: the screens and the animation pool are in place before the own ranch is
    // requested, and the main frame is fetched only once that ranch has loaded and a frame is on
    // top. If the wait times out, the ASSERT ends SetUp, main stays null and the test body is not
    // run.
    void SetUp() override {
        ScreenTestEnv::SetUp();
        if (HasFatalFailure()) return;
        locked([&] {
            setFriendScreens(&screens);
            CAnimatePool* animations = CAnimatePool::getInstance();
            EXPECT_TRUE(animations->LoadConfigFile(std::string()));
            animations->addSceneManager(world().scene());
        });
        // The own ranch in full, as entering the game loads it.
        locked([] { MainFrameHelper::loadRanch(kPlayer, WHOSE_OWN_RANCH, 0xFFFF); });
        ASSERT_TRUE(until([&] { return dataPool()->m_myUserInfo.bLoaded && NavigateAction::topQvFrame(); }));
        main = locked([] { return NavigateAction::createMainFrame(); });
        frames(2);
    }
    void TearDown() override {
        // Unregistered before the base class shuts down: screens is a member of this fixture and
        // dies with it, so the request layer must not keep a pointer to it.
        setFriendScreens(nullptr);
        ScreenTestEnv::TearDown();
    }

    // Frames until pred holds under the game lock; false after half a minute.
    bool until(const std::function<bool()>& pred) {
        // The limit runs on the real steady clock, so moving the manual clock in a test neither
        // shortens nor stretches it. The condition is checked before the first frame, so one that
        // already holds returns at once. The short sleep leaves the other threads time to deliver
        // replies.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            if (locked(pred)) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Until the server has answered n requests of the act and the client is done
    // with them (see answered; a few frames for the layout).
    bool replied(int act, size_t n) {
        // n is the total for the act since the test began, not the number of new requests, so a
        // second fetch is awaited with 2. The overall request count is read only after the act's
        // request has been recorded, which makes answered cover that request as well. The three
        // closing frames run even after a failure.
        bool ok = until([&] { return server()->requestsFor(act).size() >= n; });
        ok = ok && answered(server()->requestCount());
        frames(3);
        return ok;
    }
    // Until n pages in all have refreshed the open friends screen.
    bool pagesShown(int n) {
        // The count starts with the first page fetched after opening, so it is one behind the
        // number of page queries. Deleting right after openFriends waits for pagesShown(1), though
        // that is the second 3110 query.
        const bool ok = until([&] { return screens.pages.load() >= n; });
        frames(3);
        return ok;
    }
    CFriendFrame* screen() { return locked([] { return CFriendFrame::existing(); }); }
    // The friends button of the main screen's info panel, until the screen is up.
    CFriendFrame* openFriends() {
        // The number of page queries is taken before the tap, so an earlier opening cannot satisfy
        // the wait. The null check on existing() is needed too: with no friends screen and no top
        // frame, the comparison of the two would be true. Returns null when the tap fails or the
        // wait times out.
        const size_t pages = queries(kFriendPage).size();
        if (!tapView(locked([&] { return static_cast<CView*>(main->getInfoFrame()->getButton(1)); }))) return nullptr;
        if (!until([&] { return queries(kFriendPage).size() > pages && CFriendFrame::existing() &&
                                NavigateAction::topQvFrame() == CFriendFrame::existing(); }))
            return nullptr;
        frames(3);
        return screen();
    }
    // screen() locks again inside the lock already held here, so these helpers depend on the game
    // lock being re-entrant for one thread. The same goes for cell() and tabs() when they are
    // called within locked.
    std::string pageText() { return locked([&] { return screen()->getInfoFrame()->getSpinner()->getSpinText(); }); }
    // The grid's cell at i of the page, or null.
    CFrameInfoItem* cell(int i) {
        // Counts every child of the grid, hidden ones included, so i is a position in the grid and
        // not among the visible friends. A position past the end and a child of another type both
        // give null.
        return locked([&] {
            CGridView* grid = screen()->getInfoFrame()->getGrid();
            int n = 0;
            for (CView* c = grid->firstChildView(); c; c = c->nextSiblingView(), ++n)
                if (n == i) return dynamic_cast<CFrameInfoItem*>(c);
            // The cast gives both return statements of the lambda the same type; a bare nullptr
            // would break the deduction of its return type.
            return static_cast<CFrameInfoItem*>(nullptr);
        });
    }
    std::vector<uint32_t> shownFriends() {
        return locked([&] {
            std::vector<uint32_t> ids;
            CGridView* grid = screen()->getInfoFrame()->getGrid();
            // Only visible cells count, in grid order, so the result can be compared directly with
            // a slice of kOrder. The last page of fifteen friends gives three ids.
            for (CView* c = grid->firstChildView(); c; c = c->nextSiblingView())
                if (auto* item = dynamic_cast<CFrameInfoItem*>(c); item && item->isVisible())
                    ids.push_back(item->getUserId());
            return ids;
        });
    }
    // The friend order cut down to its first n friends (the server keeps all).
    void keepFriends(int n) {
        // Removes from the end, so the first n friends keep their places, and reads the count anew
        // on each turn. Only the data changes: with the screen open, a test has to call
        // updataFriendFrame afterwards to see it.
        locked([&] {
            FriendData& friends = dataPool()->m_friendData;
            while (friends.getFriendNum() > n)
                friends.DeleteFriendInfoById(friends.getFriendInfoByIndex(friends.getFriendNum() - 1)->uUserID);
        });
    }
    bool tapSpinner(bool plus) {
        return tapView(locked([&] {
            SpinFrame* s = screen()->getInfoFrame()->getSpinner();
            return static_cast<CView*>(plus ? s->getPlusButton() : s->getMinusButton());
        }));
    }
    FreindTabManagerFrame* tabs() { return locked([&] { return screen()->getTabs(); }); }
    std::vector<std::string> toasts() { return world().toasts(); }
    std::string lastToast() {
        const auto all = toasts();
        return all.empty() ? std::string() : all.back();
    }
    // The request table's or the candidate table's item at a position.
    template <class T>
    T* tableItem(TableFrame* table, int position) {
        // A table's cell is a holder, and the item proper is its child with the id kItemViewId.
        // Null comes back for a missing table, an empty position or an item of another type, so
        // the callers check the result before tapping.
        return locked([&] {
            CView* holder = table ? table->getCell(position) : nullptr;
            return holder ? dynamic_cast<T*>(holder->getChildViewById(FriendTableFrame::kItemViewId)) : nullptr;
        });
    }

    CMainFrame* main = nullptr;
    CountingScreens screens;
};

// ---- the grid and its pages ------------------------------------------------------

TEST_F(FriendScreenGl, TheFriendsButtonAsksForSixFriendsAndShowsTheFirstOfThreePages) {
    CFriendFrame* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    const auto pages = queries(kFriendPage);
    ASSERT_EQ(pages.size(), 1u);
    // The client names the friends it wants from its own order:
    // "10001,20002,20004,20003,20005,20006,". The fifteen friends make three pages, 6 + 6 + 3,
    // hence "1/3" below.
    EXPECT_EQ(pages[0].value("ID"), idsOf(0, 6));
    EXPECT_EQ(pages[0].value("Num"), "6");
    EXPECT_EQ(pageText(), "1/3");
    EXPECT_EQ(shownFriends(), std::vector<uint32_t>(kOrder.begin(), kOrder.begin() + 6));
    locked([&] {
        EXPECT_TRUE(friends->getInfoFrame()->isVisible());
        EXPECT_FALSE(friends->getConfirmFrame()->isVisible());
        EXPECT_TRUE(friends->getTabs()->isGridShown());
    });
    // The game's own friend (10001) cannot be deleted; players can.
    locked([&] {
        EXPECT_FALSE(cell(0)->getDeleteButton()->isVisible());
        EXPECT_TRUE(cell(1)->getDeleteButton()->isVisible());
        EXPECT_EQ(cell(1)->getId(), CFriendInfoAdapter::kFirstCellId + 1);
        EXPECT_EQ(cell(1)->getNick()->getCaption(), gbk("邻居阿花"));
    });
    // The marks follow the friends' ranches: 20006 has an animal waiting, 20007
    // (next page) one ill, 20002 (the run's first neighbour) something to steal.
    locked([&] {
        EXPECT_TRUE(cell(5)->getMark(CFrameInfoItem::MARK_WAIT)->isVisible());
        EXPECT_FALSE(cell(5)->getMark(CFrameInfoItem::MARK_SICK)->isVisible());
        EXPECT_FALSE(cell(1)->getMark(CFrameInfoItem::MARK_MICROBLOG)->isVisible());
    });

    ASSERT_TRUE(tapSpinner(true));
    ASSERT_TRUE(replied(kFriendPage, 2));
    EXPECT_EQ(queries(kFriendPage)[1].value("ID"), idsOf(6, 6));
    EXPECT_EQ(pageText(), "2/3");
    EXPECT_EQ(shownFriends(), std::vector<uint32_t>(kOrder.begin() + 6, kOrder.begin() + 12));
    locked([&] { EXPECT_TRUE(cell(0)->getMark(CFrameInfoItem::MARK_SICK)->isVisible()); });
}

TEST_F(FriendScreenGl, MinusOnTheFirstPageGoesToTheLastAndPlusOnTheLastToTheFirst) {
    ASSERT_NE(openFriends(), nullptr);
    ASSERT_TRUE(tapSpinner(false));
    ASSERT_TRUE(replied(kFriendPage, 2));
    // Minus wraps from index 0 to index 2. That page starts at position 12, where only three
    // friends are left, so the query names three ids and three cells are visible.
    EXPECT_EQ(queries(kFriendPage)[1].value("ID"), idsOf(12, 6));
    EXPECT_EQ(pageText(), "3/3");
    EXPECT_EQ(shownFriends().size(), 3u);
    ASSERT_TRUE(tapSpinner(true));
    ASSERT_TRUE(replied(kFriendPage, 3));
    EXPECT_EQ(queries(kFriendPage)[2].value("ID"), idsOf(0, 6));
    EXPECT_EQ(pageText(), "1/3");
}

// A swipe over a friend pages as the spinner does (outside the newcomer guide).
TEST_F(FriendScreenGl, ASwipeOverTheGridPages) {
    ASSERT_NE(openFriends(), nullptr);
    // The swipe starts on a friend's cell, where a plain tap would be a visit. The checks
    // therefore cover both sides: a second page query goes out and no further ranch pull, the
    // single one being the own ranch loaded in SetUp.
    ASSERT_TRUE(locked([&] { return ui.swipeView(cell(2), 140); }));
    frames(2);
    ASSERT_TRUE(replied(kFriendPage, 2));
    EXPECT_EQ(queries(kFriendPage)[1].value("ID"), idsOf(6, 6)) << "a swipe to the right: the next page";
    EXPECT_TRUE(queries(kRanchPull).size() == 1u) << "no visit";
}

TEST_F(FriendScreenGl, WithSixFriendsOrFewerTheSpinnerAsksForNothing) {
    ASSERT_NE(openFriends(), nullptr);
    keepFriends(6);
    // Redraws from the shortened order without a fetch, so the query from the opening stays the
    // only one. With six friends there is a single page, and neither spinner button has another to
    // go to.
    locked([&] { screen()->updataFriendFrame(); });
    frames(2);
    EXPECT_EQ(pageText(), "1/1");
    ASSERT_TRUE(tapSpinner(true));
    ASSERT_TRUE(tapSpinner(false));
    // Nothing can be waited for when no request is expected, so a few frames are run to give a
    // wrong one the chance to go out before the count is compared.
    frames(5);
    EXPECT_EQ(queries(kFriendPage).size(), 1u);

    keepFriends(0);
    locked([&] { screen()->updataFriendFrame(); });
    frames(2);
    EXPECT_EQ(pageText(), "1/1");
}

// The column's native screens: the shell opens add-by-name for 6 and the
// invitations for 9.
TEST_F(FriendScreenGl, AddByNameAndInviteAskTheShellForTheirScreens) {
    ASSERT_NE(openFriends(), nullptr);
    const struct {
        const char* button;
        std::function<CView*()> view;
        int code;
    } cases[] = {
        {"add by name", [&] { return static_cast<CView*>(tabs()->getByNameButton()); }, 6},
        {"invite", [&] { return static_cast<CView*>(tabs()->getInviteButton()); }, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The code is static and outlives each case. Without the reset, a value left by an earlier
        // tap could pass for this one; it is cleared again after the loop so that later tests do
        // not find it.
        ExitCode::s_RetCode = 0;
        ASSERT_TRUE(tapView(locked(c.view)));
        EXPECT_EQ(ExitCode::s_RetCode, c.code);
    }
    ExitCode::s_RetCode = 0;
    EXPECT_EQ(queries(kFriendPage).size(), 1u) << "nothing sent";
}

// On the platforms without invitations the switch takes the invitation's place.
TEST_F(FriendScreenGl, WithoutInvitationsTheSwitchIsTheFourthButton) {
    // The platform type belongs to the shared data pool, so it is remembered here and put back
    // before the friends screen is opened for the second half of the test.
    const e_act_sysyem_type own = locked([&] { return dataPool()->getActType(); });
    for (int type : {10005, 10010, 10012}) {
        SCOPED_TRACE(type);
        locked([&] {
            dataPool()->setActType(static_cast<e_act_sysyem_type>(type));
            // A column of its own is built after each change of type, because the buttons it has
            // depend on the type. It is deleted within the same locked block, so no frame is drawn
            // while it hangs in the content view.
            auto* column = new FreindTabManagerFrame();
            uiManager()->getContentView()->addChild(column, 0, 0, true);
            EXPECT_EQ(column->getInviteButton(), nullptr);
            CUIRelativeLayoutParams* toggle = column->getToggleButton()->getLayoutParams();
            CUIRelativeLayoutParams* byName = column->getByNameButton()->getLayoutParams();
            // The buttons stand 40 apart. Without an invitation the switch comes directly below
            // add-by-name; on the own platform it is 40 below the invitation instead.
            EXPECT_EQ(toggle->m_topMargin, byName->m_topMargin + 40);
            delete column;
        });
    }
    locked([&] { dataPool()->setActType(own); });
    ASSERT_NE(openFriends(), nullptr) << "the own platform";
    locked([&] {
        ASSERT_NE(tabs()->getInviteButton(), nullptr);
        EXPECT_EQ(tabs()->getToggleButton()->getLayoutParams()->m_topMargin,
                  tabs()->getInviteButton()->getLayoutParams()->m_topMargin + 40);
    });
}

// A copy of a cell (the newcomer guide shows such copies) looks as the cell does.
TEST_F(FriendScreenGl, ACopiedCellKeepsItsPicturesAndWhatItShows) {
    ASSERT_NE(openFriends(), nullptr);
    locked([&] {
        // Cell 5 is 20006, whose waiting mark is visible. The comparison of the marks thus covers
        // a shown mark and not only hidden ones.
        CFrameInfoItem* original = cell(5);
        std::unique_ptr<CNode> made(original->Copy());
        auto* copy = dynamic_cast<CFrameInfoItem*>(made.get());
        // An ASSERT inside the lambda leaves only the lambda, not the test. That is enough here,
        // since nothing after the block uses the copy, which the unique_ptr deletes at its end.
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getTextureIdOrNone(), CFrameInfoItem::kBackgroundTexture);
        EXPECT_EQ(copy->getPhoto()->getTextureIdOrNone(), original->getPhoto()->getTextureIdOrNone());
        EXPECT_EQ(copy->getNick()->getCaption(), original->getNick()->getCaption());
        EXPECT_EQ(copy->getStarBar()->getPicture(), original->getStarBar()->getPicture());
        for (int m = 0; m < CFrameInfoItem::kMarks; ++m) {
            EXPECT_EQ(copy->getMark(m)->isVisible(), original->getMark(m)->isVisible()) << m;
            // The copy needs marks of its own, hanging under itself. If it kept the original's
            // pointers, changing a mark on the copy would change the cell in the grid.
            EXPECT_NE(copy->getMark(m), original->getMark(m));
            EXPECT_EQ(copy->getMark(m)->getParent(), copy);
        }
        EXPECT_EQ(copy->getDeleteButton()->isVisible(), original->getDeleteButton()->isVisible());
        EXPECT_EQ(copy->getDeleteButton()->getTextureIdOrNone(), CFrameInfoItem::kDeleteTexture);
        int children = 0;
        for (CView* c = copy->getStarBar()->firstChildView(); c; c = c->nextSiblingView()) ++children;
        EXPECT_EQ(children, 3) << "the stars' icons once";
    });
}

// ---- visits and deleting ----------------------------------------------------------

TEST_F(FriendScreenGl, TouchingAFriendVisitsTheirRanch) {
    ASSERT_NE(openFriends(), nullptr);
    // SetUp has already loaded the own ranch with this act, so the visit is measured against the
    // count before the tap. Cell 3 is kOrder[3], which is 20003.
    const size_t pulls = queries(kRanchPull).size();
    ASSERT_TRUE(tapView(cell(3)));
    // The ranch id alone is not enough: the wait also lasts until the waiting box has gone, so
    // that the main screen can be checked afterwards.
    ASSERT_TRUE(until([&] { return dataPool()->getCurRanchId() == 20003 && !world().waitingShown(); }));
    const auto sent = queries(kRanchPull);
    ASSERT_EQ(sent.size(), pulls + 1);
    const RecordedRequest& visit = sent.back();
    EXPECT_EQ(visit.value("FarmID"), "20003");
    for (const char* key : {"SttLScene", "SttVScene", "SttAnml"}) EXPECT_TRUE(visit.has(key)) << key;
    for (const char* key : {"SttPack", "SttTask", "SttFri"}) EXPECT_FALSE(visit.has(key)) << key;
    // The main screen shows the visited ranch; the friends screen went.
    frames(3);
    locked([&] {
        EXPECT_EQ(NavigateAction::topQvFrame(), main);
        EXPECT_EQ(dataPool()->getCurRanch(), WHOSE_FRIEND_RANCH);
        EXPECT_EQ(dataPool()->m_fridUserInfo.uUserID, 20003u);
        // The friends screen is hidden by the visit, not destroyed; existing() still returns it,
        // and this line depends on that.
        EXPECT_FALSE(screen()->isVisible());
    });
}

// While the newcomer guide runs, a swipe over a friend is a touch: it visits.
TEST_F(FriendScreenGl, DuringTheGuideASwipeOverAFriendVisits) {
    ASSERT_NE(openFriends(), nullptr);
    locked([&] { dataPool()->m_guideData.setRunning(true); });
    // The same swipe of 140 over the same cell as in the paging test. Only the running guide
    // differs, and it turns the swipe into a visit to cell 2, which is 20004.
    ASSERT_TRUE(locked([&] { return ui.swipeView(cell(2), 140); }));
    ASSERT_TRUE(until([&] { return dataPool()->getCurRanchId() == 20004; }));
    EXPECT_EQ(queries(kRanchPull).back().value("FarmID"), "20004");
    EXPECT_EQ(queries(kFriendPage).size(), 1u) << "no paging";
    locked([&] { dataPool()->m_guideData.setRunning(false); });
}

TEST_F(FriendScreenGl, DeletingAFriendAsksFirstAndTheFriendIsGoneFromLaterPages) {
    ASSERT_NE(openFriends(), nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(cell(1)->getDeleteButton()); })));
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxTitle(), "[53105]");
    EXPECT_EQ(world().boxText(), "[53106:" + gbk("邻居阿花") + "]");
    // The stamp of the friend state is read before the box is confirmed. The deletion has to raise
    // it by exactly one, and that can be seen only against the earlier value.
    const int stamp = locked([&] { return dataPool()->getDataState(WHOSE_OWN_RANCH).getStt(STT_FRI); });
    locked([&] { world().clickBoxButton(); });
    ASSERT_TRUE(replied(3103, 1));
    // Two replies follow each other: the deletion's, then that of the page it makes the client
    // fetch again. The first wait covers only the deletion, and the grid is compared after the
    // second.
    ASSERT_TRUE(pagesShown(1));
    EXPECT_EQ(queries(3103)[0].value("FarmID"), "20002");
    // The expected order is the old one without 20002. Everyone behind moves up a place, so the
    // page reads "10001,20004,20003,20005,20006,20007,", with 20007 coming over from the second
    // page.
    std::vector<uint32_t> left = kOrder;
    left.erase(left.begin() + 1);
    EXPECT_EQ(queries(kFriendPage)[1].value("ID"), idsOf(0, 6, left)) << "the same page again";
    EXPECT_EQ(shownFriends(), std::vector<uint32_t>(left.begin(), left.begin() + 6))
        << locked([&] { return dataPool()->m_friendList.getItemSize(); }) << " " << dump(CFriendInfoFrame::kGridViewId);
    locked([&] {
        EXPECT_FALSE(world().boxShown());
        EXPECT_EQ(dataPool()->m_friendData.getFriendInfoById(20002), nullptr);
        EXPECT_EQ(dataPool()->getDataState(WHOSE_OWN_RANCH).getStt(STT_FRI), stamp + 1);
    });
    // Paged over again, the friend does not come back: the server dropped them too.
    for (int page = 2; page <= 3; ++page) {
        ASSERT_TRUE(tapSpinner(true));
        ASSERT_TRUE(pagesShown(page));
    }
    const auto pages = queries(kFriendPage);
    // Starts at 1 because query 0 was sent before the deletion and rightly names 20002. Fourteen
    // friends still fill three pages, 6 + 6 + 2, so the text after two taps is "3/3".
    for (size_t i = 1; i < pages.size(); ++i) EXPECT_EQ(pages[i].value("ID").find("20002,"), std::string::npos) << i;
    EXPECT_EQ(pageText(), "3/3");
    const std::string lastPage = locked([&] { return std::to_string(dataPool()->m_friendList.nTotalNum); });
    EXPECT_EQ(lastPage, "14") << "the server's count of friends";
}

TEST_F(FriendScreenGl, DeletingTheOnlyFriendOfThe2ndPageGoesBackToTheFirst) {
    // Cut before the screen opens, so seven friends make two pages and 20007 stands alone on the
    // second. After its deletion page index 1 would be empty; the client goes back to index 0 and
    // asks for the first six.
    keepFriends(7);
    ASSERT_NE(openFriends(), nullptr);
    ASSERT_TRUE(tapSpinner(true));
    ASSERT_TRUE(replied(kFriendPage, 2));
    ASSERT_EQ(shownFriends(), std::vector<uint32_t>{20007});
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(cell(0)->getDeleteButton()); })));
    locked([&] { world().clickBoxButton(); });
    // Counts the spinner's page and the one fetched after the deletion. With the opening they make
    // three queries, so the one after the deletion has index 2.
    ASSERT_TRUE(pagesShown(2));
    EXPECT_EQ(queries(kFriendPage)[2].value("ID"), idsOf(0, 6));
    EXPECT_EQ(pageText(), "1/1");
}

// The delete box's text takes the nickname as it stands, even one that looks
// like a format.
TEST_F(FriendScreenGl, TheDeleteBoxShowsANicknameWithConversionsAsItIs) {
    ASSERT_NE(openFriends(), nullptr);
    locked([&] {
        // Were the nickname itself used as a format, its conversions would ask for arguments that
        // were never passed. It has to reach the box only as the argument of 53106's "%s".
        dataPool()->m_friendList.valueItemById(20002)->strNick = "%s%n%d";
        screen()->updataFriendFrame();
    });
    frames(2);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(cell(1)->getDeleteButton()); })));
    EXPECT_EQ(world().boxText(), "[53106:%s%n%d]");
}

// ---- adding a random friend and the request list, on the manual clock -----------

TEST_F(FriendScreenGl, WithTenFriendsASecondRandomFriendWithin30SecondsIsRefused) {
    // Replies that add nobody, so the count stays as set.
    for (int i = 0; i < 3; ++i) server()->script(3100, Envelope(3100).result("<ToLimit>0</ToLimit>").reply());
    // Ten is the smallest number of friends that is paced. The replies scripted above add nobody,
    // because a new friend would change the count the rule looks at.
    keepFriends(10);
    ASSERT_NE(openFriends(), nullptr);
    CView* random = locked([&] { return static_cast<CView*>(tabs()->getRandomButton()); });
    ASSERT_TRUE(tapView(random));
    ASSERT_TRUE(replied(3100, 1));
    clock().advance(29000);
    ASSERT_TRUE(tapView(random));
    frames(5);
    EXPECT_EQ(lastToast(), "[53130]");
    EXPECT_EQ(queries(3100).size(), 1u) << "nothing sent";
    // 29000 + 1000 ms reach the limit of 30000, and exactly 30 s is enough. The refused tap in
    // between does not restart the interval; if it did, only 1000 ms would have passed here.
    clock().advance(1000);
    ASSERT_TRUE(tapView(random));
    ASSERT_TRUE(replied(3100, 2)) << "30 s after the last one";
}

TEST_F(FriendScreenGl, WithNineFriendsRandomFriendsAreNotPaced) {
    for (int i = 0; i < 2; ++i) server()->script(3100, Envelope(3100).result("<ToLimit>0</ToLimit>").reply());
    // Nine friends lie just below the limit. The second tap follows without moving the clock, and
    // it still has to reach the server.
    keepFriends(9);
    ASSERT_NE(openFriends(), nullptr);
    CView* random = locked([&] { return static_cast<CView*>(tabs()->getRandomButton()); });
    ASSERT_TRUE(tapView(random));
    ASSERT_TRUE(replied(3100, 1));
    ASSERT_TRUE(tapView(random));
    ASSERT_TRUE(replied(3100, 2));
    for (const std::string& t : toasts()) EXPECT_NE(t, "[53130]");
}

// The server makes a random player a friend: they head the friend order and the
// page is asked for again.
TEST_F(FriendScreenGl, ARandomFriendFromTheServerJoinsTheGrid) {
    ASSERT_NE(openFriends(), nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(tabs()->getRandomButton()); })));
    ASSERT_TRUE(replied(3100, 1));
    ASSERT_TRUE(pagesShown(1));
    EXPECT_EQ(lastToast(), "[51005]");
    // rfind with position 0 can match only at the start, so this checks that the new friend's id
    // comes first in the query and not merely somewhere in it.
    EXPECT_EQ(queries(kFriendPage)[1].value("ID").rfind("20022,", 0), 0u) << queries(kFriendPage)[1].value("ID");
    EXPECT_EQ(shownFriends().front(), 20022u);
}

TEST_F(FriendScreenGl, AnEmptyRequestListIsAskedForAtMostOnceIn30Seconds) {
    for (int i = 0; i < 2; ++i) server()->script(3108, Envelope(3108).result("<TotalNum>0</TotalNum>").reply());
    ASSERT_NE(openFriends(), nullptr);
    CView* toggle = locked([&] { return static_cast<CView*>(tabs()->getToggleButton()); });
    ASSERT_TRUE(tapView(toggle));
    ASSERT_TRUE(replied(3108, 1));
    EXPECT_EQ(lastToast(), "[53121]");
    // The same text is shown by the empty reply and by the refusal without a request. Only the
    // number of toasts tells that the second tap brought one of its own.
    const size_t shown = toasts().size();
    clock().advance(20000);
    ASSERT_TRUE(tapView(toggle));
    frames(5);
    EXPECT_EQ(toasts().size(), shown + 1);
    EXPECT_EQ(lastToast(), "[53121]");
    EXPECT_EQ(queries(3108).size(), 1u) << "no request within 30 s";
    locked([&] { EXPECT_TRUE(screen()->getTabs()->isGridShown()); });
    // 20000 + 11000 ms is past the limit. This rule needs more than 30000 ms since the empty
    // reply, whereas the random friend may go at exactly 30000, so a step of 10000 would sit right
    // on the edge.
    clock().advance(11000);
    ASSERT_TRUE(tapView(toggle));
    ASSERT_TRUE(replied(3108, 2)) << "after 30 s the server is asked again";
}

// The rule counts on the monotonic clock: a wall clock set back a day does not
// hold the next fetch up.
TEST_F(FriendScreenGl, AClockSetBackStillAsksAgainAfter30Seconds) {
    for (int i = 0; i < 2; ++i) server()->script(3108, Envelope(3108).result("<TotalNum>0</TotalNum>").reply());
    ASSERT_NE(openFriends(), nullptr);
    CView* toggle = locked([&] { return static_cast<CView*>(tabs()->getToggleButton()); });
    ASSERT_TRUE(tapView(toggle));
    ASSERT_TRUE(replied(3108, 1));
    // Only the wall clock goes back, by 86400000 ms; the time that counts is then moved on by 31
    // s. A rule using the wall clock would see a time before the last empty reply.
    clock().setWall(clock().wallMs() - 24ull * 3600 * 1000);
    clock().advance(31000);
    ASSERT_TRUE(tapView(toggle));
    ASSERT_TRUE(replied(3108, 2));
}

// A reply without TotalNum holds no requests: the grid stays, with 53121.
TEST_F(FriendScreenGl, ARequestListWithoutACountIsEmpty) {
    server()->script(3108, Envelope(3108).result("").reply());
    ASSERT_NE(openFriends(), nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(tabs()->getToggleButton()); })));
    ASSERT_TRUE(replied(3108, 1));
    EXPECT_EQ(lastToast(), "[53121]");
    locked([&] {
        EXPECT_TRUE(screen()->getInfoFrame()->isVisible());
        EXPECT_FALSE(screen()->getConfirmFrame()->isVisible());
        EXPECT_EQ(screen()->getConfirmFrame()->numberOfPage(), 0);
    });
}

// ---- the request table --------------------------------------------------------------

TEST_F(FriendScreenGl, AcceptingTheLastRequestGoesBackToTheGrid) {
    ASSERT_NE(openFriends(), nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(tabs()->getToggleButton()); })));
    ASSERT_TRUE(replied(3108, 1));
    CFriendConfirmFrame* table = locked([&] { return screen()->getConfirmFrame(); });
    locked([&] {
        EXPECT_TRUE(table->isVisible());
        EXPECT_FALSE(screen()->getInfoFrame()->isVisible());
        EXPECT_FALSE(screen()->getTabs()->isGridShown());
    });
    CFriendConfirmItem* first = tableItem<CFriendConfirmItem>(table, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(locked([&] { return first->getUserId(); }), 20016u);
    ASSERT_NE(tableItem<CFriendConfirmItem>(table, 1), nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(first->getAcceptButton()); })));
    EXPECT_EQ(world().boxTitle(), "[53127]");
    EXPECT_EQ(world().boxText(), "[53128]");
    locked([&] { world().clickBoxButton(); });
    ASSERT_TRUE(replied(3105, 1));
    EXPECT_EQ(queries(3105)[0].value("FarmID"), "20016");
    // The answer lowers the pending count from 2 to 1 and puts 20016 among the friends. The table
    // stays open while a request is left and gives way to the grid only when the count reaches 0.
    locked([&] {
        EXPECT_TRUE(table->isVisible()) << "one request is left";
        EXPECT_EQ(dataPool()->m_confirmFriendList.nTotalNum, 1);
        ASSERT_NE(dataPool()->m_friendData.getFriendInfoById(20016), nullptr);
    });
    // The item at position 0 is looked up anew after the answer, since that position now stands
    // for 20017. The pointer from before belongs to the table as it was with two requests.
    CFriendConfirmItem* last = tableItem<CFriendConfirmItem>(table, 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(locked([&] { return last->getUserId(); }), 20017u);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(last->getAcceptButton()); })));
    locked([&] { world().clickBoxButton(); });
    ASSERT_TRUE(replied(3105, 2));
    locked([&] {
        EXPECT_FALSE(table->isVisible());
        EXPECT_TRUE(screen()->getInfoFrame()->isVisible());
        EXPECT_TRUE(screen()->getTabs()->isGridShown());
        EXPECT_EQ(dataPool()->m_confirmFriendList.nTotalNum, 0);
    });
    // A late reply for a request that is gone already lowers nothing.
    server()->script(3105, Envelope(3105).result("<ToLimit>0</ToLimit>").reply());
    // No item is left to tap, so the request is built by hand with the delegate that handles an
    // accepted friend. It finds no pending entry for 20017, and a count lowered regardless would
    // become -1.
    locked([&] {
        auto* request = new RanchActRequest(WHOSE_OWN_RANCH, kPlayer);
        request->setDelegate(new CAddConfirmFriendDelegate(20017));
        request->addConfirmFriend(20017);
    });
    ASSERT_TRUE(replied(3105, 3));
    EXPECT_EQ(locked([&] { return dataPool()->m_confirmFriendList.nTotalNum; }), 0) << "never -1";
}

TEST_F(FriendScreenGl, DecliningARequestAsksFirstAndSendsItsRefusal) {
    ASSERT_NE(openFriends(), nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(tabs()->getToggleButton()); })));
    ASSERT_TRUE(replied(3108, 1));
    CFriendConfirmFrame* table = locked([&] { return screen()->getConfirmFrame(); });
    // The second request is declined, which shows that the refusal carries the id of the tapped
    // entry, 20017, and not that of the first one.
    CFriendConfirmItem* second = tableItem<CFriendConfirmItem>(table, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(second->getDeclineButton()); })));
    EXPECT_EQ(world().boxText(), "[53129]");
    locked([&] { world().clickBoxButton(); });
    ASSERT_TRUE(replied(3109, 1));
    EXPECT_EQ(queries(3109)[0].value("FarmID"), "20017");
    locked([&] {
        EXPECT_EQ(dataPool()->m_confirmFriendList.nTotalNum, 1);
        EXPECT_EQ(dataPool()->m_friendData.getFriendInfoById(20017), nullptr) << "not a friend";
    });
    // Back to the grid with the switch: page 0 again.
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(tabs()->getToggleButton()); })));
    // The first page query came from opening the screen. Switching back to the grid fetches the
    // page again instead of showing the one still held, and it does so from the first friend.
    ASSERT_TRUE(replied(kFriendPage, 2));
    EXPECT_EQ(queries(kFriendPage)[1].value("ID"), idsOf(0, 6));
    locked([&] { EXPECT_TRUE(screen()->getTabs()->isGridShown()); });
}

// ---- the find-friend dialog ---------------------------------------------------------

TEST_F(FriendScreenGl, FindFriendShowsCandidatesAndAddingAFriendAgainSays53025) {
    ASSERT_NE(openFriends(), nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(tabs()->getFindButton()); })));
    ASSERT_TRUE(replied(3102, 1));
    CFindFriendDialog* dialog = locked([] { return CFindFriendDialog::existing(); });
    ASSERT_NE(dialog, nullptr);
    locked([&] { EXPECT_TRUE(dialog->isAbsoluteVisible()); });
    CFindAddFriendFrame* table = locked([&] { return dialog->getTable(); });
    CFindFriendItem* friendAlready = tableItem<CFindFriendItem>(table, 1);
    ASSERT_NE(friendAlready, nullptr);
    EXPECT_EQ(locked([&] { return friendAlready->getUserId(); }), 20002u);
    EXPECT_EQ(locked([&] { return table->getPageCount(); }), 2) << "seven candidates, six a page";
    // The order is copied before the tap. Comparing whole sequences afterwards catches a friend
    // added twice as well as one merely moved to another place, which a count would miss.
    const auto order = locked([&] {
        std::vector<uint32_t> ids;
        for (int i = 0; i < dataPool()->m_friendData.getFriendNum(); ++i)
            ids.push_back(dataPool()->m_friendData.getFriendInfoByIndex(i)->uUserID);
        return ids;
    });
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(friendAlready->getAddButton()); })));
    EXPECT_EQ(world().boxTitle(), "[53127]");
    locked([&] { world().clickBoxButton(); });
    ASSERT_TRUE(replied(3101, 1));
    EXPECT_EQ(queries(3101)[0].value("FarmID"), "20002");
    EXPECT_EQ(lastToast(), "[53025]");
    locked([&] {
        std::vector<uint32_t> now;
        for (int i = 0; i < dataPool()->m_friendData.getFriendNum(); ++i)
            now.push_back(dataPool()->m_friendData.getFriendInfoByIndex(i)->uUserID);
        EXPECT_EQ(now, order) << "no change to the friend order";
    });

    // A stranger: the request goes out (53022).
    CFindFriendItem* stranger = tableItem<CFindFriendItem>(table, 0);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(stranger->getAddButton()); })));
    locked([&] { world().clickBoxButton(); });
    ASSERT_TRUE(replied(3101, 2));
    EXPECT_EQ(queries(3101)[1].value("FarmID"), "20018");
    EXPECT_EQ(lastToast(), "[53022]");

    // Closing on the first page fetches that page again.
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(dialog->getCloseButton()); })));
    // The opening sent the first page query and the close button sends this second one, because
    // the grid is on page index 0. On a later page closing sends nothing.
    ASSERT_TRUE(replied(kFriendPage, 2));
    locked([&] { EXPECT_FALSE(dialog->isVisible()); });
}

TEST_F(FriendScreenGl, TouchingACandidateClosesTheDialogAndVisits) {
    ASSERT_NE(openFriends(), nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(tabs()->getFindButton()); })));
    ASSERT_TRUE(replied(3102, 1));
    CFindFriendDialog* dialog = locked([] { return CFindFriendDialog::existing(); });
    CFindFriendItem* stranger = tableItem<CFindFriendItem>(locked([&] { return dialog->getTable(); }), 3);
    ASSERT_NE(stranger, nullptr);
    ASSERT_TRUE(tapView(stranger));
    // Checked right after the tap, before waiting for the visit: the table keeps a pointer to the
    // touched cell, and it has to be this very item.
    EXPECT_EQ(locked([&] { return dialog->getTable()->getTouchedItem(); }), stranger) << "the cell is remembered";
    ASSERT_TRUE(until([&] { return dataPool()->getCurRanchId() == 20019; }));
    EXPECT_EQ(queries(kRanchPull).back().value("FarmID"), "20019");
    locked([&] { EXPECT_FALSE(dialog->isVisible()); });
}

// The player among the candidates: touching that entry does nothing. Closing
// the dialog while the grid shows another page than the first only hides it.
TEST_F(FriendScreenGl, TheOwnCandidateIsNotVisitedAndClosingOnALaterPageOnlyHides) {
    // The scripted reply puts the player first and a stranger second, so position 0 is sure to be
    // the own entry.
    server()->script(3102, Envelope(3102)
                               .result("<TotalNum>2</TotalNum><Item><UID>20001</UID><Nick>me</Nick><PhotoID>801</PhotoID>"
                                       "</Item><Item><UID>20018</UID><Nick>x</Nick><PhotoID>818</PhotoID></Item>")
                               .reply());
    ASSERT_NE(openFriends(), nullptr);
    // Moves the grid to page index 1 before the dialog opens. On index 0 the close button would
    // fetch the page again, and the last check could not hold.
    ASSERT_TRUE(tapSpinner(true));
    ASSERT_TRUE(pagesShown(1));
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(tabs()->getFindButton()); })));
    ASSERT_TRUE(replied(3102, 1));
    CFindFriendDialog* dialog = locked([] { return CFindFriendDialog::existing(); });
    CFindFriendItem* own = tableItem<CFindFriendItem>(locked([&] { return dialog->getTable(); }), 0);
    ASSERT_NE(own, nullptr);
    const size_t pulls = queries(kRanchPull).size();
    ASSERT_TRUE(tapView(own));
    frames(5);
    EXPECT_EQ(queries(kRanchPull).size(), pulls);
    locked([&] { EXPECT_TRUE(dialog->isVisible()); });
    const size_t pages = queries(kFriendPage).size();
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(dialog->getCloseButton()); })));
    frames(5);
    locked([&] { EXPECT_FALSE(dialog->isVisible()); });
    EXPECT_EQ(queries(kFriendPage).size(), pages) << "page index 1: nothing fetched";
}

// The refresh button: a tap within parameter 21 of the previous one plays the
// short transition (5824) and the candidates come when it has ended.
TEST_F(FriendScreenGl, ARefreshTooSoonWaitsForTheTransition) {
    locked([&] { dataPool()->setParam(CDataPool::PARAM_CLICK_TIME, 1000); });
    ASSERT_NE(openFriends(), nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(tabs()->getFindButton()); })));
    ASSERT_TRUE(replied(3102, 1));
    CView* refresh = locked([&] {
        return static_cast<CView*>(CFindFriendDialog::existing()->getTable()->getRefreshButton());
    });
    ASSERT_NE(refresh, nullptr);
    // Moves far past the 1000 set above, so the first tap on refresh is not too soon. The second
    // tap follows without moving the clock and so falls within the limit.
    clock().advance(5000);
    ASSERT_TRUE(tapView(refresh));
    ASSERT_TRUE(replied(3102, 2)) << "the first tap fetches at once";
    ASSERT_TRUE(tapView(refresh));
    // The queue is read directly after the tap, while the transition is still waiting or playing.
    // The candidates are fetched only once it ends, so the query count is still 2 here and replied
    // then runs the frames that bring the third.
    EXPECT_TRUE(locked([] {
        const SAnmateInfo* head = CAnimatePool::getInstance()->getQueueHead();
        return head && head->animId == 5824;
    }));
    EXPECT_EQ(queries(3102).size(), 2u) << "the second waits";
    ASSERT_TRUE(replied(3102, 3)) << "and follows the transition";
    EXPECT_EQ(locked([] { return CAnimatePool::getInstance()->getQueueSize(); }), 0u);
}

// ---- the ranking window -------------------------------------------------------------

class RankingGl : public FriendScreenGl {
protected:
    // Returns once the window has been laid out, which may be before the lists have arrived. A
    // test that needs entries waits with replied(3701, n) first; a scripted reply has to be in
    // place before this call.
    CRankFrame* showRanking() {
        locked([] { EXPECT_TRUE(CRankFrame::showRanking()); });
        frames(3);
        return locked([] { return CRankFrame::existing(); });
    }
    // One list of sort 1 with falling numbers: entry i has the id 30000 + i and the number 100 -
    // i, so entry 1 shows 99. The own rank is given separately and is not tied to an entry, which
    // lets a test use 10000 with three entries.
    static devserver::Reply rankReply(int myRank, int entries) {
        std::string items;
        for (int i = 1; i <= entries; ++i)
            items += "<Item><ID>" + std::to_string(i) + "</ID><UID>" + std::to_string(30000 + i) +
                     "</UID><PID>803</PID><Nick>n</Nick><Num>" + std::to_string(100 - i) + "</Num></Item>";
        return Envelope(3701)
            .result("<Rank><RankNum>1</RankNum><RankItem><Sort>1</Sort><Nick>L</Nick><Dscp>u</Dscp><MyRank>" +
                    std::to_string(myRank) + "</MyRank><MyNum>7</MyNum><Num>" + std::to_string(entries) + "</Num>" +
                    items + "</RankItem></Rank>")
            .reply();
    }
    // The position is that of a row in the table, from 0. As in the friend tables, the cell is a
    // holder and the entry itself is its child; a row without one gives null.
    RankListCell* entry(CRankFrame* window, int position) {
        return locked([&] {
            CView* holder = window->getEntries()->getCell(position);
            return holder ? dynamic_cast<RankListCell*>(holder->getChildViewById(RankListCell::kViewId)) : nullptr;
        });
    }
};

// The info centre's ranking button opens the window over the centre.
TEST_F(RankingGl, TheInfoCentresRankingButtonOpensTheWindow) {
    CMessFrame* centre = open<CMessFrame>(NavigateAction::VIEW_ID_MESS);
    ASSERT_NE(centre, nullptr);
    frames(3);
    CView* button = locked([&] { return centre->findViewById(UserMesButtonFrame::buttonId(UserMesButtonFrame::TYPE_RANK)); });
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(tapView(button));
    ASSERT_TRUE(replied(3701, 1));
    locked([&] {
        CRankFrame* window = CRankFrame::existing();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isAbsoluteVisible());
        EXPECT_EQ(window->getCurrentList(), 1);
    });
    // Over the centre: its close button takes the tap.
    CView* close = locked([&] { return static_cast<CView*>(CRankFrame::existing()->getCloseButton()); });
    // The window lies over the centre, and closing it must reach only the window: it is hidden,
    // while the centre remains the top frame.
    ASSERT_TRUE(tapView(close));
    locked([&] {
        EXPECT_FALSE(CRankFrame::existing()->isVisible());
        EXPECT_EQ(NavigateAction::topQvFrame(), centre) << "the centre stays";
    });
}

TEST_F(RankingGl, TheListsAreAskedForOnTheFirstOpeningOnly) {
    CRankFrame* window = showRanking();
    ASSERT_TRUE(replied(3701, 1));
    ASSERT_NE(window, nullptr);
    locked([&] {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->getCurrentList(), 1);
        EXPECT_EQ(window->getTitle()->getText(), "[53083]([53094])");
    });
    locked([&] { window->processClose(); });
    // The same pointer comes back, so closing hides the window and the next opening reuses it. The
    // lists held in the data pool are shown again without a request.
    EXPECT_EQ(showRanking(), window);
    frames(5);
    EXPECT_EQ(queries(3701).size(), 1u) << "the data pool's lists serve the second opening";
    locked([&] {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->getCurrentList(), 1);
    });
}

TEST_F(RankingGl, TheOwnRankIsShownFrom1To9999) {
    const struct {
        int rank;
        const char* text;
    } cases[] = {{0, "[53042]"}, {10000, "[53042]"}, {1, "[53041:1]"}, {9999, "[53041:9999]"}};
    // replied counts requests since the test began, so the number rises by one with each case
    // instead of starting at 1 again.
    size_t asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        locked([&] {
            // Lists held in the pool would serve the next opening without a request, and the
            // scripted rank would never arrive. Clearing them and closing the window makes each
            // case a first opening.
            dataPool()->m_rankData.clearRankItem();
            if (CRankFrame* w = CRankFrame::existing()) w->processClose();
        });
        server()->script(3701, rankReply(c.rank, 3));
        CRankFrame* window = showRanking();
        ASSERT_TRUE(replied(3701, ++asked));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(locked([&] { return window->getOwnRank()->getText(); }), c.text);
        EXPECT_EQ(locked([&] { return window->getOwnValue()->getText(); }), "7");
    }
}

TEST_F(RankingGl, TwelveEntriesMakeThreePagesOfFive) {
    server()->script(3701, rankReply(3, 12));
    CRankFrame* window = showRanking();
    ASSERT_TRUE(replied(3701, 1));
    locked([&] {
        // Twelve entries at five a page make 5 + 5 + 2. The first entry's value is the list's "u",
        // a space and 100 - 1, hence "u 99" below.
        EXPECT_EQ(window->getEntries()->getPageCount(), 3);
        EXPECT_EQ(window->getEntries()->getSpinFrame()->getSpinText(), "1/3");
    });
    RankListCell* first = entry(window, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(locked([&] { return first->getRankText()->getCaption(); }), "1");
    EXPECT_EQ(locked([&] { return first->getValue()->getText(); }), "u 99");
}

// Selecting another list name shows that list from its first page.
TEST_F(RankingGl, AnotherListNameShowsItsEntriesFromTheFirstPage) {
    CRankFrame* window = showRanking();
    ASSERT_TRUE(replied(3701, 1));
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(window->getEntries()->getSpinFrame()->getPlusButton()); })));
    frames(2);
    // The pages of this table count from 1, unlike the page index of the friend grid. The test
    // leaves page 1 first, since a list opened from there could not show that the page is set
    // back.
    EXPECT_EQ(locked([&] { return window->getEntries()->getCurPage(); }), 2);
    CView* second = locked([&] { return window->getTagList()->getCell(1); });
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(tapView(second));
    frames(2);
    locked([&] {
        EXPECT_EQ(window->getCurrentList(), 2);
        EXPECT_EQ(window->getEntries()->getRankType(), 2);
        EXPECT_EQ(window->getEntries()->getCurPage(), 1);
        EXPECT_EQ(window->getTagList()->getRankType(), 2);
    });
    EXPECT_EQ(queries(3701).size(), 1u);
}

// In the run's ranking the player is one of the entries: no visit button there;
// another entry's visit hides the window and loads that ranch.
TEST_F(RankingGl, TheOwnEntryHasNoVisitButtonAndAVisitHidesTheWindow) {
    CRankFrame* window = showRanking();
    ASSERT_TRUE(replied(3701, 1));
    RankListCell* own = nullptr;
    RankListCell* other = nullptr;
    // Looks through up to six pages for the player's entry and stops at the first hit. The other
    // entry may have been picked on an earlier page, so at the end only the presence of FarmID is
    // checked and not which ranch it names.
    for (int page = 1; page <= 6 && !own; ++page) {
        for (int i = 0; i < CRankFrame::kEntryRows; ++i) {
            RankListCell* cell = entry(window, i);
            // Rows whose holder is hidden are passed over. The own entry is recognised by its
            // missing visit button, so an unused row on a short page must not get that far.
            if (!cell || !locked([&] { return cell->getParentView()->isVisible(); })) continue;
            const bool mine = locked([&] { return !cell->getVisitButton()->isVisible(); });
            if (mine) own = cell;
            else if (!other) other = cell;
        }
        if (!own) {
            ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(window->getEntries()->getSpinFrame()->getPlusButton()); })));
            frames(2);
        }
    }
    ASSERT_NE(own, nullptr) << "the player's own entry";
    ASSERT_NE(other, nullptr);
    const size_t pulls = queries(kRanchPull).size();
    // Tapping the own entry must send nothing, so the pull count is compared after a few frames.
    // The same count then serves as the base for the real visit below.
    ASSERT_TRUE(tapView(own));
    frames(3);
    EXPECT_EQ(queries(kRanchPull).size(), pulls) << "tapping where the button would be does nothing";
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(other->getVisitButton()); })));
    ASSERT_TRUE(until([&] { return queries(kRanchPull).size() > pulls; }));
    EXPECT_TRUE(queries(kRanchPull).back().has("FarmID"));
    locked([&] { EXPECT_FALSE(window->isVisible()); });
}

} // namespace
} // namespace tillora::test
