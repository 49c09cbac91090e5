// The shared readers of the local server's replies on loopback: the result code
// of a reply, and the queries they build. A reply that is lost, unreadable or
// without a Result must never read as a success.
#include "tests/support/ServerReply.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

using tillora::test::ActReplies;
using tillora::test::replyCode;
using tillora::test::resultCode;

namespace {

// A refusal code of its own, different from the 10000 expected for a success and the -1 expected
// for an unusable reply, so no two outcomes can be mixed up.
constexpr int kRefused = 20005;

class ServerReplyNet : public ::testing::Test {
protected:
    // The handlers stand before the server starts, and port 0 lets the system pick a free one,
    // which is why the tests ask server.port().
    void SetUp() override {
        server.setRefuseBadQueries(false);
        server.setHandler(9001, [](const devserver::RecordedRequest&) { return devserver::Envelope(9001).reply(); });
        server.setHandler(9002, [](const devserver::RecordedRequest&) {
            return devserver::Envelope(9002, kRefused).reply();
        });
        server.setHandler(9003, [](const devserver::RecordedRequest&) {
            return devserver::Reply::raw("<?xml version=\"1.0\"?><Tillora><Act>9003</Act></Tillora>");
        });
        server.setHandler(9004, [](const devserver::RecordedRequest&) { return devserver::Reply::raw("not a reply"); });
        ASSERT_TRUE(server.start(0));
    }

    devserver::DevServer server;
    ActReplies replies;
};

} // namespace

TEST_F(ServerReplyNet, EachReplyReadsAsItsCodeAndOnlyAResultWithoutErrorAsSuccess) {
    const struct {
        int act;
        int code;
        const char* what;
    } cases[] = {
        {9001, 10000, "a success"},
        {9002, kRefused, "a refusal"},
        {9003, -1, "a reply without a Result"},
        {9004, -1, "a reply that is no XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TiXmlElement* reply = replies.ask(server.port(), c.act, {});
        EXPECT_EQ(replyCode(reply), c.code);
        // The guard covers an ask that gave null. For act 9003 the lookup itself finds nothing, so
        // the readers get a null element and must turn it into -1.
        const TiXmlElement* result = reply ? reply->FirstChildElement("Result") : nullptr;
        EXPECT_EQ(replyCode(result), c.code) << "the Result itself reads the same";
        EXPECT_EQ(resultCode(result), c.code);
    }
    // Four cases, one ask each: a repeated or unsent request would change the count.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST_F(ServerReplyNet, NoReplyAtAllIsNoSuccess) {
    const int port = server.port();
    // The port is read while the server runs, then asked again once nobody listens on it.
    server.stop();
    EXPECT_EQ(replies.ask(port, 9001, {}), nullptr);
    EXPECT_EQ(replyCode(replies.ask(port, 9001, {})), -1);
    EXPECT_EQ(resultCode(nullptr), -1);
}

TEST_F(ServerReplyNet, QueriesGoOutWithTheirKeysInByteOrder) {
    ASSERT_NE(replies.ask(server.port(), 9001, {{"b", "2"}, {"Z", "3"}, {"a", "1"}}), nullptr);
    ASSERT_EQ(server.requestsFor(9001).size(), 1u);
    // Byte order puts capitals first: A (0x41), Z (0x5A), a (0x61), b (0x62).
    EXPECT_EQ(server.requestsFor(9001)[0].query, "Act=9001&Z=3&a=1&b=2");
    // The doubled & leaves an empty piece, which is dropped and not sorted in.
    EXPECT_EQ(tillora::test::sortedQuery("b=2&Act=9001&&Z=3&a=1"), "Act=9001&Z=3&a=1&b=2");
}
