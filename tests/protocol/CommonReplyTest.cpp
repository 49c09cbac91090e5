// The sections every successful reply may carry, applied to a real data pool:
// news, guide state, tasks, login gift, guide help, pay channel; and the
// level-up check.
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/CommonReply.h"
#include "FzClient/protocol/IRewardAnimator.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/TestLanguage.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

using namespace GEngine;
using tillora::test::DataPoolEnv;
using tillora::test::TestLanguage;

namespace {

// Gives each test the data pool with its lock held for the test's whole life, so tests read and
// write pool fields directly between calls of apply.
class CommonReplyTest : public ::testing::Test {
protected:
    // With these formats a text shows which string id was chosen and with which arguments: id
    // 53318 with "feed" and 8 is expected as "[53318:feed|8]".
    CommonReplyTest() : language({{53318, "%s|%d"}, {53372, "%d"}, {53118, ""}}), lock(&CDataPool::s_critSec) {
        pool = CDataPool::getInsance();
    }

    // Applies a reply "<Tillora>root<Result>result</Result></Tillora>".
    void apply(const std::string& result, const std::string& root = "") {
        // The root argument lands beside Result, not inside it, because parseAll gets both
        // elements and PayChannel is read from the outer one.
        const std::string text = "<Tillora>" + root + "<Result>" + result + "</Result></Tillora>";
        TiXmlDocument doc;
        // Legacy encoding makes TinyXML take the text byte by byte, so UTF-8 input arrives
        // unchanged and the GBK results seen below come from the code under test.
        doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
        ASSERT_FALSE(doc.Error()) << text;
        CommonReply::parseAll(doc.RootElement(), doc.RootElement()->FirstChildElement("Result"), *pool);
    }

    // The ids come in the list's own order, so comparing them checks sorting as well as
    // membership.
    std::vector<int> ids(int type) {
        std::vector<int> out;
        for (int i = 0; i < pool->m_taskData.getTaskInfoSize(type); ++i)
            out.push_back(pool->m_taskData.valueTaskInfoByIndex(i, type)->ID);
        return out;
    }

    // Members are built in declaration order and destroyed in reverse: the folders and texts exist
    // before the lock is taken and outlast its release.
    DataPoolEnv folders{false};
    TestLanguage language;
    CAutoLock lock;
    CDataPool* pool = nullptr;
};

TEST_F(CommonReplyTest, NewsTextGoesToTheOwnRecordAsGbk) {
    apply("<SendNewsMsg>\xE4\xBD\xA0\xE5\xA5\xBD news</SendNewsMsg>");  // UTF-8 of two Chinese characters
    EXPECT_EQ(pool->m_myUserInfo.strSendNewsMsg, "\xC4\xE3\xBA\xC3 news");
    EXPECT_TRUE(pool->m_myUserInfo.bSendNewsMsg);

    // Cleared by hand so that a reply without the element would be caught setting it again; the
    // text must survive such a reply.
    pool->m_myUserInfo.bSendNewsMsg = false;
    apply("");
    EXPECT_FALSE(pool->m_myUserInfo.bSendNewsMsg);
    EXPECT_EQ(pool->m_myUserInfo.strSendNewsMsg, "\xC4\xE3\xBA\xC3 news");
}

TEST_F(CommonReplyTest, GuideStateFromVisit) {
    // Lead 0 starts the guide. The empty entry in "3,,5" is not dropped but counts as step 0,
    // which makes three steps.
    apply("<Visit><VisitID>77</VisitID><Lead>0</Lead><Step>4</Step><Phase>2</Phase>"
          "<StepList><Item><Phase>2</Phase><List>3,,5</List></Item></StepList></Visit>");
    EXPECT_TRUE(pool->m_guideData.isRunning());
    EXPECT_EQ(pool->m_guideData.getVisitID(), 77u);
    EXPECT_EQ(pool->m_guideData.getStep(), 4u);
    EXPECT_EQ(pool->m_guideData.getPhase(), 2u);
    EXPECT_TRUE(pool->m_guideData.isPhaseRaised());
    ASSERT_EQ(pool->m_guideData.getExecStepSize(), 3u);
    std::vector<uint32_t> steps;
    while (const tag_exec_step* s = pool->m_guideData.valueNextExecStep()) steps.push_back(s->nStep);
    EXPECT_EQ(steps, (std::vector<uint32_t>{3, 0, 5}));

    // Without Lead the guide keeps running; a lower phase changes nothing.
    pool->m_guideData.clearPhaseRaised();
    apply("<Visit><Phase>1</Phase></Visit>");
    EXPECT_TRUE(pool->m_guideData.isRunning());
    EXPECT_EQ(pool->m_guideData.getPhase(), 2u);
    EXPECT_FALSE(pool->m_guideData.isPhaseRaised());

    // Lead 1 does more than stop the guide: it also marks it as ended.
    apply("<Visit><Lead>1</Lead></Visit>");
    EXPECT_FALSE(pool->m_guideData.isRunning());
    EXPECT_TRUE(pool->m_guideData.isEnded());
}

TEST_F(CommonReplyTest, TaskItemsGoToEveryListTheirTypeNames) {
    pool->m_myUserInfo.uLevel = 10;
    // T works as a set of bits: 3 is 1 and 2, so item 1 enters both lists. Type 8 goes to list 2,
    // type 4 to list 4, and a T of -1 or none means list 1. For the V limit, 1211 is still taken
    // and 1212 is not.
    apply("<Task>"
          "<Item><ID>1</ID><T>3</T><M>both</M><S>2</S><Get>1</Get><Sort>4</Sort></Item>"  // main and second
          "<Item><ID>2</ID><T>8</T><M>second</M></Item>"
          "<Item><ID>3</ID><T>4</T><V>1212</V><M>newer client</M></Item>"  // left out of the third list
          "<Item><ID>4</ID><T>4</T><SM>1</SM><S>0</S><Sort>1</Sort></Item>"
          "<Item><ID>5</ID><T>4</T><V>1211</V><Sort>9</Sort></Item>"
          "<Item><ID>6</ID><T>-1</T><M>main by default</M></Item>"
          "<Item><ID>7</ID><M>no type</M></Item>"
          "<Item><T>-1</T><M>no id, no type</M></Item>"
          "<Item><ID>8</ID><T>16</T></Item>"  // no list of its own
          "</Task>");
    // The item without an ID appears in no list, though its type alone would have put it here.
    EXPECT_EQ(ids(1), (std::vector<int>{1, 6, 7}));
    EXPECT_EQ(ids(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(4), (std::vector<int>{5, 4}));  // sorted: larger Sort first
    // Item 2 was sent with type 8 but is kept under 2, so asking for 8 finds nothing.
    EXPECT_EQ(ids(8), std::vector<int>{});

    // Two records for the item of type 3, each with the item's values.
    TaskInfo* main = pool->m_taskData.valueTaskInfoById(1, 1);
    TaskInfo* second = pool->m_taskData.valueTaskInfoById(1, 2);
    ASSERT_TRUE(main && second);
    EXPECT_NE(main, second);
    EXPECT_EQ(main->strM, "both");
    EXPECT_EQ(second->S, 2);
    EXPECT_EQ(second->Get, 1);
    EXPECT_EQ(second->Sort, 4u);
    EXPECT_EQ(pool->m_taskData.valueTaskInfoById(4, 4)->S, 1);  // SM 1 sets the state
    EXPECT_EQ(pool->m_taskData.valueTaskInfoById(5, 4)->S, 0);
}

TEST_F(CommonReplyTest, TaskTextNamesTheLevelNeeded) {
    pool->m_myUserInfo.uLevel = 5;
    // The own level is 5. Level 8 is above it, so "feed" is wrapped by text 53318; level 9 without
    // M gets text 53372, which names the level alone. Levels 3 and 2 are reached, so M stays as
    // sent, or empty.
    apply("<Task>"
          "<Item><ID>1</ID><T>1</T><M>feed</M><L>8</L></Item>"  // not reached yet
          "<Item><ID>2</ID><T>1</T><M>harvest</M><L>3</L></Item>"
          "<Item><ID>3</ID><T>1</T><L>9</L></Item>"
          "<Item><ID>4</ID><T>1</T><L>2</L></Item>"
          "<Item><ID>5</ID><T>1</T><M>\xE5\x96\x82</M><C>c</C><R>r</R></Item>"
          "</Task>");
    EXPECT_EQ(pool->m_taskData.valueTaskInfoById(1, 1)->strM, "[53318:feed|8]");
    EXPECT_EQ(pool->m_taskData.valueTaskInfoById(2, 1)->strM, "harvest");
    EXPECT_EQ(pool->m_taskData.valueTaskInfoById(3, 1)->strM, "[53372:9]");
    EXPECT_EQ(pool->m_taskData.valueTaskInfoById(4, 1)->strM, "");
    TaskInfo* five = pool->m_taskData.valueTaskInfoById(5, 1);
    EXPECT_EQ(five->strM, "\xCE\xB9");  // GBK
    EXPECT_EQ(five->strC, "c");
    EXPECT_EQ(five->strR, "r");

    // Before the own level is known, a task text stays as sent.
    pool->m_taskData.clearTaskInfo(1);
    // Level 0 stands for not known yet. Compared as a real level it would be below 8, and the text
    // would be wrapped.
    pool->m_myUserInfo.uLevel = 0;
    apply("<Task><Item><ID>1</ID><T>1</T><M>feed</M><L>8</L></Item></Task>");
    EXPECT_EQ(pool->m_taskData.valueTaskInfoById(1, 1)->strM, "feed");
}

TEST_F(CommonReplyTest, ATaskSentAgainMergesIntoTheOneKept) {
    apply("<Task><Item><ID>1</ID><T>1</T><M>first</M><G>3</G></Item></Task>");
    // The pointer is held across the next reply to show that the merge updates the record in place
    // rather than replacing it.
    TaskInfo* kept = pool->m_taskData.valueTaskInfoById(1, 1);
    // Only S is sent this time; M and G are absent and must keep "first" and 3.
    apply("<Task><Item><ID>1</ID><T>1</T><S>1</S></Item></Task>");
    ASSERT_EQ(pool->m_taskData.getTaskInfoSize(1), 1);
    EXPECT_EQ(pool->m_taskData.valueTaskInfoById(1, 1), kept);
    EXPECT_EQ(kept->strM, "first");
    EXPECT_EQ(kept->G, 3);
    EXPECT_EQ(kept->S, 1);
}

TEST_F(CommonReplyTest, LoginGiftHelpAndPayChannel) {
    // Preset so that the Login below, which has no Num, can be seen to leave the number alone.
    pool->m_nLoginGiftNum = 4;
    apply("<Login><Day>3</Day></Login><Help><Dscp>\xE5\xB8\xAE</Dscp></Help>", "<PayChannel><Open>1</Open></PayChannel>");
    EXPECT_TRUE(pool->m_bLoginGift);
    EXPECT_EQ(pool->m_nLoginGiftNum, 4);
    EXPECT_EQ(pool->m_nLoginGiftDay, 3);
    EXPECT_EQ(pool->m_strGuideHelp, "\xB0\xEF");
    EXPECT_EQ(pool->m_nPayChannelOpen, 1);

    // A reply without Login clears the flag; Help without Dscp empties the text;
    // PayChannel without Open keeps the state.
    apply("<Help/>", "<PayChannel/>");
    EXPECT_FALSE(pool->m_bLoginGift);
    EXPECT_EQ(pool->m_strGuideHelp, "");
    EXPECT_EQ(pool->m_nPayChannelOpen, 1);

    apply("<Login><Num>9</Num></Login>");
    EXPECT_TRUE(pool->m_bLoginGift);
    EXPECT_EQ(pool->m_nLoginGiftNum, 9);
}

// The days' gifts of a Login element: the days named are replaced, a day outside
// the series is skipped, a field left out keeps what the day had.
TEST_F(CommonReplyTest, TheLoginGiftsOfTheDaysNamed) {
    // The starting values matter later: fields and days the reply does not name are compared with
    // these defaults.
    EXPECT_EQ(pool->m_loginGiftDays[0].nTex1, tag_login_gift_day::kDefaultTex1);
    EXPECT_EQ(pool->m_loginGiftDays[0].nTex2, tag_login_gift_day::kDefaultTex2);
    EXPECT_EQ(pool->m_loginGiftDays[0].nNum1, 0);
    // Day N is kept at index N - 1, so day 1 fills index 0 and day 6 index 5. Day 7, day 0 and a
    // gift without a Day fall outside and are dropped.
    apply("<Login><Num>2</Num><Day>2</Day>"
          "<Gift><Day>1</Day><Tex1>11</Tex1><Num1>100</Num1><Tex2>12</Tex2><Num2>2</Num2></Gift>"
          "<Gift><Day>6</Day><Num2>9</Num2></Gift>"
          "<Gift><Day>7</Day><Tex1>99</Tex1></Gift><Gift><Day>0</Day><Tex1>98</Tex1></Gift><Gift><Tex1>97</Tex1></Gift>"
          "</Login>");
    const tag_login_gift_day& one = pool->m_loginGiftDays[0];
    EXPECT_EQ(one.nTex1, 11);
    EXPECT_EQ(one.nNum1, 100);
    EXPECT_EQ(one.nTex2, 12);
    EXPECT_EQ(one.nNum2, 2);
    const tag_login_gift_day& six = pool->m_loginGiftDays[5];
    EXPECT_EQ(six.nTex1, tag_login_gift_day::kDefaultTex1);
    EXPECT_EQ(six.nNum2, 9);
    // Indexes 1 to 4 are days 2 to 5, which no gift named. The Day 2 of the Login itself is the
    // login day and must not touch them.
    for (int d = 1; d < 5; ++d) {
        EXPECT_EQ(pool->m_loginGiftDays[d].nTex1, tag_login_gift_day::kDefaultTex1) << d;
        EXPECT_EQ(pool->m_loginGiftDays[d].nNum1, 0) << d;
    }
    apply("<Login><Num>3</Num></Login>");
    EXPECT_EQ(pool->m_loginGiftDays[0].nNum1, 100) << "a Login without gifts keeps the days";
}

// Stands in for the real animation and only notes the ids, so the test can count how often one was
// started.
class CountingAnimator : public IRewardAnimator {
public:
    void showAnimation(int animId, int, int, int, const std::string&, int) override { ids.push_back(animId); }
    std::vector<int> ids;
};

TEST_F(CommonReplyTest, LevelUpCheckRecordsTheFirstLevelAndPlaysForARise) {
    CountingAnimator animator;
    setRewardAnimator(&animator);
    struct Step {
        uint32_t level;
        bool rose;
        uint32_t remembered;
    };
    // The first level, 5, is recorded without counting as a rise. After 7, a drop to 6 neither
    // counts nor lowers the remembered 7, so 8 is measured against 7 and rises again.
    const Step steps[] = {{5, false, 5}, {5, false, 5}, {7, true, 7}, {6, false, 7}, {8, true, 8}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        pool->m_myUserInfo.uLevel = s.level;
        EXPECT_EQ(CommonReply::updateLeverUp(*pool), s.rose);
        EXPECT_EQ(pool->m_nLastLevel, s.remembered);
    }
    // Two of the five steps rise, to 7 and to 8, and each plays animation 5803 once.
    EXPECT_EQ(animator.ids, (std::vector<int>{5803, 5803}));
    // The registered pointer refers to a local of this test, so it is taken back before that
    // object goes.
    setRewardAnimator(nullptr);

    // Without an animator the check still remembers the level.
    pool->m_myUserInfo.uLevel = 9;
    // The remembered level is still 8 from the last step, so 9 is a rise even with nothing to play
    // it.
    EXPECT_TRUE(CommonReply::updateLeverUp(*pool));
    EXPECT_EQ(pool->m_nLastLevel, 9u);
}

} // namespace
