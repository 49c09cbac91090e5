// The info centre on headless Mesa against the local game server: the routes of
// the main screen, the info form, the message tabs, the write button and the day
// gift, and the menu, through real taps, asserting on the queries the server
// recorded.
#include <chrono>
#include <fstream>
#include <thread>
#include <string>

#include <gtest/gtest.h>

#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/CRanchInfoService.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzCore/ui/CUIManager.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CMsgBarFrame.h"
#include "FzClient/mainFrame/MainScreenActions.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/messFrame/CMessItemFrame.h"
#include "FzClient/messFrame/CNewsListFrame.h"
#include "FzClient/messFrame/FormInfoFrame.h"
#include "FzClient/messFrame/InfoInputScreens.h"
#include "FzClient/messFrame/InfoSetAction.h"
#include "FzClient/messFrame/TaskButtonDelegate.h"
#include "FzClient/messFrame/UserMesButtonFrame.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/MainScreenEnv.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/GbkText.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestLanguage.h"
#include "FzCore/ui/CMessageBox.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// The ranch visited in the friend tests. visitFriend loads it, and visitRanch must put this number
// in the FarmID of its query.
constexpr uint32_t kFriend = 20004;
using A = MainScreenActions;
using M = UserMesButtonFrame;

// The constructor fills `setup` with texts, pictures and the server's scenario, and SetUp then
// starts the environment and loads the player's own ranch, so a test begins with that data in the
// pool. A test body works in a fixed rhythm: note the number of recorded queries, act through
// locked() or a tap, wait with answered() or settle(), then compare queries, toasts and views. The
// count has to be taken before the act, or a quick query would already be in it.
class InfoCentre : public ScreenTestEnv {
protected:
    // googletest constructs the fixture before it calls SetUp, so whatever goes into `setup` here,
    // or in the constructor of a derived fixture, is in place when the environment starts.
    InfoCentre() {
        setup.texts = mainScreenTexts();
        // These texts read back as their number with the arguments behind it, so an assertion
        // shows which text was used and with what. The entry {53370, "%d"} filled with level 12
        // reads "[53370:12]", and one without arguments reads "[53311]".
        setup.texts.insert(setup.texts.end(),
                           {{53311, ""}, {53312, "%s"}, {53313, "%s"}, {53314, "%d%d"}, {53315, "%d%d"},
                            {53316, ""}, {53317, "%s"}, {53370, "%d"}, {53364, ""}, {51005, ""},
                            {53144, "%d"}, {53324, ""}, {41092, ""}, {53360, ""}, {34251, ""},
                            {51051, ""}, {53329, "%s"}, {53384, ""}, {53385, ""}});
        setup.pictures = MainScreenEnv::pictures();
        // Pictures are flat colours written as RGBA, so one pixel is enough to recognise them. The
        // background's 0xF0E0C0FF is the {0xF0, 0xE0, 0xC0, 0xFF} that the drawing test expects.
        setup.pictures[805] = 0x3080C0FF;
        setup.pictures[CMessFrame::kBackgroundTexture] = 0xF0E0C0FF;
        setup.pictures[8140] = 0x2040E0FF;  // the menu's form button
        setup.scenario = scenario();
        // The two states of the system tab differ clearly in red, 0x80 against 0xE0, far more than
        // the tolerance of 6 in the pixel check, so the test can tell active from inactive.
        setup.pictures[8112] = 0x802020FF;  // the system tab
        setup.pictures[8113] = 0xE02020FF;  // and active
    }

    // The demo ranch with seven dynamics, three system and five speaker
    // messages for the player.
    static std::string scenario() {
        // The demo file is read whole and changed as text, with no XML parser. If the file cannot
        // be read, the text stays empty, no end tag is found and an empty scenario is returned.
        std::ifstream in(demoScenarioPath());
        std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Inserts at the first occurrence of the end tag, so new rows come behind those the list
        // already has. A tag that is not found leaves the text unchanged without an error, and the
        // tests that count rows would then fail.
        const auto addBefore = [&xml](const std::string& end, const std::string& items) {
            const size_t at = xml.find(end);
            if (at != std::string::npos) xml.insert(at, items);
        };
        // Optional parts are left out of the row instead of being written empty: a negative type,
        // a photo of 0 and a null name give no element. The sender's number goes with the name, so
        // a row without a name has no sender either.
        const auto item = [](int id, const char* name, int photo, const char* text, int type = -1) {
            std::string s = "<Item><uID>" + std::to_string(id) + "</uID>";
            if (type >= 0) s += "<Type>" + std::to_string(type) + "</Type>";
            if (photo) s += "<uPhotoID>" + std::to_string(photo) + "</uPhotoID>";
            if (name) s += "<USender>20002</USender><strName>" + std::string(name) + "</strName>";
            // The time grows with the id, which gives rows of one list different times: id 44 gets
            // 1700000444 and id 47 gets 1700000447.
            return s + "<strMsg>" + text + "</strMsg><Time>" + std::to_string(1700000400 + id) + "</Time></Item>";
        };
        // Four rows bring the dynamics to seven, enough for a second page at five rows a page.
        // Types 1 and 2 come with a sender, 98 and 99 without one.
        addBefore("</DynMsg>", item(44, "邻居阿花", 0, "帮你清扫了牧场", 1) + item(45, nullptr, 0, "你的小羊生病了", 99) +
                                   item(46, nullptr, 0, "新的一天开始了", 98) + item(47, "邻居阿花", 0, "拿走了一份牛奶", 2));
        addBefore("</SysMsg>", item(23, nullptr, 0, "春季活动即将开始"));
        // Three more speaker rows make five, so that index 4 exists and lies on the second page of
        // three rows.
        addBefore("</Brd>", item(13, "邻居阿花", 802, "收购牛奶") + item(14, "邻居阿花", 803, "今晚比赛") +
                                item(15, "邻居阿花", 804, "谁有饲料"));
        return xml;
    }

    // A fatal assertion in the base SetUp returns only from that function, hence the check right
    // after it. Without it the load below would run against an environment that did not start.
    void SetUp() override {
        ScreenTestEnv::SetUp();
        if (HasFatalFailure()) return;
        // The code is static and outlives a test, so it is cleared before and after. Otherwise a
        // value left by one test could satisfy or break a check on it in the next.
        ExitCode::s_RetCode = 0;
        // As the client has it: the photo reply's user record goes through it.
        CRanchInfoService::install();
        locked([&] {
            dataPool()->loadUserSaveDir();
            return 0;
        });
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a ranch
        // that was not loaded.
        ASSERT_TRUE(load(kPlayer, WHOSE_OWN_RANCH));
    }

    // The environment goes down before the service is uninstalled, so the service stays in place
    // for as long as the environment is still running.
    void TearDown() override {
        ExitCode::s_RetCode = 0;
        ScreenTestEnv::TearDown();
        CRanchInfoService::uninstall();
    }

    // A full load of scenes, animals and the user record of that ranch.
    bool load(uint32_t uid, e_whose_ranch whose) {
        // Waiting for one answer more than were recorded before ties the wait to this load. The
        // request is created for the one call; the test neither keeps nor deletes it.
        const size_t before = queries().size();
        locked([&] {
            auto* request = new RanchInfoRequest(uid, RANCH_UPDATE_FULL, whose);
            request->startRequest(7);
            return 0;
        });
        return answered(before + 1);
    }
    // The friend's data is loaded first and the current ranch switched afterwards. If the load
    // fails, the pool still stands on the player's own ranch. Tests call this before centre(), so
    // that the centre opens on the visited ranch.
    bool visitFriend() {
        if (!load(kFriend, WHOSE_FRIEND_RANCH)) return false;
        locked([&] {
            dataPool()->setCurRanch(WHOSE_FRIEND_RANCH);
            dataPool()->setCurRanchId(kFriend);
            return 0;
        });
        return true;
    }
    // The centre on a kind's tab at the message of that index, the fetch answered.
    bool locate(CMessFrame* frame, int kind, int index) {
        locked([&] {
            frame->locateMessByIndex(kind, index);
            return 0;
        });
        return settle();
    }
    // Tests call this again, also from inside locked(), to reach the centre they opened earlier.
    CMessFrame* centre() { return open<CMessFrame>(NavigateAction::VIEW_ID_MESS); }
    // Taps and waits for every query the tap sent to be answered.
    bool tapAndSettle(int viewId) {
        // The number to wait for is read after three frames, so it covers what the tap has sent by
        // then. A tap that sends nothing passes too; a test that expects a query has to count it
        // itself.
        const size_t before = queries().size();
        if (!tapIn(viewId)) return false;
        frames(3);
        return answered(queries().size()) && queries().size() >= before;
    }
    // The ranch-information queries that asked for a section (a pull names the
    // stamps of the sections it asks for).
    size_t fetches(unsigned section) {
        // Bit i of the section mask belongs to the parameter name at index i, over 16 bits. For a
        // mask of 1 << 3 a query counts when it carries the name at index 3.
        size_t n = 0;
        for (const auto& q : queries(1088))
            for (int i = 0; i < 16; ++i)
                if ((section & (1u << i)) && q.has(RanchInfoRequest::s_ArrParamName[i])) {
                    ++n;
                    // A query that names several of the wanted sections is still one fetch, so the
                    // search stops at the first match.
                    break;
                }
        return n;
    }
    // Ids repeat between screens: the centre's view of that id when it is made.
    CView* at(int id) {
        CView* c = ui.find(NavigateAction::VIEW_ID_MESS);
        CView* v = c ? c->findViewById(id) : nullptr;
        // Falls back to the whole tree when the centre is not made or has no view of that id. The
        // result may then belong to another screen, which matters for ids used in more than one
        // place.
        return v ? v : ui.find(id);
    }
    bool tapIn(int id) { return tapView(locked([&] { return at(id); })); }
    // A view counts as visible only if it and its whole chain of parents are, so a button inside a
    // hidden panel is not. A view that does not exist gives false as well: a negative check alone
    // does not prove that the view was made and then hidden.
    bool visible(int id) {
        return locked([&] {
            CView* v = at(id);
            if (!v) return false;
            for (CView* p = v; p; p = p->getParentView())
                if (!p->isVisible()) return false;
            return true;
        });
    }
    std::string textOf(int id) {
        return locked([&] {
            auto* t = dynamic_cast<CTextView*>(at(id));
            return t ? t->getText() : std::string("<none>");
        });
    }
};

// ---- routes -------------------------------------------------------------------------

TEST_F(InfoCentre, EachRouteOpensItsPanelOrKind) {
    // Kind 0 marks the form and task routes, which show no message list, and switches the kind
    // check off for them.
    struct Case {
        A::e_mess_route route;
        int panel;  // CMessFrame panel id shown
        int kind;   // message kind shown (panel 302)
    };
    const Case cases[] = {
        {A::MESS_INFO_FORM, CMessFrame::kFormPanelId, 0},   {A::MESS_TASK_TAB, CMessFrame::kTaskPanelId, 0},
        {A::MESS_LISTS, CMessFrame::kMessPanelId, MESS_SYS}, {A::MESS_SPEAKER, CMessFrame::kMessPanelId, MESS_BRD},
        {A::MESS_NEWS, CMessFrame::kMessPanelId, MESS_NEWS}, {A::MESS_LEAVE_MESS, CMessFrame::kMessPanelId, MESS_PRV},
        {A::MESS_DYNAMICS, CMessFrame::kMessPanelId, MESS_DYN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        ASSERT_TRUE(locked([&] { return A::openMessCentre(c.route); }));
        CMessFrame* frame = locked([] { return dynamic_cast<CMessFrame*>(NavigateAction::topQvFrame()); });
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(settle());
        // Looks at all three panels, so a route that shows its own panel but leaves another one
        // standing fails as well.
        for (int id : {CMessFrame::kFormPanelId, CMessFrame::kMessPanelId, CMessFrame::kTaskPanelId})
            EXPECT_EQ(visible(id), id == c.panel) << id;
        if (c.kind) {
            EXPECT_EQ(locked([&] { return frame->getMessPanel()->getCurKind(); }), c.kind);
        }
        // The centre is popped before the next route, so the next round's check of the top frame
        // cannot pass on the centre this round opened.
        locked([] {
            NavigateAction::popQvFrame();
            return 0;
        });
    }
}

TEST_F(InfoCentre, TheDayGiftRouteAsksWithoutAPushAndClearsTheMark) {
    CMainFrame* main = open<CMainFrame>(NavigateAction::VIEW_ID_MAIN);
    ASSERT_NE(main, nullptr);
    locked([&] {
        main->setMaskType(CMainFrame::INFO_MASK_INFO, false);
        return 0;
    });
    // The route is worked out from the pool and the mask first. If the preparation no longer leads
    // to the day gift, the test stops here and not at a later check that would be harder to read.
    ASSERT_EQ(locked([&] { return A::infoRoute(*dataPool(), main->getOwnInfoMask(), 0); }), A::MESS_DAY_GIFT);
    const size_t before = queries().size();
    ASSERT_TRUE(locked([] { return A::openMessCentre(A::MESS_DAY_GIFT); }));
    ASSERT_TRUE(answered(before + 1));
    EXPECT_EQ(queries(3425).size(), 1u);
    // The main screen has to be the very same object on top, compared by pointer, after the answer
    // has come in.
    EXPECT_EQ(locked([] { return NavigateAction::topQvFrame(); }), main) << "nothing pushed";
    EXPECT_EQ(locked([&] { return main->getOwnInfoMask() & CMainFrame::INFO_MASK_INFO; }), 0);
    EXPECT_EQ(find(NavigateAction::VIEW_ID_MESS), nullptr) << "the centre is not made for the gift";
}

TEST_F(InfoCentre, TheCentreDrawsItsBackgroundMenuAndTabs) {
    ASSERT_NE(centre(), nullptr);
    frames(3);
    // The position is taken from the laid-out button and not written as numbers, so the check
    // follows the menu if its layout changes.
    const CPoint2di form = locked([&] { return ui.centreOf(at(M::buttonId(M::TYPE_FORM))); });
    EXPECT_TRUE(pixelIs(form.x, form.y, {0x20, 0x40, 0xE0, 0xFF}, 6));
    EXPECT_TRUE(pixelIs(300, 200, {0xF0, 0xE0, 0xC0, 0xFF}, 6)) << "the panel's background";
    saveFrame("form");
    locked([&] {
        centre()->setInfoView(CMessFrame::VIEW_MESS);
        return 0;
    });
    ASSERT_TRUE(settle());
    frames(2);
    // The label is looked up after the message panel was switched on and has settled, because its
    // position on the screen is what the pixel check needs.
    const CPoint2di tab = locked([&] {
        auto* bar = dynamic_cast<TabBar*>(at(CMessItemFrame::kOwnTabBarId));
        return ui.centreOf(bar->getTabLabel(0));
    });
    EXPECT_TRUE(pixelIs(tab.x, tab.y, {0xE0, 0x20, 0x20, 0xFF}, 6)) << "the system tab is the active one";
    saveFrame("messages");
}

// ---- the info form ---------------------------------------------------------------------

TEST_F(InfoCentre, TheStatusBarOpensTheOwnersFormWithItsButtons) {
    CMainFrame* main = open<CMainFrame>(NavigateAction::VIEW_ID_MAIN);
    ASSERT_NE(main, nullptr);
    frames(2);
    // The bar is made visible in the same locked step that returns it, so the tap has a shown view
    // to land on.
    ASSERT_TRUE(tapView(locked([&] {
        main->getMsgBar()->setVisible(true);
        return static_cast<CView*>(main->getMsgBar());
    })));
    ASSERT_NE(dynamic_cast<CMessFrame*>(locked([] { return NavigateAction::topQvFrame(); })), nullptr);
    frames(2);
    EXPECT_TRUE(visible(CMessFrame::kFormPanelId));
    EXPECT_TRUE(visible(FormInfoFrame::ID_PHOTO_BUTTON));
    EXPECT_TRUE(visible(FormInfoFrame::ID_NICK_BUTTON));
    // The designation, signature and nick come from the player's record that SetUp loaded; gbk()
    // turns the UTF-8 literals of this source into the encoding the client's texts use.
    EXPECT_EQ(textOf(FormInfoFrame::ID_DESIGNATION), gbk("[53312:养殖能手]"));
    EXPECT_EQ(textOf(FormInfoFrame::ID_SIGNATURE), gbk("[53317:欢迎来我的牧场]"));
    EXPECT_EQ(textOf(FormInfoFrame::ID_NICK), gbk("小牧场主"));
    EXPECT_EQ(textOf(FormInfoFrame::ID_LEVEL), "[53370:12]");
    EXPECT_EQ(textOf(FormInfoFrame::ID_WEATHER_NAME), "[53316]") << "weather 11301 is not in these tables";
}

TEST_F(InfoCentre, AFriendsFormHidesTheOwnersButtonsAndTheAccountBelowTheLevel) {
    ASSERT_TRUE(visitFriend());
    locked([&] {
        // The parameter is the level from which a friend's account is shown. The player has level
        // 12, so 13 hides the line and 12 below shows it: an equal level is enough. It is set
        // before the centre opens, because the form is filled at that point.
        dataPool()->setParam(FormInfoFrame::kAccountLevelParam, 13);
        return 0;
    });
    ASSERT_NE(centre(), nullptr);
    frames(2);
    EXPECT_FALSE(visible(FormInfoFrame::ID_PHOTO_BUTTON));
    EXPECT_FALSE(visible(FormInfoFrame::ID_NICK_BUTTON));
    EXPECT_TRUE(visible(FormInfoFrame::ID_WEATHER_BUTTON));
    EXPECT_FALSE(visible(FormInfoFrame::ID_ACCOUNT)) << "the player is level 12, below 13";
    EXPECT_EQ(textOf(FormInfoFrame::ID_NICK), gbk("好友小美"));
    EXPECT_EQ(textOf(FormInfoFrame::ID_DESIGNATION), "[53311]") << "no designation";
    EXPECT_EQ(textOf(FormInfoFrame::ID_WEATHER_NAME), "[53316]") << "no weather";

    locked([&] {
        dataPool()->setParam(FormInfoFrame::kAccountLevelParam, 12);
        // A changed parameter does not reach the form by itself in this test; the form is told to
        // read its values again.
        centre()->updataFormInfo();
        return 0;
    });
    EXPECT_TRUE(visible(FormInfoFrame::ID_ACCOUNT));
    EXPECT_EQ(textOf(FormInfoFrame::ID_ACCOUNT), "[53313:xiaomei]");
    locked([&] {
        // The level still suffices here, so it is the channel alone that hides the line.
        dataPool()->m_nChannel = FormInfoFrame::kNoAccountChannel;
        centre()->updataFormInfo();
        return 0;
    });
    EXPECT_FALSE(visible(FormInfoFrame::ID_ACCOUNT)) << "never on channel 11901";
}

TEST_F(InfoCentre, TheOwnAccountLineShowsTheLoginNameExceptOnChannel11901) {
    locked([&] {
        // The login name has to be there before the centre opens, since the first check below
        // follows without another updataFormInfo. Unlike a friend's account name, it comes from
        // the login data.
        dataPool()->getLoginInfo().strAccount = "mumu";
        return 0;
    });
    ASSERT_NE(centre(), nullptr);
    EXPECT_EQ(textOf(FormInfoFrame::ID_ACCOUNT), "[53313:mumu]");
    EXPECT_TRUE(visible(FormInfoFrame::ID_ACCOUNT));
    locked([&] {
        dataPool()->m_nChannel = FormInfoFrame::kNoAccountChannel;
        centre()->updataFormInfo();
        return 0;
    });
    EXPECT_FALSE(visible(FormInfoFrame::ID_ACCOUNT));
}

TEST_F(InfoCentre, ChoosingThePhotoInUseSendsNothingAnotherSendsItAndRefreshes) {
    ASSERT_NE(centre(), nullptr);
    const size_t toasts = world().toasts().size();
    const size_t before = queries().size();
    // 801 is the photo the player already has. The call returns false, shows a toast and sends
    // nothing, while kNoPhoto further down returns false without even a toast.
    EXPECT_FALSE(locked([] { return InfoSetAction(kPlayer, WHOSE_OWN_RANCH).SetPhoto(801); }));
    frames(2);
    EXPECT_EQ(queries().size(), before);
    ASSERT_EQ(world().toasts().size(), toasts + 1);
    EXPECT_EQ(world().toasts().back(), "[53364]");
    EXPECT_FALSE(locked([] { return InfoSetAction(kPlayer, WHOSE_OWN_RANCH).SetPhoto(InfoSetAction::kNoPhoto); }));
    EXPECT_EQ(world().toasts().size(), toasts + 1) << "no photo: nothing at all";

    // True means that a request went out. Its answer has to be awaited before the query, the toast
    // and the picture in the form are checked.
    EXPECT_TRUE(locked([] { return InfoSetAction(kPlayer, WHOSE_OWN_RANCH).SetPhoto(805); }));
    ASSERT_TRUE(answered(before + 1));
    ASSERT_EQ(queries(3003).size(), 1u);
    EXPECT_EQ(queries(3003)[0].value("PhotoID"), "805");
    EXPECT_EQ(world().toasts().back(), "[51005]");
    EXPECT_EQ(locked([&] { return at(FormInfoFrame::ID_PHOTO)->getTextureIdOrNone(); }), 805) << "the form shows it";
    // The server keeps it: a later full load brings the new photo, not the old.
    locked([&] {
        // Puts the old photo back in the local record and resets the scene stamp to -1 before the
        // next full load. If 805 is in the record afterwards, it can only have come from the
        // server's answer.
        dataPool()->m_myUserInfo.uPhotoID = 801;
        dataPool()->getDataState(WHOSE_OWN_RANCH).setStt(STT_LSCENE, -1);
        return 0;
    });
    ASSERT_TRUE(load(kPlayer, WHOSE_OWN_RANCH));
    EXPECT_EQ(locked([&] { return dataPool()->m_myUserInfo.uPhotoID; }), 805u);
}

// ---- message tabs ----------------------------------------------------------------------

TEST_F(InfoCentre, EachKindIsFetchedOnceWhileThePanelShows) {
    CMessFrame* frame = centre();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(tapAndSettle(M::buttonId(M::TYPE_MESS)));
    EXPECT_EQ(fetches(STT_BIT_SYSMSG), 1u) << "the system tab opens with the panel";
    TabBar* bar = locked([&] { return frame->getMessPanel()->getOwnTabBar(); });
    // The own ranch has five tabs, one more than a visited ranch, which lacks the private
    // messages.
    ASSERT_EQ(locked([&] { return bar->getTabCount(); }), 5u);
    // The first round visits tabs 1 and 3 for the first time and returns to tab 0, which was
    // fetched when the panel opened. The second round repeats the same path and must add no query,
    // so each section still counts one.
    for (int round = 0; round < 2; ++round)
        for (unsigned tab : {1u, 3u, 0u}) {
            locked([&] {
                bar->setTabItemActive(tab, true);
                return 0;
            });
            ASSERT_TRUE(settle());
        }
    EXPECT_EQ(fetches(STT_BIT_BRD), 1u);
    EXPECT_EQ(fetches(STT_BIT_DYNMSG), 1u);
    EXPECT_EQ(fetches(STT_BIT_SYSMSG), 1u) << "no second fetch while the panel stays up";

    locked([&] {
        // Showing the panel anew forgets what was fetched, even though it was already up. That is
        // why the system section now counts two.
        frame->setInfoView(CMessFrame::VIEW_MESS);
        return 0;
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(fetches(STT_BIT_SYSMSG), 2u) << "the panel shown again fetches the system kind again";
}

TEST_F(InfoCentre, AVisitedRanchHasNoPrivateTabAndKind4SendsNothing) {
    ASSERT_TRUE(visitFriend());
    CMessFrame* frame = centre();
    ASSERT_NE(frame, nullptr);
    locked([&] {
        frame->setInfoView(CMessFrame::VIEW_MESS);
        return 0;
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(locked([&] { return frame->getMessPanel()->getVisitedTabBar()->getTabCount(); }), 4u);
    EXPECT_FALSE(visible(CMessItemFrame::kOwnTabBarId));
    EXPECT_TRUE(visible(CMessItemFrame::kVisitedTabBarId));
    const size_t before = queries().size();
    locked([&] {
        // There is no tab to tap for this kind on a visited ranch, so the event is delivered
        // directly.
        frame->getMessPanel()->didTabItemEvent(MESS_PRV);
        return 0;
    });
    frames(3);
    EXPECT_EQ(queries().size(), before);
}

TEST_F(InfoCentre, AnOwnFetchWritesUnreadZeroIntoTheCacheFile) {
    CMessFrame* frame = centre();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(locate(frame, MESS_DYN, 0));
    ASSERT_GE(fetches(STT_BIT_DYNMSG), 1u);
    // A separate object reads the file, so the check sees what is on disk and not what the pool
    // holds in memory. The pool's own count is checked as well, as both have to be zero.
    MessData fresh;
    EXPECT_GE(fresh.readDynMess(CDataPool::s_strUserDataPath), 0) << "the reply wrote the cache";
    EXPECT_EQ(fresh.getUnreadMessNum(MESS_DYN), 0);
    EXPECT_EQ(locked([&] { return dataPool()->m_messData.getUnreadMessNum(MESS_DYN); }), 0);
}

TEST_F(InfoCentre, SevenDynamicsMakeTwoPagesAndLocatingFindsTheRow) {
    CMessFrame* frame = centre();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(locate(frame, MESS_DYN, 0));
    frames(2);
    // Seven rows at five a page give two pages, the second with two rows.
    EXPECT_EQ(locked([&] { return frame->getMessPanel()->getList(MESS_DYN)->numberOfPage(); }), 2);

    // Five speaker messages fetched, then the fifth located.
    for (int index : {0, 4}) ASSERT_TRUE(locate(frame, MESS_BRD, index));
    // Locating index 0 fetched the list; locating index 4 then worked on the rows already there,
    // so the count stays at one.
    EXPECT_EQ(fetches(STT_BIT_BRD), 1u);
    CNewsListFrame* list = locked([&] { return frame->getMessPanel()->getList(MESS_BRD); });
    ASSERT_NE(list, nullptr);
    // Pages count from 1 and rows from 0. With three rows a page, index 4 is 1 * 3 + 1: the second
    // page, row 1.
    EXPECT_EQ(locked([&] { return list->getCurPage(); }), 2);
    EXPECT_EQ(locked([&] { return list->getSelPos(); }), 1);
}

// ---- write button and day gift -----------------------------------------------------------

TEST_F(InfoCentre, TheWriteButtonNeedsTheLevelThenTheSpeakerToolElseOffersTheShop) {
    CMessFrame* frame = centre();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(locate(frame, MESS_BRD, 0));
    frames(2);
    ASSERT_TRUE(visible(CNewsListFrame::kWriteButtonId));

    locked([&] {
        // Sets the level needed for writing to 13, one above the player's 12. Lowering it to 1
        // further down lets the same tap get past the level check to the check for a speaker.
        dataPool()->setParam(5, 13);
        return 0;
    });
    const size_t before = queries().size();
    ASSERT_TRUE(tapIn(CNewsListFrame::kWriteButtonId));
    EXPECT_EQ(world().toasts().back(), "[53144:13]");
    EXPECT_EQ(ExitCode::s_RetCode.load(), 0);
    EXPECT_FALSE(world().boxShown());

    locked([&] {
        dataPool()->setParam(5, 1);
        return 0;
    });
    ASSERT_TRUE(tapIn(CNewsListFrame::kWriteButtonId));
    frames(2);
    ASSERT_TRUE(world().boxShown()) << "no speaker tool: the box";
    EXPECT_EQ(ExitCode::s_RetCode.load(), 0);
    // Up to here neither the refused tap nor the box has sent anything, so the one query counted
    // after the box's button belongs to the shop.
    EXPECT_EQ(queries().size(), before);

    // Its button asks for the shop's tools, to open the shop at the speaker.
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(world().box()->getPositiveButton()); })));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(world().boxShown());
    ASSERT_EQ(queries().size(), before + 1);
    EXPECT_EQ(queries().back().act, 1088);
    // The list came: the shop on top at the speaker, the first tool; its close
    // button comes back to the centre.
    CShopFrame* shop = locked([] { return dynamic_cast<CShopFrame*>(NavigateAction::topQvFrame()); });
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(locked([&] { return shop->getItemFrame()->getCurKind(); }), SHOP_ACT_TOOL);
    EXPECT_EQ(locked([&] { return shop->getItemFrame()->getGrid()->getSelPos(); }), 0);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(shop->getTitleBar()->getCloseButton()); })));
    frames(2);
    // The pointer is compared, so closing the shop has to bring back the same centre and not a new
    // one.
    EXPECT_EQ(locked([] { return NavigateAction::topQvFrame(); }), frame);

    // With a speaker in the pack the shell's broadcast entry opens.
    locked([&] {
        (new RanchInfoRequest(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH))->startPackRequest(PACK_ACT_TOOL);
        return 0;
    });
    ASSERT_TRUE(settle());
    // Makes sure that the pack holds the tool before the button is tapped again, so a pack that
    // did not arrive is not mistaken for a wrong reaction of the button.
    ASSERT_NE(locked([&] { return dataPool()->m_packageInfo.valueToolByType(17); }), nullptr);
    ASSERT_TRUE(tapIn(CNewsListFrame::kWriteButtonId));
    EXPECT_EQ(ExitCode::s_RetCode.load(), ExitCode::RET_BROADCAST);
}

// ---- what the input acts' replies ask -------------------------------------------------

TEST_F(InfoCentre, TheInputScreensRefreshTheFormAndLoadAFoundRanch) {
    InfoInputScreens screens;
    locked([&] {
        // Called while no centre exists: the refresh has to pass over it and must not create one.
        screens.settingsSaved();
        return 0;
    });
    EXPECT_EQ(find(NavigateAction::VIEW_ID_MESS), nullptr) << "a centre never opened is not made for it";

    ASSERT_NE(centre(), nullptr);
    locked([&] {
        // Each call below gets a nick of its own, Tom, Ann and Eve. A text left by the call before
        // would therefore not pass for a refresh by this one.
        dataPool()->m_myUserInfo.strNick = "Tom";
        screens.settingsSaved();
        return 0;
    });
    EXPECT_EQ(textOf(FormInfoFrame::ID_NICK), "Tom");
    locked([&] {
        dataPool()->m_myUserInfo.strNick = "Ann";
        screens.feedGiftReceived();
        return 0;
    });
    EXPECT_EQ(textOf(FormInfoFrame::ID_NICK), "Ann");
    // A match sign-up or a friend's support: the form alone.
    locked([&] {
        dataPool()->m_myUserInfo.strNick = "Eve";
        screens.infoFormChanged();
        return 0;
    });
    EXPECT_EQ(textOf(FormInfoFrame::ID_NICK), "Eve");

    const size_t before = queries().size();
    locked([&] {
        screens.visitRanch(kFriend);
        return 0;
    });
    ASSERT_TRUE(settle());
    ASSERT_EQ(queries().size(), before + 1);
    // The query is copied, so the checks below work on one fixed record.
    const devserver::RecordedRequest q = queries().back();
    EXPECT_EQ(q.act, 1088);
    EXPECT_EQ(q.value("FarmID"), std::to_string(kFriend));
    // The stamps for both scenes and the animals show what is asked for, and the absence of
    // SttPack shows that the pack is left alone when another ranch is visited.
    for (const char* key : {"SttLScene", "SttVScene", "SttAnml"}) EXPECT_TRUE(q.has(key)) << key;
    EXPECT_FALSE(q.has("SttPack"));
    EXPECT_EQ(locked([&] { return dataPool()->m_fridUserInfo.strNick; }), gbk("好友小美"));
}

TEST_F(InfoCentre, TheDayGiftTakenSaysSoAndAnOpenOneToastsTheThreeAmounts) {
    const size_t before = queries().size();
    locked([&] {
        // With 0 the gift is already taken and a toast is all that happens; with 1 the request
        // goes out. processDayGift is static, so no centre has to be open.
        dataPool()->m_myUserInfo.uDayGift = 0;
        CMessFrame::processDayGift();
        return 0;
    });
    frames(2);
    EXPECT_EQ(queries().size(), before);
    EXPECT_EQ(world().toasts().back(), "[34251]");

    locked([&] {
        dataPool()->m_myUserInfo.uDayGift = 1;
        CMessFrame::processDayGift();
        return 0;
    });
    ASSERT_TRUE(answered(before + 1));
    ASSERT_EQ(queries(3425).size(), 1u);
    const std::string toast = world().toasts().back();
    // A search for the last occurrence limited to position 0 tests whether the toast begins with
    // this text. For the amounts just the text numbers are looked for, as their values come from
    // the server; the next test checks how they are written.
    EXPECT_EQ(toast.rfind("[51051]", 0), 0u) << toast;
    EXPECT_NE(toast.find("[53303:"), std::string::npos) << toast;
    EXPECT_NE(toast.find("[53320:"), std::string::npos) << toast;
}

// Needs no server and no screen. The first amount is in tenths, so 25 is written as 2.5, while 100
// and 3 stay whole. The amounts take 38 characters and the long text 3000, so 3038 are expected.
TEST(DayGiftText, TellsAllThreeAmountsAndALongTextWhole) {
    TestLanguage texts({{51051, ""}});
    const std::string longText(3000, 'x');
    const std::string out = TaskButtonDelegate::dayGiftText(25, 100, 3, longText);
    const std::string amounts = "[51051][53303:2.5][53320:100][53322:3]";
    EXPECT_EQ(out.substr(0, amounts.size()), amounts);
    EXPECT_EQ(out.size(), amounts.size() + longText.size()) << "nothing cut at 2048 bytes";
}

// ---- the menu ----------------------------------------------------------------------------

TEST_F(InfoCentre, AVisitedRanchHidesTheTaskChatAndForumButtons) {
    ASSERT_TRUE(visitFriend());
    ASSERT_NE(centre(), nullptr);
    frames(2);
    // visible() is also false for a button that was never made, so the check on the message button
    // below shows that the menu itself is up.
    for (int type : {M::TYPE_TASK, M::TYPE_TASK4, M::TYPE_CHAT, M::TYPE_FORUM}) EXPECT_FALSE(visible(M::buttonId(type))) << type;
    EXPECT_TRUE(visible(M::buttonId(M::TYPE_MESS)));
}

TEST_F(InfoCentre, TheForumOnChannel11901AndTheFaqAskTheShell) {
    locked([&] {
        // The channel and the empty forum address are set before the centre opens, so the menu is
        // built with them.
        dataPool()->m_nChannel = M::kForumChannel;
        dataPool()->m_strBBSUrl.clear();
        return 0;
    });
    ASSERT_NE(centre(), nullptr);
    frames(2);
    EXPECT_FALSE(visible(M::buttonId(M::TYPE_CHAT))) << "no chat button on 11901";
    ASSERT_TRUE(tapIn(M::buttonId(M::TYPE_FORUM)));
    EXPECT_EQ(ExitCode::s_RetCode.load(), ExitCode::RET_FORUM_PAGE);
    // Cleared between the two taps, so that the help code has to come from the second one.
    ExitCode::s_RetCode = 0;
    ASSERT_TRUE(tapIn(M::buttonId(M::TYPE_FAQ)));
    EXPECT_EQ(ExitCode::s_RetCode.load(), ExitCode::RET_HELP);
}

TEST_F(InfoCentre, WithoutAChatPageTheChatButtonToasts) {
    locked([&] {
        dataPool()->m_strChatUrl.clear();
        return 0;
    });
    ASSERT_NE(centre(), nullptr);
    ASSERT_TRUE(tapIn(M::buttonId(M::TYPE_CHAT)));
    EXPECT_EQ(ExitCode::s_RetCode.load(), 0);
    // The text 53385 is itself the argument of 53329, which gives the nested brackets.
    EXPECT_EQ(world().toasts().back(), "[53329:[53385]]");
}

TEST_F(InfoCentre, OnceTheOwnAtlasIsLoadedNoMore3608) {
    ASSERT_NE(centre(), nullptr);
    frames(2);
    ASSERT_TRUE(tapIn(UserMesButtonFrame::kAtlasId));
    ASSERT_TRUE(settle());
    EXPECT_EQ(queries(3608).size(), 1u);
    EXPECT_TRUE(locked([&] { return dataPool()->m_bGeniusList; }));
    // The reply's collection in, the atlas of the own ranch opens over the centre.
    CGeniusGraphDialog* atlas = locked([] {
        return dynamic_cast<CGeniusGraphDialog*>(
            CUIManager::getInstance()->getContentView()->getChildViewById(NavigateAction::VIEW_ID_GENIUS_GRAPH));
    });
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(locked([&] { return atlas->isAbsoluteVisible() && atlas->isModal(); }));
    EXPECT_EQ(locked([&] { return atlas->getRanch(); }), WHOSE_OWN_RANCH);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(atlas->getCloseButton()); })));
    // Closing hides the dialog but does not destroy it. The same pointer is used again below, and
    // the second tap shows it without another query, since m_bGeniusList is already set.
    EXPECT_FALSE(locked([&] { return atlas->isVisible(); }));
    ASSERT_TRUE(tapIn(UserMesButtonFrame::kAtlasId));
    frames(3);
    EXPECT_EQ(queries(3608).size(), 1u);
    EXPECT_TRUE(locked([&] { return atlas->isAbsoluteVisible(); })) << "opened at once";
}

// The demo scenario with no match running: its Race table holds only the page.
class InfoCentreNoMatch : public InfoCentre {
protected:
    // Runs after the base constructor has written the scenario. The replaced part reaches from the
    // opening tag up to, but not including, the closing one, so the new text brings its own
    // opening tag and no closing tag. If either tag is absent, the scenario stays as it is.
    InfoCentreNoMatch() {
        std::string xml = setup.scenario;
        const size_t from = xml.find("<Race>");
        const size_t to = xml.find("</Race>");
        if (from != std::string::npos && to != std::string::npos)
            xml.replace(from, to - from, "<Race><Url>url</Url><Dscp>没有比赛</Dscp>");
        setup.scenario = xml;
    }
};

TEST_F(InfoCentreNoMatch, TheNoMatchBoxOpensTheMatchPageWithTheSessionValues) {
    ASSERT_NE(centre(), nullptr);
    frames(2);
    ASSERT_TRUE(tapIn(M::buttonId(M::TYPE_MATCH)));
    ASSERT_TRUE(settle());
    ASSERT_EQ(queries(3711).size(), 1u);
    ASSERT_EQ(locked([&] { return dataPool()->m_matchData.getMatchSize(); }), 0);
    ASSERT_TRUE(world().boxShown());
    locked([&] {
        // The session is set after the box is already shown, so the address can have these values
        // only if it is put together when the button is tapped.
        dataPool()->setLoginSession(kPlayer, "S", "K");
        return 0;
    });
    // The capture covers the tap alone. Its text is taken directly afterwards, before the checks,
    // and is then searched for the key's parameter name.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(world().box()->getPositiveButton()); })));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(locked([&] { return dataPool()->m_strWebUrl; }), "url&Session=S&UID=20001&SKey=K");
    EXPECT_EQ(ExitCode::s_RetCode.load(), ExitCode::RET_MATCH_PAGE);
    EXPECT_FALSE(world().boxShown());
    EXPECT_EQ(log.find("SKey"), std::string::npos) << "the address is never logged: " << log;
}

// 3000000000 is above 2147483647, the largest signed 32-bit number. Written as signed it would
// come out as -1294967296.
TEST(MatchPageUrl, TheUserIdIsUnsigned) {
    EXPECT_EQ(UserMesButtonFrame::matchPageUrl("u?a=1", "S", 3000000000u, "K"), "u?a=1&Session=S&UID=3000000000&SKey=K");
}

} // namespace
} // namespace tillora::test
