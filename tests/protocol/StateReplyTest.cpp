/*
 * Follows a state poll from its stamps to the pull of changed sections. The first tests feed small
 * results to StateRequest::compareStamps and record which delegate calls come out, and in what
 * order, for the own and the visited ranch. The middle one checks that building a request leaves
 * the navigation flags alone. The last group drives StateMgrDelegate directly: its change calls
 * collect section bits, and sttChangeFinish, which has to come last, turns them into one pull.
 */
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/DataState.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/protocol/StateMgrDelegate.h"
#include "FzClient/protocol/StateRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/RecordingRanchInfo.h"
#include "tests/support/RecordingStateDelegate.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace GEngine;
using polltest::RecordingRanchInfo;
using polltest::RecordingStateDelegate;
using Calls = std::vector<std::string>;

namespace {

// Every stored stamp known: section index i holds 10 + i.
DataState knownState() {
    // A different value per section makes a comparison with the wrong index visible, since 10 + i
    // matches one section only.
    DataState s;
    for (int i = 0; i < DataState::kStampCount; ++i) s.setStt(i, 10 + i);
    return s;
}

// Returns the delegate's calls in order. The added Result element gives the fragments a single
// root, which lets a case list several sections or none.
Calls compare(const std::string& resultXml, e_whose_ranch whose, DataState& state, bool withDelegate = true) {
    TiXmlDocument doc;
    doc.Parse(("<Result>" + resultXml + "</Result>").c_str(), nullptr, TIXML_ENCODING_UTF8);
    EXPECT_FALSE(doc.Error()) << resultXml;
    Calls calls;
    RecordingStateDelegate delegate(calls);
    CAutoLock lock(&CDataPool::s_critSec);  // as the poll's reply compares them
    StateRequest::compareStamps(doc.RootElement(), whose, state, withDelegate ? &delegate : nullptr);
    return calls;
}

TEST(StateReply, OwnRanchSectionsInTheirOrder) {
    // The calls come in the comparison's fixed order, not in that of the XML. A Check element
    // reports its section first and then the check itself, so news can be reported twice, with 6
    // and then 5. A received -1 counts as a change when the stored stamp is known.
    struct Case {
        const char* xml;
        Calls calls;
    } cases[] = {
        {"", {"finish"}},
        {"<LScene>10</LScene><VScene>11</VScene><Anml>12</Anml>", {"finish"}},  // all as stored
        {"<LScene>99</LScene>", {"LScene 99", "finish"}},
        {"<Anml>5</Anml><VScene>6</VScene><LScene>7</LScene>", {"LScene 7", "VScene 6", "Anml 5", "finish"}},
        {"<Fri>30</Fri>", {"Fri 30", "finish"}},
        {"<fLScene>99</fLScene>", {"finish"}},  // the visited ranch's element
        {"<Brd>1</Brd><SysMsg>2</SysMsg>", {"Brd 1", "Sys 2", "finish"}},
        {"<SttSysMsgCheck>3</SttSysMsgCheck>", {"Sys 3", "SysMsgCheck 3", "finish"}},
        {"<SttBrdCheck>4</SttBrdCheck>", {"Brd 4", "BrdCheck 4", "finish"}},
        {"<SttNewsMsgCheck>5</SttNewsMsgCheck><NewsMsg>6</NewsMsg>", {"News 6", "News 5", "NewsCheck 5", "finish"}},
        {"<Mkt>1</Mkt><Pack>2</Pack><DynMsg>3</DynMsg><PrvMsg>4</PrvMsg>",
         {"PrvMsg 4", "DynMsg 3", "Pack 2", "Mkt 1", "finish"}},
        {"<Task>99</Task>", {"finish"}},  // the task stamp is not polled
        {"<LScene>-1</LScene>", {"LScene -1", "finish"}},
    };
    for (const Case& c : cases) {
        DataState state = knownState();
        EXPECT_EQ(compare(c.xml, WHOSE_OWN_RANCH, state), c.calls) << c.xml;
    }
}

TEST(StateReply, UnknownStoredStampsAreNotCompared) {
    // With nothing stored there is nothing to differ from, so even new numbers are not reported,
    // only the finish.
    DataState state;  // all unknown
    EXPECT_EQ(compare("<LScene>3</LScene><Brd>4</Brd><Pack>5</Pack><Fri>6</Fri>", WHOSE_OWN_RANCH, state),
              (Calls{"finish"}));
}

TEST(StateReply, VisitedRanchUsesItsOwnElementsAndSkipsTheOwnSections) {
    // The visited ranch's sections are read from elements with a leading f, while Fri has the same
    // name for both ranches. The unprefixed LScene, Brd and Pack are ignored here.
    struct Case {
        const char* xml;
        Calls calls;
    } cases[] = {
        {"<fLScene>1</fLScene><fVScene>2</fVScene><fAnml>3</fAnml><Fri>4</Fri>",
         {"LScene 1", "VScene 2", "Anml 3", "Fri 4", "finish"}},
        {"<LScene>1</LScene><Brd>2</Brd><Pack>3</Pack>", {"finish"}},
        {"<fDynMsg>42</fDynMsg>", {"DynMsg 42", "finish"}},
        {"<fDynMsg>16</fDynMsg>", {"finish"}},  // as stored (index 6 holds 16)
    };
    for (const Case& c : cases) {
        DataState state = knownState();
        EXPECT_EQ(compare(c.xml, WHOSE_FRIEND_RANCH, state), c.calls) << c.xml;
    }
    // The friend's activity counts before its first stamp is known; -1 against
    // an unknown stamp is no change.
    DataState unknown;
    // An exception to the rule that unknown stamps are not compared: 8 differs from the unknown -1
    // and is reported, while a received -1 equals it.
    EXPECT_EQ(compare("<fDynMsg>8</fDynMsg>", WHOSE_FRIEND_RANCH, unknown), (Calls{"DynMsg 8", "finish"}));
    EXPECT_EQ(compare("<fDynMsg>-1</fDynMsg>", WHOSE_FRIEND_RANCH, unknown), (Calls{"finish"}));
}

TEST(StateReply, TheNoticeIdIsStoredInGbkAtOnce) {
    DataState state = knownState();
    const std::string utf8 = "\xE5\x85\xAC\xE5\x91\x8A-7";
    EXPECT_EQ(compare("<MsgID>" + utf8 + "</MsgID>", WHOSE_OWN_RANCH, state), (Calls{"MsgID", "finish"}));
    std::string gbk;
    ASSERT_TRUE(utf8ToGbk(utf8, gbk));
    EXPECT_EQ(state.MsgID, gbk);
    // Without a delegate the id is still taken; nothing is told.
    DataState quiet = knownState();
    // Without a delegate there is not even a finish call, so the list is empty, yet the id is
    // still stored.
    EXPECT_EQ(compare("<MsgID>n-1</MsgID><LScene>1</LScene>", WHOSE_OWN_RANCH, quiet, false), Calls{});
    EXPECT_EQ(quiet.MsgID, "n-1");
    // The stamps themselves wait for the ranch-information reply.
    EXPECT_EQ(quiet.getStt(STT_LSCENE), 10);
}

TEST(StateRequestBuild, APollLeavesTheFrameStacksChangeFlagsAlone) {
    tillora::test::DataPoolEnv folders{false};
    {
        // The lock covers the setup only and is released at the end of this block, so the requests
        // below are built without it.
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool::getInsance()->m_fridUserInfo.uUserID = 20002;
        // Both flags start with bits set, and with different ones, so that clearing or mixing them
        // up would show.
        NavigateAction::s_nMyRetFlag = 0x5;
        NavigateAction::s_nFridRetFlag = 0x2;
    }
    // Built on a poller thread, outside the game lock.
    StateRequest own(WHOSE_OWN_RANCH);
    StateRequest visited(WHOSE_FRIEND_RANCH);
    EXPECT_EQ(NavigateAction::s_nMyRetFlag, 0x5);
    EXPECT_EQ(NavigateAction::s_nFridRetFlag, 0x2);
    EXPECT_EQ(own.getActionCode(), 1081);
    // The own ranch sends no FarmID; for the visited one it is the friend's user id from the pool,
    // as text.
    EXPECT_EQ(own.params().count("FarmID"), 0u);
    ASSERT_EQ(visited.params().count("FarmID"), 1u);
    EXPECT_EQ(visited.params().at("FarmID"), "20002");
    // The flags are static and outlive this test, so they are put back to 0 for the tests that
    // follow.
    NavigateAction::s_nMyRetFlag = NavigateAction::s_nFridRetFlag = 0;
}

class StateMgrDelegates : public ::testing::Test {
protected:
    // The two user ids differ so that a pull shows which ranch it was made for. The lock is
    // released on return, and each test takes it again for its own body.
    void SetUp() override {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        pool->m_myUserInfo.uUserID = 20001;
        pool->m_fridUserInfo.uUserID = 20002;
    }
    tillora::test::DataPoolEnv folders{false};
    RecordingRanchInfo ranchInfo;
};

TEST_F(StateMgrDelegates, ChangedSectionsArePulledOnceWithTheirBits) {
    CAutoLock lock(&CDataPool::s_critSec);
    StateMgrDelegate d(WHOSE_OWN_RANCH);
    // Each call only notes its section; the pull waits for sttChangeFinish, which is why seven
    // changes give one request.
    d.sttLSceneChange(1);
    d.sttAnmlChange(2);
    d.sttBrdChange(3);
    d.sttBrdChcekChange(3);
    d.sttPackChange(4);
    d.sttFriChange(5);
    d.MsgIDChange();
    d.sttChangeFinish();
    ASSERT_EQ(ranchInfo.pulls().size(), 1u);
    EXPECT_EQ(ranchInfo.pulls()[0].farmId, 20001u);
    EXPECT_EQ(ranchInfo.pulls()[0].whose, WHOSE_OWN_RANCH);
    // The bits are combined with OR, giving 0xA90D. The stamp values passed above do not appear in
    // it.
    EXPECT_EQ(ranchInfo.pulls()[0].sections, 0x1u | 0x4 | 0x8 | 0x2000 | 0x100 | 0x800 | 0x8000);
}

TEST_F(StateMgrDelegates, NothingChangedPullsNothing) {
    CAutoLock lock(&CDataPool::s_critSec);
    // A finish without any change before it must not cause an empty request.
    StateMgrDelegate(WHOSE_OWN_RANCH).sttChangeFinish();
    StateMgrDelegate(WHOSE_FRIEND_RANCH).sttChangeFinish();
    EXPECT_TRUE(ranchInfo.pulls().empty());
}

TEST_F(StateMgrDelegates, AVisitedFriendsActivityRaisesTheFlagInsteadOfAPull) {
    CAutoLock lock(&CDataPool::s_critSec);
    MessData& mess = CDataPool::getInsance()->m_messData;
    ASSERT_EQ(mess.getLastFridDynStt(), -1);
    // The first stamp seen sets the baseline only.
    StateMgrDelegate first(WHOSE_FRIEND_RANCH);
    // With -1 stored there is no earlier activity to compare with, so 7 is remembered and no flag
    // is raised.
    first.sttDynMsgChange(7);
    first.sttChangeFinish();
    EXPECT_EQ(mess.getFridDynChange(), 0);
    EXPECT_EQ(mess.getLastFridDynStt(), 7);
    // A later one raises the flag; the pull carries no section.
    StateMgrDelegate second(WHOSE_FRIEND_RANCH);
    // A second delegate stands for the next poll. 9 differs from the remembered 7, which raises
    // the flag and becomes the new baseline.
    second.sttDynMsgChange(9);
    second.sttChangeFinish();
    EXPECT_EQ(mess.getFridDynChange(), 1);
    EXPECT_EQ(mess.getLastFridDynStt(), 9);
    ASSERT_EQ(ranchInfo.pulls().size(), 2u);
    EXPECT_EQ(ranchInfo.pulls()[1].farmId, 20002u);
    EXPECT_EQ(ranchInfo.pulls()[1].whose, WHOSE_FRIEND_RANCH);
    // The activity alone still causes a pull, but with no section bit, so the friend's activity
    // list is not requested by it.
    EXPECT_EQ(ranchInfo.pulls()[1].sections, 0u);
}

TEST_F(StateMgrDelegates, OtherSectionsOfTheVisitedRanchLeaveItsActivityAlone) {
    CAutoLock lock(&CDataPool::s_critSec);
    MessData& mess = CDataPool::getInsance()->m_messData;
    // A known baseline is needed: a finish that wrongly handled activity would change the 5 or
    // raise the flag.
    mess.setLastFridDynStt(5);
    StateMgrDelegate d(WHOSE_FRIEND_RANCH);
    d.sttAnmlChange(3);
    d.sttChangeFinish();
    EXPECT_EQ(mess.getFridDynChange(), 0) << "no activity was reported";
    EXPECT_EQ(mess.getLastFridDynStt(), 5);
    ASSERT_EQ(ranchInfo.pulls().size(), 1u);
    EXPECT_EQ(ranchInfo.pulls()[0].sections, 0x4u);
}

TEST_F(StateMgrDelegates, TheOwnRanchsActivityIsFetched) {
    CAutoLock lock(&CDataPool::s_critSec);
    StateMgrDelegate d(WHOSE_OWN_RANCH);
    d.sttDynMsgChange(3);
    d.sttChangeFinish();
    ASSERT_EQ(ranchInfo.pulls().size(), 1u);
    // For the own ranch the activity is an ordinary section with its own bit, and the friend's
    // baseline stays unknown.
    EXPECT_EQ(ranchInfo.pulls()[0].sections, 0x40u);
    EXPECT_EQ(CDataPool::getInsance()->m_messData.getLastFridDynStt(), -1);
}

} // namespace
