/*
 * Runs the HTTP client against live nginx and Python servers and checks connection reuse,
 * reconnects and body decoding. A test starts a server, puts files on it and calls fetch, which
 * blocks until the request is over; events, headers and body are then read from the Recorder. Two
 * requests are taken to have shared a connection when their replies carry the same x-conn value.
 * The order of fetches within a test matters, since a later one may find the socket an earlier one
 * left open. The fixture shuts the client down after each test, so the next one starts without old
 * connections.
 */
#include "FzClient/http/CAddrMgr.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzCore/base/ThreadName.h"
#include "tests/support/HttpCodec.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/NginxServer.h"
#include "tests/support/PythonHttpServer.h"
#include "tests/support/HttpClientReset.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace GEngine;
using httptest::outcome;
using httptest::quickGet;
using httptest::Recorder;
using httptest::RecordingDelegate;
using tillora::test::NginxServer;
using tillora::test::PythonHttpServer;
using Events = std::vector<std::string>;

namespace {

class RealServers : public ::testing::Test {
protected:
    void TearDown() override { tillora::test::shutDownHttpClient(); }
};

const std::vector<std::string> kWatch = {"x-conn", "content-encoding", "transfer-encoding", "content-length"};

// Recorded headers have the form "name=value". The "=" is part of the compared prefix, so a longer
// header name that begins the same way does not match: "content-length=0" yields "0". An absent
// header gives "(missing)", which cannot be mistaken for an empty value.
std::string field(Recorder& r, const std::string& name) {
    for (const auto& f : r.fields())
        if (f.compare(0, name.size() + 1, name + "=") == 0) return f.substr(name.size() + 1);
    return "(missing)";
}

// Fetches one URL and waits for the end.
void fetch(Recorder& r, const std::string& url, int budget = 2, const char* acceptEncoding = nullptr) {
    auto* m = quickGet(url, budget);
    // The header has to be on the request before executeMethod takes it over.
    if (acceptEncoding) m->addRequestHeader("Accept-Encoding", acceptEncoding);
    m->executeMethod(new RecordingDelegate(r, kWatch));
    // A failed ASSERT leaves only this helper, not the calling test, whose own checks still run.
    ASSERT_TRUE(r.waitGone());
}

// Sends one request on a socket of our own and waits until nginx closes it:
// the server's idle timer has then fired for every socket idle since before.
bool waitForNginxIdleClose(uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return false;
    }
    // HTTP/1.1 without "Connection: close" keeps the socket open after the reply, so the close
    // seen below comes from the idle timer.
    const std::string req = "GET /empty.txt HTTP/1.1\r\nHost: x\r\n\r\n";
    ::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    bool closed = false;
    char buf[4096];
    // At most 300 polls of 100 ms, about 30 seconds. The reply itself makes recv return a positive
    // count and the loop goes on; 0 (closed by the server) or an error ends it.
    for (int i = 0; i < 300 && !closed; ++i) {
        pollfd p = {fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) closed = ::recv(fd, buf, sizeof buf, 0) <= 0;
    }
    ::close(fd);
    return closed;
}

} // namespace

TEST_F(RealServers, NginxKeepAliveTimeoutCostsOneReconnect) {
    NginxServer::Options options;
    options.keepaliveTimeoutMs = 300;
    NginxServer nginx(options);
    ASSERT_TRUE(nginx.started()) << nginx.log();
    nginx.put("a.txt", "first");
    // Requested by waitForNginxIdleClose.
    nginx.put("empty.txt", "");

    Recorder first, second;
    fetch(first, nginx.url("/a.txt"));
    EXPECT_EQ(outcome(first), (Events{"will", "response 200", "finish"}));
    // Has to come after the first fetch: the client's socket then went idle before the helper's
    // did, so its timer has run out too.
    ASSERT_TRUE(waitForNginxIdleClose(nginx.port()));

    fetch(second, nginx.url("/a.txt"));
    // The kept socket is dead by now, so the request costs one "reconnect", which the default
    // budget of 2 covers.
    EXPECT_EQ(outcome(second), (Events{"will", "reconnect", "response 200", "finish"}));
    EXPECT_EQ(second.bodyText(), "first");
    EXPECT_NE(field(first, "x-conn"), field(second, "x-conn"));
}

// Replies are handled on the HTTP pool's workers, which a debugger shows by name.
TEST_F(RealServers, RepliesArriveOnAWorkerNamedAfterTheHttpPool) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    nginx.put("a.txt", "first");
    Recorder r;
    std::string worker;
    auto* m = quickGet(nginx.url("/a.txt"), 2);
    auto* delegate = new RecordingDelegate(r, kWatch);
    // Runs on the thread that delivers the finish, so the name read is that worker's and not the
    // test's. The string is read only after waitGone.
    delegate->onFinish = [&worker](RecordingDelegate&) { worker = GEngine::currentThreadName(); };
    m->executeMethod(delegate);
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(worker, "tl-http-1");
}

TEST_F(RealServers, NginxGzipInsideChunkedArrivesInflated) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    std::string text;
    // Gives 70890 bytes of repetitive text: 14 fixed characters on each of 4000 lines plus 14890
    // digits.
    for (int i = 0; i < 4000; ++i) text += "cow " + std::to_string(i) + " eats hay\n";
    nginx.put("herd.txt", text);
    Recorder r;
    fetch(r, nginx.url("/herd.txt"), 0, "gzip,deflate");
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(field(r, "content-encoding"), "gzip");
    EXPECT_EQ(field(r, "transfer-encoding"), "chunked");
    // The size is compared first for a readable failure; the full comparison uses EXPECT_TRUE so
    // that a mismatch does not print both texts.
    EXPECT_EQ(r.bodyText().size(), text.size());
    EXPECT_TRUE(r.bodyText() == text);
}

TEST_F(RealServers, NginxEmptyFileCompletesAtOnceOnTheKeptSocket) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    nginx.put("empty.bin", "");
    Recorder a, b;
    fetch(a, nginx.url("/empty.bin"), 0);
    fetch(b, nginx.url("/empty.bin"), 0);
    EXPECT_EQ(outcome(a), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(outcome(b), (Events{"will", "response 200", "finish"}));
    // A length of 0 means the reply ends with its headers; waiting for a body would stall on a
    // socket that stays open.
    EXPECT_EQ(field(a, "content-length"), "0");
    EXPECT_EQ(field(a, "x-conn"), field(b, "x-conn"));
}

TEST_F(RealServers, NginxKeepaliveRequestsForcesANewConnectionWithoutFailures) {
    NginxServer::Options options;
    // nginx closes a connection after its second reply, so requests 1 and 2 share a socket and
    // request 3 needs a new one. With a budget of 0, the client has to notice this without a
    // failed attempt.
    options.keepaliveRequests = 2;
    NginxServer nginx(options);
    ASSERT_TRUE(nginx.started()) << nginx.log();
    nginx.put("x.bin", "xyz");
    Recorder r[3];
    for (auto& rec : r) {
        fetch(rec, nginx.url("/x.bin"), 0);
        EXPECT_EQ(outcome(rec), (Events{"will", "response 200", "finish"}));
        EXPECT_EQ(rec.bodyText(), "xyz");
    }
    EXPECT_EQ(field(r[0], "x-conn"), field(r[1], "x-conn"));
    EXPECT_NE(field(r[1], "x-conn"), field(r[2], "x-conn"));
}

TEST_F(RealServers, NginxMissingFileIsAReplyNotAFailure) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    Recorder r;
    fetch(r, nginx.url("/nope.txt"), 0);
    EXPECT_EQ(outcome(r), (Events{"will", "response 404", "finish"}));
}

// HTTP/1.0, one reply per connection: each request gets a fresh socket without
// a failed attempt on the old one.
TEST_F(RealServers, PythonHttp10RepliesCloseTheirSocket) {
    PythonHttpServer python;
    ASSERT_TRUE(python.started()) << python.log();
    const std::string bytes = httptest::noise(30000);
    python.put("file.bin", bytes);
    for (int i = 0; i < 3; ++i) {
        Recorder r;
        fetch(r, python.url("/file.bin"), 0);
        EXPECT_EQ(outcome(r), (Events{"will", "response 200", "finish"})) << i;
        EXPECT_TRUE(r.bodyText() == bytes);
    }
}
