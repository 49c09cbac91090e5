// The info centre's dialogs on headless Mesa against the local game server:
// the match sign-up and its message box, the message detail, the weather panel,
// the avatar picker and the medals, opened from their openers through real
// taps, asserting on the views and on the queries the server recorded.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FzClient/CRanchInfoService.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/BaseMess.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/dialog/CBadgeDialog.h"
#include "FzClient/dialog/CBadgeListCell.h"
#include "FzClient/dialog/CBadgeListFrame.h"
#include "FzClient/dialog/CMatchSignUpDialog.h"
#include "FzClient/dialog/CMessDialog.h"
#include "FzClient/dialog/CMsgDialog.h"
#include "FzClient/dialog/PhotoGridCell.h"
#include "FzClient/dialog/PhotoGridFrame.h"
#include "FzClient/dialog/PhotoSetDialog.h"
#include "FzClient/dialog/SetWeatherDialog.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/messFrame/CMessItemFrame.h"
#include "FzClient/messFrame/CNewsListFrame.h"
#include "FzClient/messFrame/FormInfoFrame.h"
#include "FzClient/messFrame/UserMesButtonFrame.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/shopFrame/GridDataDelegate.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/GbkText.h"
#include "tests/support/MainScreenEnv.h"
#include "tests/support/ScreenTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// The ranch id that showRanch sets when a visit is only pretended, without loading that ranch.
constexpr uint32_t kNeighbour = 20002;
// Sender of the friend requests; the accept tests look this id up in the friend data afterwards.
constexpr uint32_t kRequester = 20003;
// The neighbour whose ranch has a weather.
constexpr uint32_t kWeatherFriend = 20004;
using M = UserMesButtonFrame;
using D = CMessDialog;

// The base data of the tests with what the dialogs show: two weathers (the
// cube works on the first), nine medals, the cube and a weather tool.
bool loadDialogBaseData(CDataPool& pool) {
    // Starts from the shared test data and appends to it, so the entries the other screens rely on
    // stay present.
    respack::BaseDataXml xml = DataPoolEnv::baseDataXml();
    // Para1 decides about the cube button: with 1 the weather panel has three buttons, with 0, as
    // in the next scene, only two.
    xml.item("Scenes", {{"Id", "11301"}, {"Type", "23"}, {"PngId", "7604"}, {"Para1", "1"}, {"Name", gbk("晴天")},
                        {"Dscp", gbk("晴天")}});
    xml.item("Scenes", {{"Id", "11302"}, {"Type", "23"}, {"PngId", "7605"}, {"Para1", "0"}, {"Name", gbk("多云")},
                        {"Dscp", gbk("多云")}});
    // Each name also serves as the description, so the text shown for medal 11402 is expected to
    // be the second entry here.
    const char* medals[] = {"养殖新手", "勤劳牧场主", "繁殖达人", "图鉴收藏家", "热心邻居",
                            "比赛冠军", "丰收能手", "幸运之星", "百日牧场"};
    // Ids run from 11401 to 11409 and pictures from 7611 to 7619. Nine is one more than the eight
    // cells of a medal page, which forces a second page.
    for (int i = 0; i < 9; ++i)
        xml.item("Scenes", {{"Id", std::to_string(11401 + i)}, {"Type", "24"}, {"PngId", std::to_string(7611 + i)},
                            {"Name", gbk(medals[i])}, {"Dscp", gbk(medals[i])}});
    xml.item("Tools", {{"Id", "11191"}, {"Type", "28"}});
    xml.item("Tools", {{"Id", "15501"}, {"Type", "29"}});
    TiXmlDocument doc;
    // The base data is loaded only from a document that parsed; false from either step ends SetUp
    // with a fatal failure.
    return parseXmlText(doc, respack::writeBaseDataXml(xml).c_str()) && pool.getBaseData().loadBaseData(doc);
}

// Reads the whole file into memory so that a fixture can edit the scenario before the server gets
// it. A file that cannot be opened gives an empty string.
std::string demoScenario() {
    std::ifstream in(demoScenarioPath());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Common ground of the dialog tests. The constructor only fills setup, and SetUp then starts the
// environment with it, so a derived fixture that wants other server data changes setup in its own
// constructor. The helpers hold the pool lock while they touch views or pool data.
class InfoDialogs : public ScreenTestEnv {
protected:
    InfoDialogs() {
        setup.texts = mainScreenTexts();
        // The texts hold nothing but their conversions, and the checks expect them back as the id
        // with its arguments: 53260 with the fee 100 reads "[53260:100]". A conversion here has to
        // agree with the arguments the dialog passes for that id.
        setup.texts.insert(
            setup.texts.end(),
            {{53311, ""},    {53312, "%s"},   {53313, "%s"},   {53314, "%d%d"}, {53315, "%d%d"}, {53316, ""},
             {53317, "%s"},  {53370, "%d"},   {53364, ""},     {51005, ""},     {53345, ""},     {53346, "%d"},
             {53253, ""},    {53254, ""},     {53255, "%d"},   {53258, "%d"},   {53119, ""},     {53260, "%d"},
             {53261, ""},    {53351, ""},     {53352, ""},     {53353, ""},     {53354, ""},     {53355, ""},
             {53356, ""},    {53004, ""},     {53009, ""},     {51002, ""},     {53125, ""},     {53126, ""},
             {53242, ""},    {41074, ""},     {53074, "%s%s"}, {53075, "%s"},   {51034, ""},     {51041, ""},
             {9999, ""},     {53324, ""}});
        setup.pictures = MainScreenEnv::pictures();
        setup.pictures[8088] = 0xF0E0C0FF;
        setup.pictures[2100057] = 0x20C040FF;
        setup.pictures[2100059] = 0x2040E0FF;
        setup.scenario = demoScenario();
        // The 32 avatars make four pages of ten places. Their green byte steps by 0x10 with the
        // number modulo 8, so neighbours differ: 801 is 0x407080FF, 807 is 0x40D080FF and 808
        // starts over at 0x406080FF.
        for (int photo = 801; photo <= 832; ++photo) setup.pictures[photo] = 0x406080FFu + static_cast<uint32_t>(photo % 8) * 0x100000u;
    }

    void SetUp() override {
        ScreenTestEnv::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so without this
        // check the steps below would run on an environment that never came up.
        if (HasFatalFailure()) return;
        // The code is static and outlives a test, so it is cleared before and after; otherwise a
        // page or reply opened by one test would still show in the next.
        ExitCode::s_RetCode = 0;
        CRanchInfoService::install();
        // The base data goes in before the ranch is requested, because ranch data points into it:
        // the scene's weather is a pointer to a base scene.
        ASSERT_TRUE(locked([&] {
            dataPool()->loadUserSaveDir();
            return loadDialogBaseData(*dataPool());
        }));
        // The pack and the private messages are asked for on top of the default sections. The cube
        // button needs the tools in the pack, and the delete test needs messages left at the
        // player's ranch.
        ASSERT_TRUE(load(kPlayer, WHOSE_OWN_RANCH, 7 | STT_BIT_PACK | STT_BIT_PRVMSG));
    }
    void TearDown() override {
        ExitCode::s_RetCode = 0;
        ScreenTestEnv::TearDown();
        CRanchInfoService::uninstall();
    }

    // Requests a ranch and waits for the answer. False means that no further query was answered.
    bool load(uint32_t uid, e_whose_ranch whose, unsigned sections = 7) {
        // Counted before the request starts, since the server may record it at once; a later count
        // could already include it and the wait would then be for one query too many.
        const size_t before = queries().size();
        locked([&] {
            (new RanchInfoRequest(uid, RANCH_UPDATE_FULL, whose))->startRequest(sections);
            return 0;
        });
        return answered(before + 1);
    }
    // The pool is switched to the friend only after that ranch has arrived, and the ranch kind and
    // the id change under one lock, so no frame sees one without the other.
    bool visit(uint32_t uid) {
        if (!load(uid, WHOSE_FRIEND_RANCH)) return false;
        locked([&] {
            dataPool()->setCurRanch(WHOSE_FRIEND_RANCH);
            dataPool()->setCurRanchId(uid);
            return 0;
        });
        return true;
    }
    // Opens the info centre and draws two frames before its buttons are tapped. The result is null
    // when it did not open, which the openers below pass on.
    CMessFrame* centre() {
        CMessFrame* c = open<CMessFrame>(NavigateAction::VIEW_ID_MESS);
        frames(2);
        return c;
    }
    // Ids repeat between screens: the centre's view of that id first.
    CView* at(int id) {
        return locked([&] {
            CView* c = ui.find(NavigateAction::VIEW_ID_MESS);
            CView* v = c ? c->findViewById(id) : nullptr;
            return v ? v : ui.find(id);
        });
    }
    bool tapIn(int id) { return tapView(at(id)); }
    // Null counts as not shown, so a view that was never made fails a check for being shown
    // instead of crashing it.
    bool shown(CView* v) { return locked([&] { return v && v->isAbsoluteVisible(); }); }
    // Gives the newest toast, or an empty string when there was none yet.
    std::string lastToast() {
        const auto t = world().toasts();
        return t.empty() ? std::string() : t.back();
    }
    template <class T>
    T* content(int id) {
        // Null both when no view has the id and when the view found is of another type, so one
        // check by the caller covers the two.
        return locked([&] { return dynamic_cast<T*>(ui.find(id)); });
    }
};

// ---- match sign-up ----------------------------------------------------------------

class MatchSignUp : public InfoDialogs {
protected:
    // The menu's match button: the list asked for and the dialog shown.
    CMatchSignUpDialog* openDialog() {
        if (!centre()) return nullptr;
        // The list comes from the server, so the tap is followed by a wait for the reply and only
        // then by the frames that show the dialog.
        if (!tapIn(M::buttonId(M::TYPE_MATCH)) || !settle()) return nullptr;
        frames(2);
        return content<CMatchSignUpDialog>(NavigateAction::VIEW_ID_MATCH_SIGN_UP);
    }
    // Changes the client's numbers only, not the server's. The limits are fixed at level 10 and a
    // fee of 100, which are the numbers the toasts and the box then show.
    void setPlayer(uint32_t level, uint32_t gold) {
        locked([&] {
            dataPool()->m_myUserInfo.uLevel = level;
            dataPool()->m_myUserInfo.uGold = gold;
            dataPool()->m_nParam[CDataPool::PARAM_MATCH_LEVEL] = 10;
            dataPool()->m_nParam[CDataPool::PARAM_MATCH_FEE] = 100;
            return 0;
        });
    }
};

TEST_F(MatchSignUp, SignUpAndPageButtonsWearTheirKindsPicturesAndTheThirdIsHidden) {
    CMatchSignUpDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Opening the dialog asks for the match list once.
    EXPECT_EQ(queries(3711).size(), 1u);
    EXPECT_TRUE(shown(dialog));
    locked([&] {
        EXPECT_EQ(dialog->getLaidOutCount(), 2);
        EXPECT_EQ(dialog->getButton(0)->getTextureIdOrNone(), 2100057);
        EXPECT_EQ(dialog->getButton(1)->getTextureIdOrNone(), 2100059);
        EXPECT_FALSE(dialog->getButton(2)->isVisible());
        EXPECT_EQ(dialog->getLineTitle(0)->getText(), gbk("规则"));
        EXPECT_FALSE(dialog->getLineTitle(1)->isVisible()) << "one description line";
        // Two buttons: 60 from either edge.
        const int boardLeft = dialog->getButton(0)->getParentView()->getPos().x;
        // Both positions are in the same coordinates, so the board's left edge is subtracted to
        // get the distance within the board.
        EXPECT_EQ(dialog->getButton(0)->getPos().x - boardLeft, 60);
    });
    EXPECT_EQ(CMatchSignUpDialog::getTextureId(103), 2100058);
    EXPECT_EQ(CMatchSignUpDialog::getTextureId(104), 2100060);
    // A kind that the table lacks gives 0, which a button treats as having no picture.
    EXPECT_EQ(CMatchSignUpDialog::getTextureId(105), 0);
    saveFrame("match");
}

TEST_F(MatchSignUp, TheSignUpAsksThenSendsTheMatchIdAndSaysSo) {
    CMatchSignUpDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The gold is read and put back unchanged, because the server charges its own account; a
    // made-up amount would break the comparison at the end. Less than the fee would stop the
    // sign-up before it is sent.
    const uint32_t gold = locked([&] { return dataPool()->m_myUserInfo.uGold; });
    ASSERT_GE(gold, 100u);
    setPlayer(12, gold);
    ASSERT_TRUE(tapView(dialog->getButton(0)));
    ASSERT_TRUE(world().boxShown());
    // The fee is put into the question, and the request waits for the answer to it.
    EXPECT_EQ(world().boxText(), "[53260:100]");
    EXPECT_TRUE(queries(3712).empty()) << "nothing before the box's button";
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(world().box()->getPositiveButton()); })));
    ASSERT_TRUE(settle());
    const auto applied = queries(3712);
    ASSERT_EQ(applied.size(), 1u);
    // RID is the id of the match in the scenario, which shows that the button sends its own match.
    EXPECT_EQ(applied[0].value("RID"), "1");
    EXPECT_EQ(lastToast(), "[53261]");
    EXPECT_TRUE(shown(dialog)) << "the dialog stays open";
    EXPECT_EQ(locked([&] { return dataPool()->m_myUserInfo.uGold; }), gold - 100) << "the server charged the fee";
}

TEST_F(MatchSignUp, TooLowALevelOrTooLittleGoldSendsNothing) {
    CMatchSignUpDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Level 9 is below the limit of 10, so the toast comes at once and no box opens, although 500
    // gold would do.
    setPlayer(9, 500);
    ASSERT_TRUE(tapView(dialog->getButton(0)));
    EXPECT_EQ(lastToast(), "[53258:10]");
    EXPECT_FALSE(world().boxShown());

    // Level 10 is just enough, so the box opens. The gold is looked at only after the
    // confirmation: 99 is one short of the fee, and the toast names 100.
    setPlayer(10, 99);
    ASSERT_TRUE(tapView(dialog->getButton(0)));
    ASSERT_TRUE(world().boxShown());
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(world().box()->getPositiveButton()); })));
    // No request is expected, so a few frames are drawn in place of waiting for a reply.
    frames(3);
    EXPECT_EQ(lastToast(), "[53255:100]");
    EXPECT_TRUE(queries(3712).empty());
}

TEST_F(MatchSignUp, ADescriptionLineOpensTheMessageBoxWithItsWholeText) {
    CMatchSignUpDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(dialog->getLineText(0)); })));
    auto* box = content<CMsgDialog>(NavigateAction::VIEW_ID_MSG_DIALOG);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(shown(box));
    EXPECT_EQ(box->getTitle()->getText(), "[53345]");
    // The box takes its title from the text table but its body from the match data, in the
    // encoding the server's text was converted to.
    EXPECT_EQ(box->getText()->getText(), gbk("比赛期间收获最多"));
    // The message box lies over the sign-up and its button hides only itself; the sign-up needs
    // its own close button.
    ASSERT_TRUE(tap(CMsgDialog::kOkId));
    EXPECT_FALSE(shown(box));
    EXPECT_TRUE(shown(dialog)) << "the sign-up stays under it";
    ASSERT_TRUE(tap(CMatchSignUpDialog::kCloseId));
    EXPECT_FALSE(shown(dialog));
}

// A kind the table lacks: no picture, and its page opens with the session.
class MatchPageButton : public MatchSignUp {
protected:
    MatchPageButton() {
        // The base constructors have already filled the scenario and the server has not started
        // yet, so an edit here reaches it. Only the first occurrence is replaced, which belongs to
        // button 0.
        std::string& xml = setup.scenario;
        const std::string from = "<Type>101</Type>";
        const size_t at = xml.find(from);
        if (at != std::string::npos) xml.replace(at, from.size(), "<Type>105</Type>");
        const std::string url = "<Url>/web/match?id=1</Url>";
        const size_t u = xml.find(url);
        // The ampersand has to be escaped inside XML and arrives as a plain one. The blank and the
        // Chinese character are there to show that the address is not percent-encoded.
        if (u != std::string::npos) xml.replace(u, url.size(), "<Url>http://127.0.0.1/m?t=a b&amp;n=二</Url>");
    }
};

TEST_F(MatchPageButton, AnUnknownKindHasNoPictureAndOpensItsPageUnencoded) {
    CMatchSignUpDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // getTextureIdOrNone reports a missing picture as -1, although getTextureId gives 0 for such a
    // kind.
    EXPECT_EQ(locked([&] { return dialog->getButton(0)->getTextureIdOrNone(); }), -1) << "texture 0: none drawn";
    locked([&] {
        // The id is above 2147483647, so it would turn negative if it were printed as a signed
        // 32-bit number. The other two values hold characters that URL encoding would change.
        dataPool()->setLoginSession(3000000000u, "S+1", "K/=");
        return 0;
    });
    ASSERT_TRUE(tapView(dialog->getButton(0)));
    // The page is not opened in the dialog: the tap leaves a return code and puts the address into
    // the pool, with the session fields joined by an ampersand because the address already has a
    // question mark.
    EXPECT_EQ(ExitCode::s_RetCode.load(), ExitCode::RET_MATCH_PAGE);
    EXPECT_EQ(locked([&] { return dataPool()->m_strWebUrl; }),
              "http://127.0.0.1/m?t=a b&n=" + gbk("二") + "&Session=S+1&UID=3000000000&SKey=K/=");
    EXPECT_FALSE(world().boxShown());
}

// ---- message detail ---------------------------------------------------------------

class MessDetail : public InfoDialogs {
protected:
    // Fills the fields that all message kinds share and returns the same object as its base type.
    // The casts back in add are valid because each one names the type that was just created.
    static tag_user_mess* fillUser(tag_user_mess* m, uint32_t id, uint32_t sender, const char* text) {
        m->uID = id;
        m->USender = sender;
        // One of the avatar pictures set up by the fixture, so the sender's picture can be drawn.
        m->uPhotoID = 805;
        m->strName = "name" + std::to_string(id);
        m->strMsg = text;
        m->Time = "1700000000";
        return m;
    }
    // A dialog of that kind in a stand-in parent, filled with the message at
    // index of the shown ranch's list.
    CMessDialog* dialogFor(int kind, int index) {
        // The message is looked up for the ranch currently shown, so showRanch and add come before
        // this call. Each call adds another transparent parent with its own dialog; earlier ones
        // are left in place.
        return locked([&] {
            CView* parent = new CFrame();
            parent->setSize(480, 320);
            parent->setAlpha(0.0f);
            uiManager()->addContentView(parent);
            auto* dialog = new CMessDialog(kind);
            dialog->setModal(true);
            parent->addChild(dialog, 0, 0, true);
            // Broadcasts and news have a single list, so they are found even while a friend's
            // ranch is shown; left messages and events are taken from the shown ranch's own list.
            BaseMess* m = dataPool()->m_messData.getMessVecElement(kind, index, dataPool()->getShownRanch());
            EXPECT_TRUE(dialog->fill(m, static_cast<unsigned>(index)));
            return dialog;
        });
    }
    void clearLists() {
        locked([&] {
            MessData& d = dataPool()->m_messData;
            // These two kinds are cleared once, the next two for both ranches, since their lists
            // are kept apart by ranch.
            for (int kind : {MESS_BRD, MESS_NEWS})
                d.clearMessVec(kind, WHOSE_OWN_RANCH);
            for (int kind : {MESS_PRV, MESS_DYN})
                for (e_whose_ranch w : {WHOSE_OWN_RANCH, WHOSE_FRIEND_RANCH}) d.clearMessVec(kind, w);
            return 0;
        });
    }
    // The ranch matters only for left messages and events, and the type only for events; for the
    // other kinds both are ignored. The new message is handed over to the message data.
    void add(int kind, e_whose_ranch whose, uint32_t id, uint32_t sender, uint32_t type = 0) {
        locked([&] {
            MessData& d = dataPool()->m_messData;
            const char* text = "text";
            switch (kind) {
            case MESS_BRD: d.addSpeakerMess(static_cast<tag_speaker_mess*>(fillUser(new tag_speaker_mess(), id, sender, text))); break;
            case MESS_NEWS: d.addNewsMess(static_cast<tag_news_mess*>(fillUser(new tag_news_mess(), id, sender, text))); break;
            case MESS_PRV:
                d.addLeaveMess(static_cast<tag_leave_mess*>(fillUser(new tag_leave_mess(), id, sender, text)), whose);
                break;
            case MESS_DYN: {
                auto* m = static_cast<tag_dyn_mess*>(fillUser(new tag_dyn_mess(), id, sender, text));
                m->Type = type;
                d.addDynMess(m, whose);
                break;
            }
            default: break;
            }
            return 0;
        });
    }
    // Switches only what the pool regards as shown. Nothing is loaded, so the lists hold just what
    // the test has added.
    void showRanch(e_whose_ranch whose) {
        locked([&] {
            dataPool()->setCurRanch(whose);
            dataPool()->setCurRanchId(whose == WHOSE_OWN_RANCH ? kPlayer : kNeighbour);
            return 0;
        });
    }
    // Names are joined in a fixed order, each followed by a blank, so a single string compare
    // covers the whole set. A button that does not exist and one that is hidden are both left out.
    std::string visibleButtons(CMessDialog* d) {
        return locked([&] {
            std::string s;
            const std::pair<int, const char*> names[] = {{D::ID_VISIT, "visit "},       {D::ID_REPLY, "reply "},
                                                         {D::ID_DELETE, "delete "},     {D::ID_ADD_FRIEND, "add "},
                                                         {D::ID_MANAGE, "manage "}};
            for (const auto& [id, name] : names)
                if (CButton* b = d->getButton(id))
                    if (b->isVisible()) s += name;
            return s;
        });
    }
};

// Which buttons a message shows, by kind, sender and the ranch shown.
TEST_F(MessDetail, TheButtonsFollowKindSenderAndRanch) {
    struct Row {
        int kind;
        uint32_t sender;
        bool own;
        const char* expected;
    };
    const uint32_t self = kPlayer, other = 20009;
    // Senders 0 and 1 can never be visited, and 0 cannot be answered either. Sender 1 can be
    // answered in left messages and events but not in broadcasts or news. The player's own id gets
    // neither button on a broadcast or an event, yet both on a left message.
    const Row rows[] = {
        {MESS_BRD, 0, true, ""},           {MESS_BRD, 1, true, ""},
        {MESS_BRD, self, true, ""},        {MESS_BRD, other, true, "visit reply "},
        {MESS_BRD, other, false, "visit reply "},
        {MESS_NEWS, 1, true, ""},          {MESS_NEWS, other, true, "visit reply "},
        {MESS_PRV, 0, true, "delete "},    {MESS_PRV, 1, true, "reply delete "},
        {MESS_PRV, self, true, "visit reply delete "},
        {MESS_PRV, other, true, "visit reply delete "},
        {MESS_PRV, other, false, "visit reply "},  // a visited ranch's message is never deleted
        {MESS_DYN, 0, true, "add "},       {MESS_DYN, 1, true, "reply add "},
        {MESS_DYN, self, true, "add "},    {MESS_DYN, other, true, "visit reply add "},
        {MESS_DYN, other, false, "visit reply "},  // the friend request is the owner's
        {MESS_DYN, 1, false, "reply "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + " from " + std::to_string(r.sender) + (r.own ? " at home" : " visiting"));
        // Emptied for each row so that the message added next is the one at index 0.
        clearLists();
        showRanch(r.own ? WHOSE_OWN_RANCH : WHOSE_FRIEND_RANCH);
        // The event type is passed for each kind, but only an event keeps it; this is what brings
        // up the add button in the event rows.
        add(r.kind, r.own ? WHOSE_OWN_RANCH : WHOSE_FRIEND_RANCH, 500, r.sender, D::kEventFriendRequest);
        CMessDialog* d = dialogFor(r.kind, 0);
        EXPECT_EQ(visibleButtons(d), r.expected);
        // The visit target is the sender even where no visit button is shown, as with senders 0
        // and 1.
        EXPECT_EQ(locked([&] { return d->getVisitTarget(); }), r.sender);
    }
    // An own event of type 6 offers the friends screen instead.
    clearLists();
    showRanch(WHOSE_OWN_RANCH);
    add(MESS_DYN, WHOSE_OWN_RANCH, 501, other, D::kEventFriendAdded);
    EXPECT_EQ(visibleButtons(dialogFor(MESS_DYN, 0)), "visit reply manage ");
}

TEST_F(MessDetail, PagingStopsAtBothEndsAndCountsTheShownRanchsList) {
    clearLists();
    // The two lists differ in length, three at home and two at the friend's, so a counter of "1/2"
    // proves that the friend's list is the one counted.
    for (uint32_t id : {10, 11, 12}) add(MESS_DYN, WHOSE_OWN_RANCH, id, 20009);
    for (uint32_t id : {20, 21}) add(MESS_DYN, WHOSE_FRIEND_RANCH, id, 20009);
    showRanch(WHOSE_FRIEND_RANCH);
    CMessDialog* d = dialogFor(MESS_DYN, 0);
    const auto text = [&] { return locked([&] { return d->getSpinner()->getSpinText(); }); };
    EXPECT_EQ(text(), "1/2");
    // An ASSERT inside a lambda leaves only the lambda; the counter check after each step would
    // then show that the page did not move.
    const auto step = [&](bool next) { ASSERT_TRUE(tapView(next ? d->getSpinner()->getPlusButton() : d->getSpinner()->getMinusButton())); };
    step(false);
    EXPECT_EQ(text(), "1/2") << "no wrap at the start";
    step(true);
    EXPECT_EQ(text(), "2/2");
    EXPECT_EQ(locked([&] { return d->getShownId(); }), 21u);
    step(true);
    EXPECT_EQ(text(), "2/2") << "no wrap at the end";
    step(false);
    EXPECT_EQ(text(), "1/2");
    EXPECT_EQ(locked([&] { return d->getShownId(); }), 20u);
}

// On a visited ranch the reply goes to the sender of the message shown, not to
// the sender of the own message at that place; that message is never deleted.
TEST_F(MessDetail, OnAVisitedRanchReplyAndDeleteAddressTheMessageShown) {
    clearLists();
    // Both messages stand at index 0 of their lists but have different senders, so a reply that
    // looked in the wrong list would go to 20002 instead of 20005.
    add(MESS_PRV, WHOSE_OWN_RANCH, 31, 20002);
    add(MESS_PRV, WHOSE_FRIEND_RANCH, 900, 20005);
    showRanch(WHOSE_FRIEND_RANCH);
    CMessDialog* d = dialogFor(MESS_PRV, 0);
    ASSERT_TRUE(tapView(d->getButton(D::ID_REPLY)));
    EXPECT_EQ(ExitCode::s_RetCode.load(), ExitCode::RET_LEAVE_MESS);
    EXPECT_EQ(locked([&] { return dataPool()->m_nLeaveMessUid; }), 20005u);
    EXPECT_FALSE(shown(d));

    // The delete button is hidden on a visited ranch, so the handler is called directly to show
    // that it refuses by itself and does not rely on the button being absent.
    locked([&] { d->didDelete(); });
    EXPECT_EQ(lastToast(), "[53004]");
    EXPECT_TRUE(queries(2007).empty());
    EXPECT_NE(locked([&] { return dataPool()->m_messData.getMessElementById(MESS_PRV, 31, WHOSE_OWN_RANCH); }), nullptr)
        << "the own message at that place stays";
}

// At home the delete asks, then deletes the message shown by its id, and the
// reply closes the dialog and the box.
TEST_F(MessDetail, AtHomeDeleteAsksThenDeletesTheMessageShown) {
    ASSERT_NE(centre(), nullptr);
    // The id is copied now because the message object is gone once the delete has been answered.
    const uint32_t shownId = locked([&] {
        BaseMess* m = dataPool()->m_messData.getMessVecElement(MESS_PRV, 1, WHOSE_OWN_RANCH);
        return m ? m->uID : 0u;
    });
    ASSERT_NE(shownId, 0u) << "the demo ranch holds two left messages";
    // Index 1 is chosen rather than 0, so a delete that always took the first message would send
    // another id.
    CMessDialog* d = dialogFor(MESS_PRV, 1);
    ASSERT_TRUE(tapView(d->getButton(D::ID_DELETE)));
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxTitle(), "[53009]");
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(world().box()->getPositiveButton()); })));
    ASSERT_TRUE(settle());
    const auto deleted = queries(2007);
    ASSERT_EQ(deleted.size(), 1u);
    // The request names the message by its id and not by its place in the list.
    EXPECT_EQ(deleted[0].value("MsID"), std::to_string(shownId));
    EXPECT_FALSE(shown(d));
    EXPECT_FALSE(world().boxShown());
    EXPECT_EQ(locked([&] { return dataPool()->m_messData.getMessElementById(MESS_PRV, shownId, WHOSE_OWN_RANCH); }),
              nullptr);
}

// The friend request of an event: accepted on the server (3105 for the sender),
// the sender is a friend, the dialog goes and says so.
TEST_F(MessDetail, AcceptingAFriendRequestSendsItForTheSenderAndCloses) {
    clearLists();
    showRanch(WHOSE_OWN_RANCH);
    add(MESS_DYN, WHOSE_OWN_RANCH, 700, kRequester, D::kEventFriendRequest);
    CMessDialog* d = dialogFor(MESS_DYN, 0);
    ASSERT_TRUE(tapView(d->getButton(D::ID_ADD_FRIEND)));
    ASSERT_TRUE(settle());
    const auto sent = queries(3105);
    ASSERT_EQ(sent.size(), 1u);
    // FarmID carries the sender of the event, since it is the sender who becomes the friend.
    EXPECT_EQ(sent[0].value("FarmID"), std::to_string(kRequester));
    EXPECT_EQ(lastToast(), "[53242]");
    EXPECT_FALSE(shown(d));
    EXPECT_NE(locked([&] { return dataPool()->m_friendData.getFriendInfoById(kRequester); }), nullptr);
}

// The reply's new friend takes the key the friend order gives a newcomer: the
// first key less one (a first key of 0 stays 0), 1000000 in an empty order;
// larger keys first, so it lands second. Refusals add nobody.
TEST_F(MessDetail, TheAcceptedFriendIsKeyedByTheFriendOrder) {
    struct Case {
        std::vector<std::pair<uint32_t, uint32_t>> friends;  // id, key
        unsigned result;
        uint32_t key;
        int index;
        const char* toast;
    };
    // The cases cover an empty order, a key to count down from, a key already at 0 and the two
    // refusals. Index -1 stands for no new entry, and its key is not compared.
    const Case cases[] = {{{}, 0, 1000000u, 0, "[53242]"},
                          {{{20007, 500}}, 0, 499u, 1, "[53242]"},
                          {{{20007, 0}}, 0, 0u, 1, "[53242]"},
                          {{{20007, 500}}, 1, 0u, -1, "[53125]"},
                          {{{20007, 500}}, 2, 0u, -1, "[53126]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + " " + std::to_string(c.key));
        locked([&] {
            FriendData& f = dataPool()->m_friendData;
            f.clearFriendData();
            for (const auto& [id, key] : c.friends) f.addNewFriend(id, key);
            // The reply handler is called directly with a result code, so no dialog and no server
            // take part and each code can be tried in turn.
            MessActDelegate(nullptr).didAddConfirmFriend(c.result, kRequester);
            const tag_friend_sort_info* entry = f.getFriendInfoById(kRequester);
            if (c.index < 0) {
                // For a refusal the check ends here; the return leaves only the lambda, and the
                // toast is still compared below.
                EXPECT_EQ(entry, nullptr);
                return;
            }
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->uSort, c.key);
            // Key 499 sorts behind 500 and gives index 1. With two keys of 0 the newcomer also
            // stands second, so equal keys keep the earlier friend in front.
            EXPECT_EQ(f.getFriendInfoByIndex(c.index), entry);
        });
        EXPECT_EQ(lastToast(), c.toast);
    }
}

TEST_F(MessDetail, AMessageGoneMeanwhileSendsNoFriendRequest) {
    clearLists();
    showRanch(WHOSE_OWN_RANCH);
    add(MESS_DYN, WHOSE_OWN_RANCH, 700, kRequester, D::kEventFriendRequest);
    CMessDialog* d = dialogFor(MESS_DYN, 0);
    // The message disappears while its dialog is open. The tap must therefore find it again in the
    // lists before using it, and answers with a toast when it is not there.
    clearLists();
    ASSERT_TRUE(tapView(d->getButton(D::ID_ADD_FRIEND)));
    EXPECT_EQ(lastToast(), "[53004]");
    EXPECT_TRUE(queries(3105).empty());
}

// The info centre's lists open it: the broadcast tab's row.
TEST_F(MessDetail, TheCentresListOpensItForTheRowChosen) {
    CMessFrame* c = centre();
    ASSERT_NE(c, nullptr);
    locked([&] {
        // Moves the centre to the broadcast tab; the wait that follows lets any request this
        // starts finish before the list is read.
        c->locateMessByIndex(MESS_BRD, 1);
        return 0;
    });
    ASSERT_TRUE(settle());
    CNewsListFrame* list = locked([&] { return c->getMessPanel()->getCurList(); });
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tapView(locked([&] { return list->getCell(1); })));
    CMessDialog* d = locked([&] { return list->getMessDialog(); });
    ASSERT_NE(d, nullptr);
    // The dialog hangs on the centre and not on the list that opened it, and it carries the index
    // of the row tapped.
    EXPECT_EQ(locked([&] { return d->getParent(); }), c);
    EXPECT_EQ(d->getIndex(), 1u);
    EXPECT_TRUE(shown(d));
    saveFrame("message");
}

// ---- avatar picker ----------------------------------------------------------------

class AvatarPicker : public InfoDialogs {
protected:
    PhotoSetDialog* openPicker() {
        if (!centre()) return nullptr;
        if (!tapIn(FormInfoFrame::ID_PHOTO_BUTTON)) return nullptr;
        frames(2);
        // The helper at takes the lock once more inside this one, so locked must stay usable when
        // nested on the same thread.
        return locked([&] { return dynamic_cast<PhotoSetDialog*>(at(NavigateAction::VIEW_ID_PHOTO_SET)); });
    }
    // Taps the real arrow and draws two frames so that the cells show the new page. A tap that
    // fails ends this helper only, and the counter checks in the tests catch it.
    void page(PhotoSetDialog* d, bool next) {
        ASSERT_TRUE(tapView(locked([&] {
            SpinFrame* s = d->getGridFrame()->getSpinner();
            return static_cast<CView*>(next ? s->getPlusButton() : s->getMinusButton());
        })));
        frames(2);
    }
    std::string spin(PhotoSetDialog* d) { return locked([&] { return d->getGridFrame()->getSpinner()->getSpinText(); }); }
    // Cells are found by their place on the page shown, from 0 to 9, and not by picture; the same
    // place holds another picture after paging.
    PhotoGridCell* cell(PhotoSetDialog* d, int i) {
        return locked([&] { return dynamic_cast<PhotoGridCell*>(d->getGridFrame()->getGrid()->getChildViewById(i)); });
    }
};

TEST_F(AvatarPicker, PageThreePlaceSevenIsPicture828AndPagesStopAtOneAndFour) {
    PhotoSetDialog* d = openPicker();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(shown(d));
    EXPECT_EQ(locked([&] { return d->getParent(); }), ui.find(NavigateAction::VIEW_ID_MESS)) << "in the info centre";
    EXPECT_EQ(spin(d), "1/4");
    EXPECT_EQ(locked([&] { return d->getPreview()->getTextureIdOrNone(); }), 801) << "the current avatar first";
    // Back from page 1 stays on page 1, so this spinner does not wrap.
    page(d, false);
    EXPECT_EQ(spin(d), "1/4");
    page(d, true);
    page(d, true);
    EXPECT_EQ(spin(d), "3/4");
    ASSERT_TRUE(tapView(cell(d, 7)));
    // Pages count from 1 and places from 0: 801 plus 2 times 10 plus 7 is 828.
    EXPECT_EQ(d->getChosen(), 828u);
    EXPECT_EQ(locked([&] { return d->getPreview()->getTextureIdOrNone(); }), 828);
    EXPECT_TRUE(locked([&] { return cell(d, 7)->getMask()->isVisible(); }));
    page(d, true);
    // The first of these two steps reaches page 4 and the second has nowhere to go.
    page(d, true);
    EXPECT_EQ(spin(d), "4/4");
    std::vector<int> pictures;
    int hidden = 0;
    for (int i = 0; i < PhotoGridFrame::kPerPage; ++i) {
        PhotoGridCell* c = cell(d, i);
        ASSERT_NE(c, nullptr);
        if (locked([&] { return c->isVisible(); }))
            pictures.push_back(locked([&] { return c->getPicture()->getTextureIdOrNone(); }));
        else
            ++hidden;
    }
    // Three full pages use 801 to 830, which leaves two pictures. The other eight cells still
    // exist and are only hidden.
    EXPECT_EQ(pictures, (std::vector<int>{831, 832}));
    EXPECT_EQ(hidden, 8);
    EXPECT_EQ(d->getChosen(), 828u) << "paging keeps the choice";
    saveFrame("avatars");
}

TEST_F(AvatarPicker, OkWithTheAvatarInUseSendsNothingAnotherIsSentAndHidingGoesBackToPageOne) {
    PhotoSetDialog* d = openPicker();
    ASSERT_NE(d, nullptr);
    // Place 0 of page 1 is 801, the avatar already in use, so the confirmation closes the picker
    // with a toast and spares the server a request.
    ASSERT_TRUE(tapView(cell(d, 0)));
    ASSERT_TRUE(tap(PhotoSetDialog::kOkId));
    EXPECT_EQ(lastToast(), "[53364]");
    EXPECT_TRUE(queries(3003).empty());
    EXPECT_FALSE(shown(d));

    ASSERT_TRUE(tapIn(FormInfoFrame::ID_PHOTO_BUTTON));
    frames(2);
    page(d, true);
    // Page 2, place 4 is 801 plus 10 plus 4, which is 815.
    ASSERT_TRUE(tapView(cell(d, 4)));
    ASSERT_TRUE(tap(PhotoSetDialog::kOkId));
    ASSERT_TRUE(settle());
    const auto sent = queries(3003);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].query.find("815"), std::string::npos) << sent[0].query;
    // The picker is hidden and not destroyed, which is why the same pointer still works here.
    // Hiding resets the page but keeps the choice.
    EXPECT_EQ(spin(d), "1/4") << "hiding goes back to page 1";
    EXPECT_EQ(d->getChosen(), 815u);
}

// The grid tells its delegate the index in the whole list with the picture.
TEST_F(AvatarPicker, TheGridGivesItsDelegateTheIndexAndThePicture) {
    // Writes into a vector owned by the test, so the results can be compared after the locked
    // block without touching the delegate again.
    struct Recorder : GridDataDelegate {
        std::vector<std::pair<unsigned, unsigned>>* got;
        void didRecvPhotoSetGridData(unsigned index, unsigned picture) override { got->emplace_back(index, picture); }
    };
    std::vector<std::pair<unsigned, unsigned>> got;
    locked([&] {
        auto* frame = new PhotoGridFrame();
        frame->setSize(220, 150);
        uiManager()->addContentView(frame);
        auto* r = new Recorder();
        r->got = &got;
        frame->setGridDataDelegate(r);
        // The argument is the page being left: 1 leads to page 2 and 2 leads to page 3. The click
        // then uses the page the frame itself reports.
        frame->didPageIncrease(1);
        frame->didPageIncrease(2);
        frame->didClickGrid(frame->getCurPage(), 7);
        uint32_t picture = 0;
        frame->getGridContent(picture, 3, 7);
        EXPECT_EQ(picture, 828u);
        EXPECT_EQ(frame->getCurPos(), 7);
    });
    // The index counts over all pages from 0: 2 times 10 plus 7 is 27, one entry for the one
    // click.
    EXPECT_EQ(got, (std::vector<std::pair<unsigned, unsigned>>{{27u, 828u}}));
}

// ---- medals -----------------------------------------------------------------------

class Medals : public InfoDialogs {
protected:
    CBadgeDialog* openMedals() {
        if (!centre()) return nullptr;
        // The medals come from the server, so the reply is awaited before the dialog is looked up.
        if (!tapIn(M::buttonId(M::TYPE_BADGE)) || !settle()) return nullptr;
        frames(2);
        return content<CBadgeDialog>(NavigateAction::VIEW_ID_BADGE);
    }
    std::vector<bool> shownCells(CBadgeDialog* d) {
        return locked([&] {
            std::vector<bool> v;
            // A page has eight places. A place without a cell counts as empty in the same way as
            // one whose cell is hidden.
            for (int i = 0; i < 8; ++i) {
                CView* c = d->getTable()->getCell(i);
                v.push_back(c && c->isVisible());
            }
            return v;
        });
    }
};

TEST_F(Medals, NineMedalsMakeTwoPagesTheSecondWithOneCell) {
    CBadgeDialog* d = openMedals();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(queries(3714).size(), 1u);
    EXPECT_TRUE(shown(d));
    EXPECT_FALSE(shown(d->getEmptyText()));
    EXPECT_EQ(locked([&] { return dataPool()->m_medalData.getMedalSize(); }), 9);
    EXPECT_EQ(locked([&] { return d->getTable()->numberOfPage(); }), 2);
    EXPECT_EQ(shownCells(d), std::vector<bool>(8, true));
    locked([&] {
        // Cell 1 shows medal 11401 and cell 2 shows 11402, so a cell's number is its index in the
        // medal data and not the distance from the first medal id.
        auto* cell = dynamic_cast<CBadgeListCell*>(d->getTable()->getCell(1)->getChildViewById(CBadgeListCell::kViewId));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getMedalId(), 11401u);
        EXPECT_EQ(cell->getCount()->getText(), "[53346:1]");
    });
    saveFrame("medals");
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(d->getTable()->getSpinFrame()->getPlusButton()); })));
    frames(2);
    // Eight of the nine medals fill page 1, and the ninth stands alone in the first place of page
    // 2.
    EXPECT_EQ(shownCells(d), (std::vector<bool>{true, false, false, false, false, false, false, false}));
}

TEST_F(Medals, ChoosingAMedalShowsItsDescriptionAndACountOf0LeavesAnEmptyPlace) {
    CBadgeDialog* d = openMedals();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(tapView(locked([&] { return d->getTable()->getCell(2); })));
    // A tap both selects the medal in the table and puts its description under it.
    EXPECT_EQ(locked([&] { return d->getTable()->getSelectedId(); }), 11402u);
    EXPECT_EQ(locked([&] { return d->getDscp()->getText(); }), gbk("勤劳牧场主"));
    locked([&] {
        // Changing the pool alone does not alter the cells; showDialog fills them again from it.
        dataPool()->m_medalData.valueMedalInfoByIndex(2)->uNum = 0;
        d->showDialog();
    });
    frames(2);
    const std::vector<bool> cells = shownCells(d);
    // The place is left free and the medals after it do not move up, so indexes and cells still
    // match.
    EXPECT_FALSE(cells[2]);
    EXPECT_TRUE(cells[1] && cells[3]);
}

TEST_F(Medals, NoMedalsShowTheTextInsteadOfTheTable) {
    CBadgeDialog* d = openMedals();
    ASSERT_NE(d, nullptr);
    locked([&] {
        // Only the medals are removed, so showDialog has to choose between the table and the text
        // by itself.
        dataPool()->m_medalData.clearMedalInfo();
        d->showDialog();
    });
    frames(2);
    EXPECT_TRUE(shown(d->getEmptyText()));
    EXPECT_EQ(d->getEmptyText()->getText(), "[53254]");
    EXPECT_FALSE(shown(d->getTable()));
    // The close button works in the empty state too.
    ASSERT_TRUE(tap(CBadgeDialog::kCloseId));
    EXPECT_FALSE(shown(d));
}

// ---- weather panel ----------------------------------------------------------------

class WeatherPanel : public InfoDialogs {
protected:
    SetWeatherDialog* openPanel() {
        if (!centre()) return nullptr;
        if (!tapIn(FormInfoFrame::ID_WEATHER_BUTTON)) return nullptr;
        frames(2);
        return locked([&] { return dynamic_cast<SetWeatherDialog*>(at(NavigateAction::VIEW_ID_WEATHER)); });
    }
    // The panel makes its buttons to suit the weather, so a kind that is not offered has no button
    // at all and is null here.
    bool hasButton(SetWeatherDialog* d, int kind) { return locked([&] { return d->getButton(kind) != nullptr; }); }
};

TEST_F(WeatherPanel, ACubeWeatherShowsThreeButtonsAnotherTwo) {
    SetWeatherDialog* d = openPanel();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(shown(d));
    EXPECT_TRUE(locked([&] { return d->isModal(); }));
    EXPECT_TRUE(hasButton(d, SetWeatherDialog::BTN_CUBE));
    EXPECT_TRUE(hasButton(d, SetWeatherDialog::BTN_CALL));
    EXPECT_TRUE(hasButton(d, SetWeatherDialog::BTN_CLOSE));
    // The name of the weather is filled into text 53075, in the encoding the base data uses.
    EXPECT_EQ(locked([&] { return d->getDscp()->getText(); }), "[53075:" + gbk("晴天") + "]");
    saveFrame("weather");
    ASSERT_TRUE(tap(SetWeatherDialog::kButtonIdBase + SetWeatherDialog::BTN_CLOSE));
    EXPECT_FALSE(shown(d));

    locked([&] {
        // Replaces the player's weather by the one whose Para1 is 0. The panel reads it when it is
        // opened again, and the same panel object then drops its cube button.
        dataPool()->m_mySceneInfo.pWeather = dataPool()->valueBaseSceneById(11302);
        return 0;
    });
    ASSERT_TRUE(tapIn(FormInfoFrame::ID_WEATHER_BUTTON));
    frames(2);
    EXPECT_FALSE(hasButton(d, SetWeatherDialog::BTN_CUBE)) << "Para1 0: no cube";
    EXPECT_TRUE(hasButton(d, SetWeatherDialog::BTN_CALL));
    EXPECT_TRUE(hasButton(d, SetWeatherDialog::BTN_CLOSE));
}

TEST_F(WeatherPanel, TheCubeOnAFriendNamesTheFarmAndClearsTheStealFlagAtOnce) {
    ASSERT_TRUE(visit(kWeatherFriend));
    locked([&] {
        // Set before the cube is used, so the 0 expected further down must come from the cube's
        // reply and not from the loaded ranch.
        dataPool()->m_fridUserInfo.IsSteal = 1;
        return 0;
    });
    SetWeatherDialog* d = openPanel();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(hasButton(d, SetWeatherDialog::BTN_CUBE));
    ASSERT_TRUE(tap(SetWeatherDialog::kButtonIdBase + SetWeatherDialog::BTN_CUBE));
    ASSERT_TRUE(settle());
    const auto sent = queries(3424);
    ASSERT_EQ(sent.size(), 1u);
    // At a friend's ranch the cube goes out as query 3424 naming that farm, and 3407 is not sent.
    EXPECT_EQ(sent[0].value("FarmID"), std::to_string(kWeatherFriend));
    EXPECT_TRUE(queries(3407).empty());
    EXPECT_EQ(lastToast(), "[9999]");
    EXPECT_EQ(locked([&] { return dataPool()->m_fridUserInfo.IsSteal; }), 0u);
    // Built again: the line shows the weather the reply left (none).
    EXPECT_EQ(locked([&] { return d->getLine()->getText(); }), "");
    EXPECT_FALSE(hasButton(d, SetWeatherDialog::BTN_CUBE));
}

TEST_F(WeatherPanel, WithoutTheCubeOrAWeatherToolNothingIsSent) {
    SetWeatherDialog* d = openPanel();
    ASSERT_NE(d, nullptr);
    locked([&] {
        // The pack is emptied after the panel was built, so both buttons are still there and the
        // missing tool is noticed only when one is tapped.
        dataPool()->m_packageInfo.clearPackage();
        return 0;
    });
    ASSERT_TRUE(tap(SetWeatherDialog::kButtonIdBase + SetWeatherDialog::BTN_CUBE));
    EXPECT_EQ(lastToast(), "[51034]");
    ASSERT_TRUE(tap(SetWeatherDialog::kButtonIdBase + SetWeatherDialog::BTN_CALL));
    EXPECT_EQ(lastToast(), "[51041]");
    // A refusal leaves the panel open, so the second button can be tried right after the first.
    EXPECT_TRUE(shown(d));
    EXPECT_TRUE(queries(3407).empty());
}

TEST(WeatherLeft, TheTimeLeftIsSignedIn64Bits) {
    // The first two numbers are added and the third subtracted: 100 plus 50 minus 1000 is -850,
    // where unsigned arithmetic would give a huge positive time.
    EXPECT_EQ(SetWeatherDialog::secondsLeft(100, 50, 1000), -850);
    // The sum is 8589934590, which does not fit into 32 bits, so the operands must be widened
    // before they are added.
    EXPECT_EQ(SetWeatherDialog::secondsLeft(0xFFFFFFFFu, 0xFFFFFFFFu, 0), 2 * 4294967295LL);
}

} // namespace
} // namespace tillora::test
