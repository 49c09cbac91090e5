// The ranch-information family as the pollers and the other replies reach it,
// against the local game server playing the demo ranch: a poll's changes pull
// exactly those sections, and a user section lands in that user's record.
#include "FzClient/CRanchInfoService.h"
#include "FzClient/protocol/StateMgrDelegate.h"
#include "tests/support/DemoServerTest.h"

#include <tinyxml.h>

using namespace GEngine;
using namespace tillora::test;

namespace {

class RanchInfoService : public DemoServerTest {
protected:
    void SetUp() override {
        DemoServerTest::SetUp();
        CRanchInfoService::install();
    }
    void TearDown() override {
        CRanchInfoService::uninstall();
        DemoServerTest::TearDown();
    }
};

} // namespace

TEST_F(RanchInfoService, APollsChangesPullThoseSectionsOfTheShownRanch) {
    ASSERT_NE(getRanchInfoService(), nullptr);
    ASSERT_NE(getReplySections(), nullptr);
    tap([] {
        StateMgrDelegate changes(WHOSE_OWN_RANCH);
        changes.sttLSceneChange(9);
        changes.sttPackChange(9);
        changes.sttChangeFinish();
    });
    ASSERT_TRUE(until([&] { return !server->requestsFor(1088).empty(); }));
    const devserver::RecordedRequest pull = last(1088);
    EXPECT_TRUE(pull.has("SttLScene"));
    EXPECT_TRUE(pull.has("SttPack"));
    for (const char* key : {"SttAnml", "SttMkt", "FarmID"}) EXPECT_FALSE(pull.has(key)) << key;
    // The pull is answered and applied through the loading flow's delegate.
    ASSERT_TRUE(until([&] {
        const auto all = server->requestsFor(1088);
        return !all.empty() && all.back().status != 0 && !ui->getWaitingView()->isVisible();
    }));
    EXPECT_EQ(server->requestsFor(1088).size(), 1u) << "one pull for one poll";
}

TEST_F(RanchInfoService, AUserSectionLandsInThatUsersRecord) {
    TiXmlDocument doc;
    doc.Parse("<LScene><uLevel>17</uLevel><uGold>321</uGold></LScene>");
    ASSERT_FALSE(doc.Error());
    tap([&] {
        CDataPool* pool = CDataPool::getInsance();
        pool->m_myUserInfo.uLevel = 3;
        pool->m_fridUserInfo.uLevel = 4;
        getRanchInfoService()->parseUserInfo(doc.RootElement(), kPlayer);
        EXPECT_EQ(pool->m_myUserInfo.uLevel, 17u);
        EXPECT_EQ(pool->m_myUserInfo.uGold, 321u);
        EXPECT_EQ(pool->m_fridUserInfo.uLevel, 4u) << "the visited ranch's record is not touched";

        getRanchInfoService()->parseUserInfo(doc.RootElement(), kPlayer + 1);
        EXPECT_EQ(pool->m_fridUserInfo.uLevel, 17u) << "another player's section is the visited record";
    });
}
