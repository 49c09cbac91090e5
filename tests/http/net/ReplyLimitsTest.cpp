// The limits a method can put on one reply: the decoded size, and a deadline
// for the whole request, every attempt included, that a trickling peer cannot
// stretch. Every method starts with the limits of the settings.
#include "FzCore/base/CSettings.h"
#include "tests/support/HttpCodec.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/ScriptedPeer.h"

#include <gtest/gtest.h>

#include <chrono>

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
    // Runs the method until its delegate is gone; how long that took (an hour
    // when it did not end in time).
    static std::chrono::steady_clock::duration timedRun(CHttpMethod* method, Recorder& r) {
        const auto start = std::chrono::steady_clock::now();
        method->executeMethod(new RecordingDelegate(r));
        if (!r.waitGone()) return std::chrono::hours(1);
        return std::chrono::steady_clock::now() - start;
    }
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

// An uncompressed body whose length passes the cap fails with the head, before
// a byte of it: the peer here sends no body at all, and no receive time-out is
// waited for.
TEST_F(ReplyLimits, ALengthPastTheCapFailsWithTheHead) {
    peer.expect(ScriptedPeer::Script().readRequest().send("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n").silence());
    Recorder r;
    CHttpMethod* m = quickGet(peer.url("/long"), 2, 20000);
    m->setMaxBodyBytes(4096);
    EXPECT_LT(timedRun(m, r), std::chrono::seconds(10));
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "fail 8 body too large"}));
    EXPECT_EQ(r.bodyText(), "");
    EXPECT_EQ(peer.connectionsAccepted(), 1);
}

// A method made while settings are installed has their cap and deadline; one
// made without has the defaults. A family may still set its own.
TEST_F(ReplyLimits, EveryMethodStartsWithTheLimitsOfTheSettings) {
    const CSettings* previous = CSettings::instance();
    CSettings::setInstance(nullptr);
    {
        CHttpMethod plain(METHOD_GET, CUrl("http://127.0.0.1/x"), HTTP_VERSION_1_1);
        EXPECT_EQ(plain.maxBodyBytes(), CHttpMethod::kDefaultMaxBodyBytes);
        EXPECT_EQ(plain.requestDeadlineMs(), CHttpMethod::kDefaultDeadlineSeconds * 1000);
    }
    CSettings settings;
    settings.set(CSettings::kReplyMaxBytes, "3000");
    settings.set(CSettings::kReplyDeadlineSeconds, "7");
    CSettings::setInstance(&settings);
    peer.expect(ScriptedPeer::Script().readRequest().send(
        ScriptedPeer::reply(httptest::gzip(std::string(3001, 'x')), "Content-Encoding: gzip\r\n")));
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(std::string(3000, 'y'))));
    Recorder past, at;
    CHttpMethod* m = quickGet(peer.url("/past"), 0);
    EXPECT_EQ(m->maxBodyBytes(), 3000u);
    EXPECT_EQ(m->requestDeadlineMs(), 7000);
    m->executeMethod(new RecordingDelegate(past));
    ASSERT_TRUE(past.waitGone());
    quickGet(peer.url("/at"), 0)->executeMethod(new RecordingDelegate(at));
    ASSERT_TRUE(at.waitGone());
    EXPECT_EQ(outcome(past), (Events{"will", "response 200", "fail 8 body too large"}));
    EXPECT_EQ(outcome(at), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(at.bodyText().size(), 3000u);
    CHttpMethod raised(METHOD_GET, CUrl("http://127.0.0.1/x"), HTTP_VERSION_1_1);
    raised.setMaxBodyBytes(0);
    raised.setRequestDeadlineMs(0);
    EXPECT_EQ(raised.maxBodyBytes(), 0u);
    EXPECT_EQ(raised.requestDeadlineMs(), 0);
    CSettings::setInstance(previous);
}

// A reply whose body comes one byte every 100 ms; with sentBytes, only that many
// bytes of the body come, and the peer then closes.
ScriptedPeer::Script trickle(size_t bodyBytes, size_t sentBytes = SIZE_MAX) {
    std::string reply = ScriptedPeer::reply(std::string(bodyBytes, 'z'));
    const size_t bodyAt = reply.find("\r\n\r\n") + 4;
    if (sentBytes < bodyBytes) reply.resize(bodyAt + sentBytes);
    std::vector<size_t> cuts;
    for (size_t i = bodyAt; i < reply.size(); ++i) cuts.push_back(i);
    ScriptedPeer::Script script = ScriptedPeer::Script().readRequest().sendInPieces(reply, cuts, 100);
    if (sentBytes < bodyBytes) script.close();
    return script;
}

// Each byte keeps a wait short of the receive time-out; the request's deadline
// ends it as a receive time-out.
TEST_F(ReplyLimits, TricklingPeerMeetsTheAttemptDeadline) {
    peer.expect(trickle(30));
    Recorder r;
    CHttpMethod* m = quickGet(peer.url("/slow"), 0, 5000);
    m->setRequestDeadlineMs(800);
    m->executeMethod(new RecordingDelegate(r));
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "fail 4 recv time out"}));
    EXPECT_LT(r.bodyText().size(), 30u);
}

// The deadline is the whole request's: an attempt that fails after most of it
// leaves the next attempt only what is left, and none follows once it has
// passed. Counted per attempt, these three would take about 1.5 + 2 + 2 s.
TEST_F(ReplyLimits, TheDeadlineCoversEveryAttempt) {
    peer.expect(trickle(100, 15));  // about 1.5 s, then the peer closes mid-body
    peer.expect(trickle(100));
    peer.expect(trickle(100));
    Recorder r;
    CHttpMethod* m = quickGet(peer.url("/slow"), 2, 5000);
    m->setRequestDeadlineMs(2000);
    const auto took = timedRun(m, r);
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "reconnect", "response 200", "fail 4 recv time out"}));
    EXPECT_GE(took, std::chrono::milliseconds(2000));
    EXPECT_LT(took, std::chrono::milliseconds(5000));
    EXPECT_EQ(peer.connectionsAccepted(), 2);
}

// Without a deadline the same peer is waited for to the end.
TEST_F(ReplyLimits, WithoutADeadlineTheTrickleCompletes) {
    peer.expect(trickle(10));
    Recorder r;
    CHttpMethod* m = quickGet(peer.url("/slow"), 0, 5000);
    m->setRequestDeadlineMs(0);
    m->executeMethod(new RecordingDelegate(r));
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(r.bodyText(), std::string(10, 'z'));
}

} // namespace
