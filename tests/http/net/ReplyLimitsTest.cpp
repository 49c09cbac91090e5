// The limits a method can put on one reply: the decoded size, and an overall
// deadline for each attempt that a trickling peer cannot stretch.
#include "tests/support/HttpCodec.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/ScriptedPeer.h"

#include <gtest/gtest.h>


using namespace GEngine;
using httptest::outcome;
using httptest::quickGet;
using httptest::Recorder;
using httptest::RecordingDelegate;
using tillora::test::ScriptedPeer;
using Events = std::vector<std::string>;

namespace {

class ReplyLimits : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(tillora::test::shutDownHttpClient()); }
    ScriptedPeer peer;
};

// A compressed body that inflates past the cap fails at once, without the
// reconnects a transport error would get: the same reply would come again.
TEST_F(ReplyLimits, BodyPastTheCapFailsWithoutRetry) {
    const std::string packed = httptest::gzip(std::string(1 << 20, 'x'));
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(packed, "Content-Encoding: gzip\r\n")));
    Recorder r;
    CHttpMethod* m = quickGet(peer.url("/bomb"), 2);
    m->setMaxBodyBytes(64 * 1024);
    m->executeMethod(new RecordingDelegate(r));
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "fail 8 body too large"}));
    EXPECT_LE(r.bodyText().size(), 64u * 1024);
    EXPECT_EQ(peer.connectionsAccepted(), 1);
}

TEST_F(ReplyLimits, BodyAtTheCapIsDelivered) {
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(std::string(4096, 'y'))));
    Recorder r;
    CHttpMethod* m = quickGet(peer.url("/exact"), 0);
    m->setMaxBodyBytes(4096);
    m->executeMethod(new RecordingDelegate(r));
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(r.bodyText().size(), 4096u);
}

// A reply whose body comes one byte every 100 ms.
ScriptedPeer::Script trickle(size_t bodyBytes) {
    const std::string reply = ScriptedPeer::reply(std::string(bodyBytes, 'z'));
    std::vector<size_t> cuts;
    for (size_t i = reply.find("\r\n\r\n") + 4; i < reply.size(); ++i) cuts.push_back(i);
    return ScriptedPeer::Script().readRequest().sendInPieces(reply, cuts, 100);
}

// Each byte keeps a wait short of the receive time-out; the attempt's deadline
// ends it as a receive time-out.
TEST_F(ReplyLimits, TricklingPeerMeetsTheAttemptDeadline) {
    peer.expect(trickle(30));
    Recorder r;
    CHttpMethod* m = quickGet(peer.url("/slow"), 0, 5000);
    m->setAttemptDeadlineMs(800);
    m->executeMethod(new RecordingDelegate(r));
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "fail 4 recv time out"}));
    EXPECT_LT(r.bodyText().size(), 30u);
}

// Without a deadline the same peer is waited for to the end.
TEST_F(ReplyLimits, WithoutADeadlineTheTrickleCompletes) {
    peer.expect(trickle(10));
    Recorder r;
    quickGet(peer.url("/slow"), 0, 5000)->executeMethod(new RecordingDelegate(r));
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(r.bodyText(), std::string(10, 'z'));
}

} // namespace
