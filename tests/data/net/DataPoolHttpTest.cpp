/*
 * Sends real GET requests to a scripted loopback peer and checks that the pool's HTTP parameters
 * set the time-outs and the number of reconnects. A test first queues one peer script per expected
 * connection, then sets the switch, time-out and reconnect budget, then sends. The request's times
 * are read right after it is built, and its events are gathered by a recorder until it has ended.
 * The peer's request count then confirms the number of tries seen from the other side.
 */
#include "FzClient/data/CDataPool.h"
#include "FzClient/http/CGetMethod.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/HttpClientReset.h"

#include <gtest/gtest.h>

using namespace GEngine;
using httptest::outcome;
using httptest::Recorder;
using httptest::RecordingDelegate;
using tillora::test::DataPoolEnv;
using tillora::test::ScriptedPeer;
using Events = std::vector<std::string>;

namespace {

// Real requests to a loopback peer whose time-outs and reconnects come from the
// game parameters of the data pool.
class DataPoolHttp : public testing::Test {
protected:
    void SetUp() override { pool = CDataPool::getInsance(); }
    // Runs before the fixture's members are destroyed, so the client is shut down while the peer
    // and the environment still exist.
    void TearDown() override {
        EXPECT_TRUE(tillora::test::shutDownHttpClient());
    }
    void params(int sw, int timeout, int reconnects) {
        // One lock covers the three writes, so a reader that takes the same lock can't see the new
        // switch with the old budget.
        CAutoLock lock(&CDataPool::s_critSec);
        pool->setParam(CDataPool::PARAM_HTTP_SWITCH, sw);
        pool->setParam(CDataPool::PARAM_HTTP_TIMEOUT, timeout);
        pool->setParam(CDataPool::PARAM_HTTP_RECONNECT, reconnects);
    }
    // Sends one GET made the way requests make theirs, and waits for its end.
    void send(const std::string& path, Recorder& r) {
        CGetMethod* get = new CGetMethod(peer.url(path));
        lastConnectTime = get->getConectTime();
        lastReceiveTime = get->getRecevieTime();
        get->executeMethod(new RecordingDelegate(r));
        ASSERT_TRUE(r.waitGone());
    }
    DataPoolEnv env{false};
    ScriptedPeer peer;
    CDataPool* pool = nullptr;
    int lastConnectTime = 0, lastReceiveTime = 0;
};

} // namespace

TEST_F(DataPoolHttp, ReconnectBudgetFollowsParameter61WhenSwitchedOn) {
    for (int i = 0; i < 5; ++i) peer.expect(ScriptedPeer::Script().readRequest().close());
    params(CDataPool::kHttpSwitchOn, 10, 4);
    Recorder r;
    send("/budget", r);
    EXPECT_EQ(r.count("reconnect"), 4);
    EXPECT_EQ(r.events().back().compare(0, 4, "fail"), 0) << r.events().back();
    EXPECT_EQ(peer.requests().size(), 5u) << "one try and four reconnects";
}

TEST_F(DataPoolHttp, ParametersAreIgnoredWhileTheSwitchIsOff) {
    for (int i = 0; i < 3; ++i) peer.expect(ScriptedPeer::Script().readRequest().close());
    // The time-out 1 and budget 4 differ from the 10 and 2 expected below, so a parameter that
    // leaked through would show.
    params(1004, 1, 4);
    Recorder r;
    send("/default", r);
    EXPECT_EQ(lastConnectTime, 10);
    EXPECT_EQ(r.count("reconnect"), 2) << "the default budget";
    EXPECT_EQ(peer.requests().size(), 3u);
}

TEST_F(DataPoolHttp, TimeoutFollowsParameter60WhenSwitchedOn) {
    // Two silent connections: the first try and the one reconnect that the budget of 1 allows.
    for (int i = 0; i < 2; ++i) peer.expect(ScriptedPeer::Script().readRequest().silence());
    params(CDataPool::kHttpSwitchOn, 1, 1);
    Recorder r;
    send("/quiet", r);
    EXPECT_EQ(lastConnectTime, 1);
    EXPECT_EQ(lastReceiveTime, 1);
    EXPECT_EQ(outcome(r), (Events{"will", "reconnect", "fail 4 recv time out"}));
    EXPECT_EQ(peer.requests().size(), 2u);
}
