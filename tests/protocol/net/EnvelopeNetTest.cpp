// Whole requests through real sockets to the local game server: the query and
// its signature as the server checks them, the reply envelope and its result
// codes, the bookkeeping of a successful reply and the error displays.
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/protocol/support/ProtocolTestEnv.h"
#include "tools/devserver/lib/Envelope.h"

#include <gtest/gtest.h>

using namespace GEngine;
using devserver::Envelope;
using devserver::Reply;
using tillora::test::ProbeRequest;
using tillora::test::ProtocolTestEnv;
using tillora::test::RequestProbe;

namespace {

const e_act_code kHarvest = static_cast<e_act_code>(3503);

void setSession(uint32_t uid, const std::string& session, const std::string& key) {
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool::getInsance()->setLoginSession(uid, session, key);
}

class EnvelopeNet : public ::testing::Test {
protected:
    ProtocolTestEnv env;
    devserver::DevServer& server() { return env.server().server(); }
};

TEST_F(EnvelopeNet, SuccessfulReplyReachesTheFamilyWithItsResult) {
    ASSERT_TRUE(env.server().ok());
    setSession(20001, "old-session", "old-key");
    server().script(kHarvest, Envelope(kHarvest).session("new-session", "new-key").uid(20001).result("<Exp>15</Exp>").reply());
    std::shared_ptr<RequestProbe> probe;
    ASSERT_TRUE(env.run(kHarvest, [](ProbeRequest& r) { r.setParam("ID", 7); }, &probe));

    EXPECT_EQ(probe->parseCount(), 1);
    EXPECT_EQ(probe->resultXml(), "<Result><Error><Code>10000</Code></Error><Exp>15</Exp></Result>");
    EXPECT_EQ(probe->uid(), 20001u);
    EXPECT_EQ(probe->session(), "new-session");
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(CDataPool::getInsance()->m_loginInfo.strSessionKey, "new-key");
    EXPECT_EQ(NavigateAction::s_nFrameStt, 1);
    auto requests = server().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "Act=3503&ID=7&SKey=old-key&Session=old-session&UID=20001");
    EXPECT_TRUE(requests[0].keysInOrder);
    EXPECT_EQ(requests[0].path, "/index.php");
    EXPECT_TRUE(env.toasts().empty());
}

} // namespace
