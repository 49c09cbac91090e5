// The friend page, random friend and avatar requests against the local game
// server's friend acts.
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/DataState.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/data/ToastPresenter.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/protocol/CGetFriendListDelegete.h"
#include "FzClient/protocol/CGetFriendListRequest.h"
#include "FzClient/protocol/CGetRandomFriendDelegete.h"
#include "FzClient/protocol/CGetRandomFriendRequest.h"
#include "FzClient/protocol/SetInfoDelegate.h"
#include "FzClient/protocol/SetInfoRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ProtocolTestEnv.h"
#include "tests/support/RecordingRanchInfo.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/FriendActs.h"
#include "tools/devserver/lib/InfoActs.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/Scenario.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace GEngine;
using devserver::RecordedRequest;
using polltest::RecordingRanchInfo;
using tillora::test::ProtocolTestEnv;
using tillora::test::TestLanguage;

namespace {

// Runs friend and avatar requests through an in-process server and checks both ends: the
// parameters the server recorded and the state left in the shared CDataPool. The fixture loads a
// scenario into a fresh world, installs the server acts on it, then logs the pool in as kOwnId
// with a sorted friend list. Tests start a heap-allocated request with a delegate and leave it to
// free itself. They wait for the delegate's destruction, a count of server answers or a toast
// before asserting. Pool data is shared with the HTTP worker, so it is read and written under
// CDataPool::s_critSec.
constexpr uint32_t kOwnId = 20001;

// The player 20001 with friends 20100 + i for i in 0..13 and 20200, each with a
// ranch of their own; the page of friends 12 and 13 has odd photos, friend 12
// something to steal, an animal waiting and one ill. The add-random button
// brings first a player whose own list is full, then 20300.
std::string scenarioText(int limit) {
    // The limit reaches just the server's copy of the own friend list. With 15 entries below, 50
    // leaves room for a random friend and 3 makes the list already overfull.
    std::string s = "<Scenario><Ranch uid=\"20001\"><LScene><strNick>me</strNick></LScene><Fri limit=\"" +
                    std::to_string(limit) + "\">";
    for (int i = 0; i < 14; ++i) s += "<I><U>" + std::to_string(20100 + i) + "</U><R>1</R></I>";
    s += "<I><U>20200</U><R>1</R></I></Fri></Ranch>";
    for (int i = 0; i < 14; ++i) {
        // The star count cycles through 0 to 4, so friend 12 gets 12 % 5 = 2, the value the page
        // test expects.
        s += "<Ranch uid=\"" + std::to_string(20100 + i) + "\"><LScene><strNick>f" + std::to_string(i) +
             "</strNick><uStar>" + std::to_string(i % 5) + "</uStar>";
        // 798 and 833 lie one step outside either end of the accepted photo range, so both bounds
        // are exercised. Friends 0 to 11 carry no photo id at all, which is a separate case.
        if (i == 12) s += "<uPhotoID>798</uPhotoID><SinaID>6543210987654</SinaID>";
        if (i == 13) s += "<uPhotoID>833</uPhotoID>";
        s += "</LScene>";
        if (i == 12)
            s += "<Anml><Item><uID>1</uID><uWait>1</uWait></Item><Item><uID>2</uID><uSick>1</uSick></Item></Anml>"
                 "<Pack><Prdt><uObjID>2001</uObjID><uNum>1</uNum></Prdt></Pack>";
        s += "</Ranch>";
    }
    // The nickname is given as UTF-8 bytes because the pool is expected to hold it as GBK. The
    // last escape ends at the '<', which is not a hex digit; a following letter a to f or a digit
    // would be swallowed into it.
    s += "<Ranch uid=\"20200\"><LScene><strNick>\xE7\x89\x9B\xE4\xBB\x94</strNick><uPhotoID>805</uPhotoID></LScene></Ranch>";
    // A limit of 0 makes this player's list full without having to give them any friends.
    s += "<Ranch uid=\"20400\"><LScene><strNick>full</strNick></LScene><Fri limit=\"0\"/></Ranch>";
    s += "<Ranch uid=\"20300\"><LScene><strNick>new</strNick><uPhotoID>810</uPhotoID></LScene></Ranch>";
    s += "<World><RandomFriend uid=\"20001\" who=\"20400\"/><RandomFriend uid=\"20001\" who=\"20300\"/></World>";
    s += "</Scenario>";
    return s;
}

// Reports a page's arrival and its own end.
class PageDone : public CGetFriendListDelegete {
public:
    // Told on the HTTP worker; the request (and this delegate) goes there
    // after the game lock is let go.
    struct State {
        // Both fields are atomic because the worker writes them while the test thread reads. They
        // live in a shared state, not in the delegate, since gone has to be readable after the
        // delegate has been destroyed.
        std::atomic<int> finished{0};
        std::atomic<bool> gone{false};
    };
    explicit PageDone(std::shared_ptr<State> s) : m_s(std::move(s)) {}
    // Set in the destructor, so once a test sees gone, any didReceiveFinish call has already
    // returned and the finished count is final.
    ~PageDone() override { m_s->gone = true; }
    void didReceiveFinish() override { ++m_s->finished; }

private:
    std::shared_ptr<State> m_s;
};

// Works like PageDone for the photo change: calls counts the notifications and gone marks the end
// of the delegate, after which the count can be read.
class PhotoDone : public SetInfoDelegate {
public:
    using Count = std::atomic<int>;
    using Flag = std::atomic<bool>;
    PhotoDone(std::shared_ptr<Count> calls, std::shared_ptr<Flag> gone) : m_calls(calls), m_gone(gone) {}
    ~PhotoDone() override { *m_gone = true; }
    void didSetPhotoObj() override { ++*m_calls; }

private:
    std::shared_ptr<Count> m_calls;
    std::shared_ptr<Flag> m_gone;
};

// Texts the data layer shows go to the UI manager's toast, as the client's
// start-up arranges.
struct ScopedToasts {
    ScopedToasts() { setErrorPresenter(&presenter); }
    // The destructor body runs before the member is destroyed, so the presenter is unregistered
    // while it still exists. In the constructor the order is the reverse: the member is ready
    // before its address is handed out.
    ~ScopedToasts() { setErrorPresenter(nullptr); }
    GEngine::ToastPresenter presenter;
};

// Bounded wait for a condition read under the game lock.
bool eventually(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        {
            // The inner scope lets go of the lock before the sleep. Holding it throughout would
            // keep the worker from making the change being waited for.
            CAutoLock lock(&CDataPool::s_critSec);
            if (pred()) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

class FriendRequests : public ::testing::Test {
protected:
    void SetUp() override { install(50); }
    // Can run twice in one test: SetUp installs a limit of 50 and a test may install another. That
    // is why it builds a new world and clears the friend data before filling it. The pool gets the
    // same 14 friends whatever the limit. The assertions return from this method alone, not from
    // the test that calls it.
    void install(int limit) {
        ASSERT_TRUE(env.server().ok());
        ASSERT_TRUE(scenario.parse(scenarioText(limit))) << scenario.error();
        world = std::make_shared<devserver::RanchWorld>();
        world->load(scenario);
        devserver::installFriendActs(env.server().server(), world);
        devserver::installInfoActs(env.server().server(), world);  // the photo change
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* p = CDataPool::getInsance();
        p->setLoginSession(kOwnId, "s", "k");
        p->m_myUserInfo.uUserID = kOwnId;
        p->m_nCurRanchId = kOwnId;
        // Friend order: larger sort key first, so friend i (key 1000 - i) is at i.
        p->m_friendData.clearFriendData();
        for (int i = 0; i < 14; ++i) {
            auto info = std::make_unique<tag_friend_sort_info>();
            info->uUserID = 20100 + i;
            info->uSort = 1000 - i;
            p->m_friendData.AddFriendInfo(std::move(info));
        }
        p->m_friendData.sortFriend();
    }
    // A page request and its outcome.
    std::shared_ptr<PageDone::State> page(unsigned page, unsigned count) {
        auto state = std::make_shared<PageDone::State>();
        auto* request = new CGetFriendListRequest;
        request->setDelegete(new PageDone(state));
        request->setParams(page, count);
        request->startRequest();
        EXPECT_TRUE(eventually([&] { return state->gone.load(); }));
        return state;
    }
    devserver::DevServer& server() { return env.server().server(); }
    // Returns a reference into the shared pool, not a copy, so the caller must hold the game lock
    // while using it.
    static tag_friend_info_data& list() { return CDataPool::getInsance()->m_friendList; }

    // The text ids the toasts are compared with: 53125 when the own list is full, 53126 when the
    // other player's is, and 51005 when a friend was added. Declared first, the environment is
    // destroyed last, after the toast presenter has been unregistered.
    ProtocolTestEnv env{{{53125, ""}, {53126, ""}, {51005, ""}}};
    ScopedToasts toasts;
    devserver::Scenario scenario;
    std::shared_ptr<devserver::RanchWorld> world;
    RecordingRanchInfo ranchInfo;
};

TEST_F(FriendRequests, APageSendsTheIdsOfItsSixFriendsInOrder) {
    // With six per page, page 2 starts at 2 * 6 = 12 and has two friends left, while page 3 starts
    // at 18 and has none, yet still sends a request. For the last case, 4000000000 * 6 cut to 32
    // bits is 2525163520, which is negative as a signed index.
    struct Case {
        unsigned page;
        std::string ids;
    } cases[] = {
        {0, "20100,20101,20102,20103,20104,20105,"},
        {1, "20106,20107,20108,20109,20110,20111,"},
        {2, "20112,20113,"},  // only 14 friends
        {3, ""},
        {4000000000u, ""},  // far beyond the list, not wrapped round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Drops the requests of the earlier cases, so the count of one below belongs to this page.
        server().clearRequests();
        page(c.page, 6);
        auto sent = server().requestsFor(3110);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].value("ID"), c.ids);
        // Num stays the requested page size even when fewer ids, or none, are sent.
        EXPECT_EQ(sent[0].value("Num"), "6");
        EXPECT_TRUE(sent[0].keysInOrder);
    }
}

TEST_F(FriendRequests, APageReplyReplacesThePoolsPage) {
    auto state = page(2, 6);
    EXPECT_EQ(state->finished, 1);
    EXPECT_FALSE(env.waitingShown()) << "the waiting view goes with the reply";
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(list().nPage, 2);
    // The total comes from the server, whose list also has 20200; the pool's own list has 14.
    EXPECT_EQ(list().nTotalNum, 15);
    EXPECT_EQ(list().nItemNum, 2);
    // A fatal assertion, because the item pointers below are dereferenced without a null check.
    ASSERT_EQ(list().getItemSize(), 2);
    const tag_friend_info_item_data* twelve = list().valueItemByIndex(0);
    EXPECT_EQ(twelve->nUID, 20112);
    EXPECT_EQ(twelve->strNick, "f12");
    EXPECT_EQ(twelve->nPhotoID, 832) << "798 is outside 799 to 832";
    EXPECT_EQ(twelve->nStar, 2);
    EXPECT_EQ(twelve->nSteal, 1);
    EXPECT_EQ(twelve->nWait, 1);
    EXPECT_EQ(twelve->nSick, 1);
    // The id is far above 4294967295, so a 32-bit field anywhere on the way would change it.
    EXPECT_EQ(twelve->SinaWeibo, 6543210987654ull) << "microblog ids beyond 32 bits";
    const tag_friend_info_item_data* thirteen = list().valueItemByIndex(1);
    EXPECT_EQ(thirteen->nPhotoID, 832) << "833 is outside 799 to 832";
    EXPECT_EQ(thirteen->SinaWeibo, 0u);
    EXPECT_EQ(thirteen->nSteal, 0);
}

TEST_F(FriendRequests, PhotoLimitsAndTextsOfAPage) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        auto info = std::make_unique<tag_friend_sort_info>();
        info->uUserID = 20200;
        // 5000 beats the highest existing key, 1000, so 20200 sorts to index 0 and 20100 moves to
        // index 1. The scope ends before page() so that the lock is free for the reply.
        info->uSort = 5000;
        CDataPool::getInsance()->m_friendData.AddFriendInfo(std::move(info));
        CDataPool::getInsance()->m_friendData.sortFriend();
    }
    page(0, 6);
    CAutoLock lock(&CDataPool::s_critSec);
    const tag_friend_info_item_data* first = list().valueItemByIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nUID, 20200);
    EXPECT_EQ(first->nPhotoID, 805);
    std::string gbk;
    ASSERT_TRUE(utf8ToGbk("\xE7\x89\x9B\xE4\xBB\x94", gbk));
    EXPECT_EQ(first->strNick, gbk);
    // Index 1 is 20100, whose scenario entry has no photo id; it ends up with the same 832 as an
    // id out of range.
    EXPECT_EQ(list().valueItemByIndex(1)->nPhotoID, 832) << "a missing photo id";
}

TEST_F(FriendRequests, ARandomFriendJoinsAtTheFrontAndThePageIsFetchedAgain) {
    // Gives the pool a current page, number 0 with six entries, which is the one fetched again
    // after a friend is added. It also counts as the first server answer in the waits below.
    page(0, 6);
    // The first random player's own list is full: text 53126, nobody added.
    auto* full = new CGetRandomFriendRequest;
    full->setDelegete(new CGetRandomFriendDelegete);
    full->startRequest();
    ASSERT_TRUE(server().waitForAnswers(2));
    // The server having answered does not mean the client has handled the reply, so the toast
    // needs a wait of its own.
    ASSERT_TRUE(eventually([&] { return env.toasts().size() == 1; }));
    EXPECT_EQ(env.toasts()[0], TestLanguage::pattern(53126, ""));

    int friendStamp;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // A known starting stamp makes the change visible: adding the friend must move it from 41
        // to 42.
        CDataPool::getInsance()->m_myDataState.setStt(STT_FRI, 41);
    }
    auto* request = new CGetRandomFriendRequest;
    request->setDelegete(new CGetRandomFriendDelegete);
    request->startRequest();
    ASSERT_TRUE(server().waitForAnswers(4)) << "the random friend and the page after it";
    // The size is tested first because the page may be empty while it is being replaced, and index
    // 0 would then have no item.
    ASSERT_TRUE(eventually([&] { return list().getItemSize() > 0 && list().valueItemByIndex(0)->nUID == 20300; }));
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* p = CDataPool::getInsance();
        EXPECT_EQ(p->m_friendData.getFriendInfoByIndex(0)->uUserID, 20300u);
        // The new friend's key is far above the 1000 of the first existing friend, which puts it
        // at the front without renumbering the others.
        EXPECT_EQ(p->m_friendData.getFriendInfoByIndex(0)->uSort, 1000000u);
        friendStamp = p->m_myDataState.getStt(STT_FRI);
    }
    EXPECT_EQ(friendStamp, 42) << "the next poll reloads the friend list";
    EXPECT_EQ(env.toasts().back(), TestLanguage::pattern(51005, ""));
    auto pages = server().requestsFor(3110);
    ASSERT_EQ(pages.size(), 2u);
    // 20300 takes the first place, so 20105 drops off the six-entry page.
    EXPECT_EQ(pages[1].value("ID"), "20300,20100,20101,20102,20103,20104,");
    EXPECT_EQ(pages[1].value("Num"), "6");
}

TEST_F(FriendRequests, AFullOwnListAddsNobodyAndSendsNoPage) {
    FriendRequests::install(3);  // the server's list already holds more than 3
    auto* request = new CGetRandomFriendRequest;
    request->setDelegete(new CGetRandomFriendDelegete);
    request->startRequest();
    ASSERT_TRUE(server().waitForAnswers(1));
    ASSERT_TRUE(eventually([&] { return env.toasts().size() == 1; }));
    EXPECT_EQ(env.toasts()[0], TestLanguage::pattern(53125, ""));
    // A fence behind it: nothing else was sent in between.
    ASSERT_TRUE(env.run(static_cast<e_act_code>(3110)));
    auto all = server().requests();
    // One random-friend request plus the fence; a page fetched in between would make it three.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].act, 3100);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(CDataPool::getInsance()->m_friendData.getFriendNum(), 14);
}

TEST_F(FriendRequests, AReplyWithoutAUserAddsNobody) {
    // Replaces the installed act's answer with one that reports no full list but names no user
    // either.
    server().script(3100, devserver::Envelope(3100).result("<ToLimit>0</ToLimit>").reply());
    auto* request = new CGetRandomFriendRequest;
    request->setDelegete(new CGetRandomFriendDelegete);
    request->startRequest();
    ASSERT_TRUE(server().waitForAnswers(1));
    ASSERT_TRUE(env.run(static_cast<e_act_code>(3110)));
    EXPECT_EQ(server().requests().size(), 2u) << "no page was fetched";
    EXPECT_TRUE(env.toasts().empty());
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(CDataPool::getInsance()->m_friendData.getFriendNum(), 14);
    // Guards against a missing user id being stored as a friend whose id is all ones.
    EXPECT_EQ(CDataPool::getInsance()->m_friendData.getFriendInfoById(0xFFFFFFFFu), nullptr);
}

TEST_F(FriendRequests, SettingThePhotoSendsTheUnknownSceneStampAsItIs) {
    // Count and flag are shared with the delegate, which is gone by the time they are checked.
    auto calls = std::make_shared<PhotoDone::Count>(0);
    auto gone = std::make_shared<PhotoDone::Flag>(false);
    auto* request = new SetInfoRequest(WHOSE_OWN_RANCH, kOwnId);
    request->setDelegate(new PhotoDone(calls, gone));
    // Sets the action and the photo and also starts the request, so no startRequest call follows.
    request->startSetPhoto(805);
    ASSERT_TRUE(eventually([&] { return gone->load(); }));
    EXPECT_EQ(*calls, 1);
    auto sent = server().requestsFor(3003);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("PhotoID"), "805");
    // The scene stamp was not set in this test, and its unknown value goes out unchanged as the
    // unsigned 32-bit maximum. The animal stamp in the next test is treated differently.
    EXPECT_EQ(sent[0].value("SttLScene"), "4294967295");
    EXPECT_FALSE(sent[0].has("SttAnml"));
    // The user section of the reply goes to the user-record parser for the own id.
    EXPECT_EQ(ranchInfo.users(), (std::vector<std::string>{"20001 <LScene><uPhotoID>805</uPhotoID></LScene>"}));
}

TEST_F(FriendRequests, TheStampsAndIdsASettingRequestAddsOnRequest) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        DataState& own = CDataPool::getInsance()->m_myDataState;
        // Scene and pack stamps get distinct values so that a mix-up would show; the animal stamp
        // is left unknown on purpose.
        own.setStt(STT_VSCENE, 7);
        own.setStt(STT_PACK, 9);
    }
    auto calls = std::make_shared<PhotoDone::Count>(0);
    auto gone = std::make_shared<PhotoDone::Flag>(false);
    auto* request = new SetInfoRequest(WHOSE_OWN_RANCH, kOwnId);
    request->setDelegate(new PhotoDone(calls, gone));
    // An unset first parameter must leave PhotoID out of the request altogether, while the second
    // goes out as ObjID.
    request->commentParamSet(SetInfoRequest::kUnset, 55);
    // Three of the four flags are set, and three stamps are expected below; SttLScene is the one
    // left out.
    request->commentStateSet(true, true, false, true);
    // The action has to be given by hand here because the request is started directly and not
    // through startSetPhoto.
    request->setActionCode(static_cast<e_act_code>(3003));
    request->startRequest();
    ASSERT_TRUE(eventually([&] { return gone->load(); }));
    auto sent = server().requestsFor(3003);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].has("PhotoID"));
    EXPECT_EQ(sent[0].value("ObjID"), "55");
    EXPECT_EQ(sent[0].value("SttAnml"), "1") << "unknown goes out as 1";
    EXPECT_EQ(sent[0].value("SttPack"), "9");
    EXPECT_EQ(sent[0].value("SttVScene"), "7");
    EXPECT_FALSE(sent[0].has("SttLScene"));
}

// Needs no fixture or server, since the request is never started. It lives on the stack, so the
// end of the scope destroys it and with it the delegate it holds at that time.
TEST(FriendDelegates, AReplacedDelegateIsDeletedOnceAndNeverTold) {
    auto first = std::make_shared<PageDone::State>();
    auto second = std::make_shared<PageDone::State>();
    {
        CGetFriendListRequest request;
        request.setDelegete(new PageDone(first));
        request.setDelegete(new PageDone(second));
        // The replaced delegate is deleted at once by the second setDelegete, not kept until the
        // request ends.
        EXPECT_TRUE(first->gone);
        EXPECT_FALSE(second->gone);
    }
    EXPECT_TRUE(second->gone);
    EXPECT_EQ(first->finished + second->finished, 0);
}

} // namespace
