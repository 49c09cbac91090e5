// The profile, message, search, match and payment acts against the local game
// server: keys as the server received them, the replies in the data pool, the
// screens told, and the delegate's callbacks.
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/IInputScreens.h"
#include "FzClient/protocol/IReplySections.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/protocol/SettingObject.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CUIManager.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "tests/support/InputNetFixture.h"
#include "tools/devserver/lib/AccountActs.h"
#include "tools/devserver/lib/Envelope.h"
#include "tests/support/GbkText.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

using namespace GEngine;
using tillora::test::gbk;
using devserver::AccountActs;
using devserver::Envelope;
using devserver::RecordedRequest;
using httptest::Recorder;
using tillora::test::ProtocolTestEnv;
using tillora::test::RecordingInput;
using Events = std::vector<std::string>;
using Strings = std::vector<std::string>;

namespace {

// What the replies ask of the screens and of the section parsers, in order.
class RecordingScreens : public IInputScreens, public IReplySections {
public:
    void settingsSaved() override { add("settingsSaved"); }
    void feedGiftReceived() override { add("feedGiftReceived"); }
    void infoFormChanged() override { add("infoFormChanged"); }
    void visitRanch(uint32_t uid) override { add("visitRanch " + std::to_string(uid)); }
    // Writes the section's stamp, whose ranch it is as a number, and the player's id, as in
    // "LScene 42 0 20005". A missing section and a section without Stt both give "?".
    void parseLScene(const TiXmlElement* lscene, e_whose_ranch whose, uint32_t uid) override {
        const char* stt = lscene ? lscene->Attribute("Stt") : nullptr;
        add("LScene " + std::string(stt ? stt : "?") + " " + std::to_string(whose) + " " + std::to_string(uid));
    }
    void parsePack(const TiXmlElement*) override { add("Pack"); }
    void parseBrd(const TiXmlElement*) override { add("Brd"); }

    // Returns a copy made under the lock, so a test can compare it while further calls may still
    // come in.
    Events calls() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    // The overrides all record through here, which keeps one lock and one order for the screens'
    // calls and the sections' together.
    void add(const std::string& call) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }
    std::mutex m_mutex;
    Events m_calls;
};

// The recorder stands in for both the screens and the section parsers, so one list shows what a
// reply set off and in what order.
class InputActsNet : public tillora::test::InputNetFixture {
protected:
    // Runs before SetUp, so the users exist when SetUp logs alice in. The recorder is registered
    // by its address, and the friend id is static and would otherwise carry over from an earlier
    // test.
    InputActsNet() {
        setInputScreens(&screens);
        setReplySections(&screens);
        acts.addUser("alice", "pa", 20005);
        acts.setProfile(20005, "Nick", "Ali");
        acts.addUser("bob", "pb", 20006);
        OSInputRequest::m_nFriendId = 0;
    }
    // The body runs before the member is destroyed, so the registered pointers are cleared while
    // the recorder still exists.
    ~InputActsNet() override {
        setInputScreens(nullptr);
        setReplySections(nullptr);
        OSInputRequest::m_nFriendId = 0;
    }
    // Every act here comes from a logged-in player.
    void SetUp() override {
        InputNetFixture::SetUp();
        // A fatal failure here makes the framework skip the test body, so no test runs without a
        // login.
        ASSERT_EQ(logIn("alice", "pa"), (Events{"didSuccessLogin"}));
    }

    // Starts an act that other screens set up through the envelope.
    Events runAct(int act) {
        // A recorder of its own keeps these events apart from those of other requests in the same
        // test.
        Recorder r;
        OSInputRequest* q = requestInto(r);
        q->setActionCode(static_cast<e_act_code>(act));
        q->startRequest();
        // The events are read after the delegate has gone, when nothing more can be added. An
        // ASSERT would not compile in a method that returns a value.
        EXPECT_TRUE(r.waitGone());
        return r.events();
    }
    // Reads the flags of the own data that replies have marked as changed: below, bit 1 after a
    // settings act and 0x108 after a board message.
    int ownChangeFlags() {
        CAutoLock lock(&CDataPool::s_critSec);
        return NavigateAction::s_nMyRetFlag;
    }

    RecordingScreens screens;
};

} // namespace

TEST_F(InputActsNet, SettingsSendOnlyWhatChanged) {
    // A stamp set by the test itself, so that the 41 in the query is known to come from the pool.
    pool([](CDataPool& p) { p.m_myDataState.setStt(STT_LSCENE, 41); });
    SettingObject sexOnly;
    sexOnly.nSex = 2;
    ASSERT_TRUE(request()->startSetting(sexOnly));
    EXPECT_EQ(finished(), (Events{"didSetting"}));
    RecordedRequest q = lastOf(3001);
    // Besides the session's keys and the scene stamp, Sex is the one key sent; fields left as
    // constructed do not appear.
    EXPECT_EQ(q.keys(), (Strings{"Act", "SKey", "Session", "Sex", "SttLScene", "UID"}));
    EXPECT_EQ(q.value("Sex"), "2");
    EXPECT_EQ(q.value("SttLScene"), "41");
    EXPECT_EQ(screens.calls(), (Events{"settingsSaved"}));
    EXPECT_EQ(ownChangeFlags() & 1, 1);

    // The form mixes the ways a field can be given. Sig1, City and Email carry a changed flag, and
    // City goes out although it is empty. Sig2 has a text but no flag and stays out. Nick needs no
    // flag, and FrdSet goes out with 0, so 0 does not mean unset.
    SettingObject form;
    form.strNick = "小明";
    form.strSig1 = "hello & bye";
    form.bSig1Changed = true;
    form.strSig2 = "not sent";
    form.strCity = "";
    form.bCityChanged = true;
    form.nFrdSet = 0;
    form.nMrrg = 1;
    form.strEmail = "a@b.c";
    form.bEmailChanged = true;
    Recorder r;
    ASSERT_TRUE(requestInto(r)->startSetting(form));
    ASSERT_TRUE(r.waitGone());
    q = lastOf(3001);
    EXPECT_EQ(q.keys(), (Strings{"Act", "City", "Email", "FrdSet", "Mrrg", "Nick", "SKey", "Session", "Sig1", "SttLScene", "UID"}));
    EXPECT_EQ(q.value("Nick"), "小明");
    EXPECT_EQ(q.value("Sig1"), "hello & bye");
    EXPECT_EQ(q.value("City"), "");
    devserver::DevUser alice;
    ASSERT_TRUE(acts.user("alice", alice));
    EXPECT_EQ(alice.profile["Nick"], "小明");
    // The second request had no Sex, so the server still has the 2 from the first one.
    EXPECT_EQ(alice.profile["Sex"], "2");
    EXPECT_EQ(alice.profile["FrdSet"], "0");
}

TEST_F(InputActsNet, ASettingsReplyWithTheSceneHandsItToTheSectionParsers) {
    env.server()->script(3001, Envelope(3001).result("<LScene Stt=\"42\"/>").reply());
    // An untouched form is still sent; the starter does not refuse it for having nothing to
    // change.
    ASSERT_TRUE(request()->startSetting(SettingObject()));
    EXPECT_EQ(finished(), (Events{"didSetting"}));
    // The scene is parsed first and the screens are told second, so a screen that redraws on
    // settingsSaved finds the new scene.
    EXPECT_EQ(screens.calls(), (Events{"LScene 42 0 20005", "settingsSaved"}));
}

TEST_F(InputActsNet, ProfileFillsTheOwnUserRecord) {
    acts.setProfile(20005, "Nick", "小明");
    acts.setProfile(20005, "Sex", "2");
    acts.setProfile(20005, "City", "杭州");
    acts.setProfile(20005, "QQ", "12345");
    // Values the server does not send, set beforehand to show what becomes of them: the text must
    // stay, while the 7 must give way to the default 1.
    pool([](CDataPool& p) {
        p.m_myUserInfo.strSig1 = "kept";
        p.m_myUserInfo.FrdSet = 7;
    });
    ASSERT_TRUE(request()->startFetchUserInfo());
    EXPECT_EQ(finished(), (Events{"didFetchUserInfo"}));
    EXPECT_EQ(lastOf(3002).keys(), (Strings{"Act", "SKey", "Session", "UID"}));
    pool([](CDataPool& p) {
        const tag_user_info& own = p.m_myUserInfo;
        // The server keeps UTF-8 and the pool holds GBK, so the expected text is converted.
        EXPECT_EQ(own.strNick, gbk("小明"));
        EXPECT_EQ(own.City, gbk("杭州"));
        EXPECT_EQ(own.QQ, "12345");
        EXPECT_EQ(own.uSex, 2);
        EXPECT_EQ(own.strSig1, "kept") << "texts the reply does not carry stay";
        EXPECT_EQ(own.FrdSet, 1) << "numbers take their defaults";
        EXPECT_EQ(own.MchSet, 0);
        EXPECT_EQ(own.Mrrg, 1);
    });

    // A reply without "info" changes nothing and says nothing.
    env.server()->script(3002, Envelope(3002).reply());
    Recorder empty;
    ASSERT_TRUE(requestInto(empty)->startFetchUserInfo());
    ASSERT_TRUE(empty.waitGone());
    EXPECT_TRUE(empty.events().empty());
}

TEST_F(InputActsNet, MessagesReachTheServerAsTyped) {
    ASSERT_TRUE(request()->startLeaveMsg(20006, "hi there & more=%"));
    EXPECT_EQ(finished(), (Events{"didLeaveMess"}));
    Recorder gm, bar;
    ASSERT_TRUE(requestInto(gm)->startSendMsgGM("help 帮助"));
    ASSERT_TRUE(gm.waitGone());
    EXPECT_EQ(gm.events(), (Events{"didSendMsgGM"}));
    // The board message sends the pack and board stamps, so both get values that can be recognised
    // in the query.
    pool([](CDataPool& p) {
        p.m_myDataState.setStt(STT_PACK, 8);
        p.m_myDataState.setStt(STT_BRD, 3);
    });
    ASSERT_TRUE(requestInto(bar)->startBigBrd("to all"));
    ASSERT_TRUE(bar.waitGone());
    EXPECT_EQ(bar.events(), (Events{"didUseBar"}));
    // Both bits must be set: 0x100 for the pack and 8 for the board.
    EXPECT_EQ(ownChangeFlags() & 0x108, 0x108);
    const RecordedRequest q = lastOf(3305);
    EXPECT_EQ(q.value("SttPack"), "8");
    EXPECT_EQ(q.value("SttBrd"), "3");
    // The server notes the act, for a player's message also the receiver's id, and the text after
    // decoding.
    EXPECT_EQ(acts.messages(), (Strings{"2006 20006 hi there & more=%", "2008 help 帮助", "3305 to all"}));
    EXPECT_FALSE(request()->startLeaveMsg(1, nullptr));
}

TEST_F(InputActsNet, AFoundPlayerIsVisitedOnce) {
    // The flag chooses the key: true searches by account name and sends Name; the search by
    // nickname further down must not send it.
    ASSERT_TRUE(request()->startFindFriend("bob", true));
    EXPECT_EQ(finished(), (Events{"didAddFriend"}));
    EXPECT_EQ(lastOf(3106).value("Name"), "bob");
    EXPECT_EQ(OSInputRequest::m_nFriendId.load(), 20006u);
    // The first call takes the stored id, shows the wait and sends the player there; the id is
    // then gone, so a second tap cannot start a second visit.
    EXPECT_TRUE(OSInputRequest::startVisitFriend());
    EXPECT_TRUE(env.waitingShown());
    EXPECT_FALSE(OSInputRequest::startVisitFriend()) << "the id was used up";
    EXPECT_EQ(screens.calls(), (Events{"visitRanch 20006"}));

    // By nickname.
    Recorder byNick;
    // "Ali" is the nickname the fixture gave alice, so the search finds 20005.
    ASSERT_TRUE(requestInto(byNick)->startFindFriend("Ali", false));
    ASSERT_TRUE(byNick.waitGone());
    EXPECT_FALSE(lastOf(3106).has("Name"));
    EXPECT_EQ(OSInputRequest::m_nFriendId.load(), 20005u);
}

// A search that found nobody made the visit go to ranch -1.
TEST_F(InputActsNet, ASearchThatFindsNobodyVisitsNothing) {
    // Left over from an earlier search. If the failed search did not clear it, the visit would go
    // to player 777.
    OSInputRequest::m_nFriendId = 777;
    ASSERT_TRUE(request()->startFindFriend("nobody here", true));
    EXPECT_EQ(finished(), (Events{"didAddFriend"}));
    EXPECT_EQ(OSInputRequest::m_nFriendId.load(), 0u);
    EXPECT_FALSE(OSInputRequest::startVisitFriend());
    // The other form of finding nobody, an explicit -1. Kept as an unsigned id it would be
    // 4294967295 and would pass for a player.
    env.server()->script(3106, Envelope(3106).result("<U>-1</U>").reply());
    Recorder minusOne;
    ASSERT_TRUE(requestInto(minusOne)->startFindFriend("x", true));
    ASSERT_TRUE(minusOne.waitGone());
    EXPECT_EQ(OSInputRequest::m_nFriendId.load(), 0u);
    EXPECT_FALSE(OSInputRequest::startVisitFriend());
    EXPECT_TRUE(screens.calls().empty());
    EXPECT_FALSE(env.waitingShown());
}

TEST_F(InputActsNet, MatchActsSendWhatIsGivenAndReadTheScene) {
    pool([](CDataPool& p) { p.m_myDataState.setStt(STT_LSCENE, 5); });
    env.server()->script(3712, Envelope(3712).result("<LScene Stt=\"6\"/>").reply());
    ASSERT_TRUE(request()->ApplyMatch(7));
    EXPECT_EQ(finished(), (Events{"didApplyMatch"}));
    EXPECT_EQ(lastOf(3712).keys(), (Strings{"Act", "RID", "SKey", "Session", "SttLScene", "UID"}));
    EXPECT_EQ(lastOf(3712).value("SttLScene"), "5");
    EXPECT_EQ(screens.calls(), (Events{"LScene 6 0 20005"}));

    Recorder unset, support;
    // The largest unsigned value means "not given" and leaves its key out, so RID is absent here.
    ASSERT_TRUE(requestInto(unset)->ApplyMatch(static_cast<unsigned>(-1)));
    ASSERT_TRUE(unset.waitGone());
    EXPECT_FALSE(lastOf(3712).has("RID"));
    // The second and fourth arguments are not given, so of the four just two keys are sent, Num
    // and RID.
    ASSERT_TRUE(requestInto(support)->SupportFriend(1, static_cast<unsigned>(-1), 3, static_cast<unsigned>(-1)));
    ASSERT_TRUE(support.waitGone());
    EXPECT_EQ(support.events(), (Events{"didSupportFriend"}));
    EXPECT_EQ(lastOf(3713).keys(), (Strings{"Act", "Num", "RID", "SKey", "Session", "SttLScene", "UID"}));
}

TEST_F(InputActsNet, PaymentReplies) {
    EXPECT_EQ(runAct(1202), (Events{"didGFanPay 1 "}));
    // A reply without a result still ends in the callback, with 0 in place of 1.
    env.server()->script(1202, Envelope(1202).reply());
    EXPECT_EQ(runAct(1202), (Events{"didGFanPay 0 "}));

    // Given with the dearest first; the pool must list them as small, medium and big, at 6, 12 and
    // 30.
    acts.setBillItems({{"大礼包", "p.big", 30, 2}, {"small", "p.small", 6, 1}, {"medium", "p.mid", 12, 1}});
    EXPECT_EQ(runAct(1203), (Events{"didGetInfoBillInfo"}));
    pool([](CDataPool& p) {
        const InAppBillData& bills = p.m_inAppBillData;
        ASSERT_EQ(bills.getBaseDataSize(), 3);
        EXPECT_EQ(bills.valueBaseDataByIndex(0)->ID, "p.small");
        EXPECT_EQ(bills.valueBaseDataByIndex(1)->ID, "p.mid");
        EXPECT_EQ(bills.valueBaseDataByIndex(2)->Name, gbk("大礼包"));
        EXPECT_EQ(bills.valueBaseDataByIndex(2)->price, 30);
    });

    EXPECT_EQ(runAct(1205), (Events{"didGetGfanOrderId"}));
    pool([](CDataPool& p) { EXPECT_EQ(p.m_strOrderSN, "TL00000001"); });
    // A reply that carries no order number must empty the stored one, or the number of the
    // previous order would be used again.
    env.server()->script(1205, Envelope(1205).result("<Pay/>").reply());
    EXPECT_EQ(runAct(1205), (Events{"didGetGfanOrderId"}));
    pool([](CDataPool& p) { EXPECT_EQ(p.m_strOrderSN, ""); });
}

TEST_F(InputActsNet, FeedGiftToastsItsTextAndRefreshesTheScreens) {
    env.server()->script(3430, Envelope(3430).dscp("喂食礼物").reply());
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Put up by hand, because the test is to show that the reply takes it down.
        CUIManager::peekInstance()->showWaitingView(true);
    }
    EXPECT_EQ(runAct(3430), (Events{"didGetFeedGift"}));
    EXPECT_EQ(env.toasts(), (Strings{gbk("喂食礼物")}));
    EXPECT_EQ(screens.calls(), (Events{"feedGiftReceived"}));
    EXPECT_FALSE(env.waitingShown());
}

TEST_F(InputActsNet, RefusedActsAreFailuresAndALostSessionShowsTheBox) {
    ASSERT_TRUE(request()->startMyPassword("not it", "new"));
    const Events e = finished();
    ASSERT_EQ(e.size(), 1u);
    // "didRequestError " has 16 characters and the code five, so 21 characters cover both and
    // leave out the server's text.
    EXPECT_EQ(e[0].substr(0, 21), "didRequestError " + std::to_string(AccountActs::kCodeWrongPassword));
    // A refused change must not touch the password held in the pool.
    pool([](CDataPool& p) { EXPECT_EQ(p.m_loginInfo.strPassword, "pa"); });

    // A session the server no longer knows: the act is refused with 10003, the
    // envelope shows the lost-session box and the delegate hears nothing.
    pool([](CDataPool& p) { p.m_loginInfo.strSession = "stale"; });
    EXPECT_EQ(runAct(3002), Events{});
    EXPECT_TRUE(env.messageBoxShown());
}
