// The local game server on a loopback port, spoken to with raw sockets so the
// bytes on the wire are what is checked: targets, refusals, scripts and
// handlers, encodings, chunking, dropped connections, delays, the log; and the
// devserver program playing a scenario file.
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/ServerTexts.h"
#include "tools/devserver/lib/SignatureRule.h"

#include "tests/support/ScenarioActsNet.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZlibPack.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace devserver;
using tillora::test::ServerProcess;
using tillora::test::TempDir;

namespace {

// Sends one request and reads until the server closes or limit passes.
struct Exchange {
    // Everything received, head and body together and still gzipped or chunked as it came; empty
    // when the connection could not be made.
    std::string bytes;
    bool closed = false;  // the server closed (as opposed to the limit passing)
    // Number of recv calls that returned data. TCP may join neighbouring pieces, so a test can
    // only expect a lower bound from it.
    int reads = 0;
};

// One connection for one request. A failed connect returns the untouched Exchange (no bytes,
// closed false), so the caller's checks on the bytes fail rather than this helper. limitMs bounds
// the whole exchange, not each read.
Exchange talk(int port, const std::string& request, int limitMs = 20000) {
    Exchange out;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0) ::close(fd);
        return out;
    }
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    // Fixed once before the loop, so a server that trickles bytes cannot push the limit further
    // out with each piece.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        // This has to come before poll, which takes a negative timeout as "wait for ever". The
        // cast cuts fractions, so less than a millisecond left also ends the wait.
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // 0 is an orderly close and a negative result an error such as a reset; both count as
        // closed by the server. Running out of time leaves the loop above with closed still false.
        if (n <= 0) {
            out.closed = true;
            break;
        }
        ++out.reads;
        out.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

// The target is in absolute form, as a client sends it to a proxy. "Connection: close" makes the
// server end the connection, so talk returns at once and not at its limit. The query goes in
// unescaped, and each line in extraHeaders must bring its own CRLF, because the blank line follows
// directly.
std::string get(int port, const std::string& query, const std::string& extraHeaders = "") {
    return "GET http://127.0.0.1:" + std::to_string(port) + "/index.php?" + query + " HTTP/1.1\r\nHost: 127.0.0.1:" +
           std::to_string(port) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n";
}

// The + 2 keeps the CRLF of the last header line, which hasField needs to find that line.
std::string headOf(const std::string& bytes) { return bytes.substr(0, bytes.find("\r\n\r\n") + 2); }
std::string bodyOf(const std::string& bytes) {
    const size_t at = bytes.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : bytes.substr(at + 4);
}
// Matches a whole line, CRLF on both sides, with exact case and spacing: "Content-Length: 2" does
// not match "Content-Length: 25". The status line has no CRLF before it and so cannot be found
// this way.
bool hasField(const std::string& head, const std::string& line) { return head.find("\r\n" + line + "\r\n") != std::string::npos; }

// 31 is zlib's window size of 15 plus 16, which accepts only a gzip wrapper; a plain zlib stream
// does not pass as gzip.
std::string gunzip(const std::string& data) { return tillora::test::zlibUnpack(data, 31, "(not gzip)"); }

// Chunked body to its data; "(bad framing)" when the framing is broken.
std::string dechunk(const std::string& body, std::vector<size_t>* sizes = nullptr) {
    std::string out;
    size_t pos = 0;
    for (;;) {
        // Each round starts at a size line. A body cut short has no further CRLF from pos on, even
        // when pos already lies past the end, and so ends here as bad framing.
        const size_t eol = body.find("\r\n", pos);
        if (eol == std::string::npos) return "(bad framing)";
        // The size is hexadecimal: "a" is 10 bytes. Text that is no number gives 0 and is then
        // judged as the last chunk.
        const size_t size = std::strtoul(body.substr(pos, eol - pos).c_str(), nullptr, 16);
        pos = eol + 2;
        // The zero chunk must be followed directly by the blank line; trailer fields would count
        // as bad framing. The data is returned only from here, so a body without its last chunk
        // never passes as complete.
        if (size == 0) return body.compare(pos, 2, "\r\n") == 0 ? out : "(bad framing)";
        if (sizes) sizes->push_back(size);
        out += body.substr(pos, size);
        // Steps over the data and the CRLF behind it. For a chunk "a" the size line takes 3 bytes,
        // the data 10 and this CRLF 2, so the next size line starts 15 bytes further on.
        pos += size + 2;
    }
}

class DevServerNet : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, so tests can run side by side; they ask
    // server.port() for it. A failed start is fatal here, and the test body is then not run.
    void SetUp() override { ASSERT_TRUE(server.start(0)); }
    DevServer server;
};

TEST_F(DevServerNet, AbsoluteFormTargetIsRecordedAndAnsweredByTheFallback) {
    const Exchange e = talk(server.port(), get(server.port(), "Act=1001&B=2", "User-Agent: probe\r\n"));
    EXPECT_EQ(headOf(e.bytes).substr(0, 15), "HTTP/1.1 200 OK");
    // Nothing is scripted or handled for act 1001, so the default fallback answers. The refusal
    // lies in the envelope's code 90001, while the HTTP status stays 200.
    EXPECT_EQ(bodyOf(e.bytes), Envelope(1001, 90001).dscp(ServerTexts::say(ServerTexts::NoHandler, 1001)).text());
    // The client can have its bytes before the server has noted the outcome, so the record is read
    // only after this wait; status and resultCode below depend on it.
    ASSERT_TRUE(server.waitForAnswers(1));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The target is kept exactly as sent, host and query included, while path is reduced to the
    // part that handlers are chosen by.
    EXPECT_EQ(requests[0].target, server.url("/index.php") + "?Act=1001&B=2");
    EXPECT_EQ(requests[0].path, "/index.php");
    EXPECT_EQ(requests[0].header("user-agent"), "probe");
    EXPECT_EQ(requests[0].status, 200);
    EXPECT_EQ(requests[0].resultCode, 90001);
}

TEST_F(DevServerNet, TheRootAnswersTheReachabilityProbe) {
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    struct Case {
        std::string target;
        bool probe;
    };
    // The probe is the bare root, in absolute or in origin form. A query on the root or any other
    // path goes the way of the acts, and its body must not be "ok\n".
    const Case cases[] = {{"http://" + host + "/", true}, {"/", true}, {"http://" + host + "/?Act=1001", false},
                          {"/index.php", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const Exchange e = talk(server.port(), "GET " + c.target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(headOf(e.bytes).substr(0, 15), "HTTP/1.1 200 OK");
        EXPECT_EQ(bodyOf(e.bytes) == "ok\n", c.probe) << bodyOf(e.bytes);
    }
    // A handler for "/" takes the root over.
    server.setPathHandler("/", [](const RecordedRequest&) { return Reply::raw("mine", 404); });
    const Exchange e = talk(server.port(), "GET / HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(headOf(e.bytes).substr(0, 22), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(bodyOf(e.bytes), "mine");
}

TEST_F(DevServerNet, RefusedQueriesGetTheReasonUnlessRefusingIsOff) {
    server.script(3503, Envelope(3503).reply());
    Exchange e = talk(server.port(), get(server.port(), "Act=3503&UID=1&SKey=x"));
    // UID stands before SKey in this query, which breaks the ascending order of keys. The script
    // waiting for act 3503 would have answered otherwise.
    EXPECT_EQ(bodyOf(e.bytes), Envelope(3503, 90001).dscp(ServerTexts::say(ServerTexts::QueryKeysOutOfOrder)).text());
    EXPECT_EQ(server.scriptedLeft(3503), 1u);  // a refused query takes no script

    SignatureRule strict;
    strict.required = true;
    server.setSignatureRule(strict);
    e = talk(server.port(), get(server.port(), "Act=3503"));
    EXPECT_EQ(bodyOf(e.bytes), Envelope(3503, 90001).dscp(ServerTexts::say(ServerTexts::QueryUnsigned)).text());

    server.setRefuseBadQueries(false);
    // The same unsigned query as before now passes and takes the script that both refusals left in
    // place.
    e = talk(server.port(), get(server.port(), "Act=3503"));
    EXPECT_EQ(bodyOf(e.bytes), Envelope(3503).text());
    ASSERT_TRUE(server.waitForAnswers(3));
    // Turning refusals off does not turn the check off: the third request was answered normally,
    // yet its problem is still recorded.
    EXPECT_EQ(server.requests()[2].problem, "unsigned");
}

TEST_F(DevServerNet, ScriptsPerActComeFirstInOrderThenAnyActThenHandlers) {
    server.script(1, Reply::raw("one-a"));
    server.script(1, Reply::raw("one-b"));
    server.scriptNext(Reply::raw("any"));
    server.setHandler(1, [](const RecordedRequest& r) { return Reply::raw("handler " + r.value("N")); });
    server.setFallback([](const RecordedRequest& r) { return Reply::raw("fallback " + std::to_string(r.act)); });
    std::vector<std::string> bodies;
    // Traced in order: act 1 takes its first script; act 2 has none of its own and takes the one
    // for any act; act 1 takes its second script; with the scripts used up, N=3 reaches the
    // handler; act 2 has neither script nor handler and falls to the fallback.
    for (const char* q : {"Act=1&N=1", "Act=2", "Act=1&N=2", "Act=1&N=3", "Act=2"})
        bodies.push_back(bodyOf(talk(server.port(), get(server.port(), q)).bytes));
    EXPECT_EQ(bodies, (std::vector<std::string>{"one-a", "any", "one-b", "handler 3", "fallback 2"}));
    EXPECT_EQ(server.requestsFor(1).size(), 3u);
    EXPECT_EQ(server.requestCount(), 5u);
    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(DevServerNet, BodiesAreGzippedAsAskedOrAsScripted) {
    const Reply reply = Envelope(1).result("<Text>" + std::string(500, 'z') + "</Text>").reply();
    const std::string text = reply.body;
    const std::string asks = "Accept-Encoding: gzip,deflate\r\n";
    struct Case {
        Reply reply;
        std::string headers;
        bool gzip;
    };
    // The first two cases leave the choice to the request's Accept-Encoding. The other two are
    // changed below so that the reply decides against the request: identity although gzip was
    // asked for, gzip although it was not.
    std::vector<Case> cases = {{reply, asks, true}, {reply, "", false}, {reply, asks, false}, {reply, "", true}};
    cases[2].reply.identity();
    cases[3].reply.gzip();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        server.script(1, cases[i].reply);
        const Exchange e = talk(server.port(), get(server.port(), "Act=1", cases[i].headers));
        const std::string head = headOf(e.bytes);
        EXPECT_EQ(hasField(head, "Content-Encoding: gzip"), cases[i].gzip) << head;
        EXPECT_TRUE(hasField(head, "Content-Type: text/xml; charset=UTF-8")) << head;
        // Unpacked or plain, the body must equal the same text, so the encoding alters only the
        // bytes on the wire.
        EXPECT_EQ(cases[i].gzip ? gunzip(bodyOf(e.bytes)) : bodyOf(e.bytes), text);
    }
}

TEST_F(DevServerNet, ChunkedBodiesComeInScriptedPieces) {
    Reply reply = Envelope(1).reply().chunk(10);
    const std::string text = reply.body;
    server.script(1, reply);
    const Exchange e = talk(server.port(), get(server.port(), "Act=1"));
    EXPECT_TRUE(hasField(headOf(e.bytes), "Transfer-Encoding: chunked"));
    std::vector<size_t> sizes;
    EXPECT_EQ(dechunk(bodyOf(e.bytes), &sizes), text);
    ASSERT_FALSE(sizes.empty());
    // Only the first piece is sure to have the full size; the last holds whatever remains and may
    // be shorter.
    EXPECT_EQ(sizes.front(), 10u);
}

TEST_F(DevServerNet, DroppedConnections) {
    server.script(1, Envelope(1).reply().dropBeforeHead());
    Exchange e = talk(server.port(), get(server.port(), "Act=1"));
    EXPECT_TRUE(e.closed);
    EXPECT_EQ(e.bytes, "");

    // The body goes out plain so that byte counts on the wire match the text: Content-Length
    // announces the full size while only 25 bytes follow, which is how a client notices the cut.
    Reply cut = Envelope(1).reply().identity().dropMidBody(25);
    const std::string text = cut.body;
    server.script(1, cut);
    e = talk(server.port(), get(server.port(), "Act=1"));
    EXPECT_TRUE(e.closed);
    EXPECT_TRUE(hasField(headOf(e.bytes), "Content-Length: " + std::to_string(text.size()))) << headOf(e.bytes);
    EXPECT_EQ(bodyOf(e.bytes), text.substr(0, 25));

    // A chunked reply has no length to compare with; the missing zero chunk is the only sign that
    // it was cut.
    server.script(1, Envelope(1).reply().identity().chunk(10).dropMidBody(20));
    e = talk(server.port(), get(server.port(), "Act=1"));
    EXPECT_TRUE(e.closed);
    EXPECT_EQ(dechunk(bodyOf(e.bytes)), "(bad framing)");  // no last chunk
}

TEST_F(DevServerNet, DelaysHoldTheReplyAndTricklesSendAByteAtATime) {
    server.script(1, Envelope(1).reply().delay(300));
    const auto start = std::chrono::steady_clock::now();
    Exchange e = talk(server.port(), get(server.port(), "Act=1"));
    // The clock starts before the connection is made, so connecting can only add to the time and
    // the lower bound holds on a slow machine too.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(bodyOf(e.bytes), Envelope(1).text());

    server.script(1, Reply::raw("abcdef").identity().trickle(30));
    e = talk(server.port(), get(server.port(), "Act=1"));
    // A trickled body arrives in chunks although chunk() was not asked for, hence the dechunk.
    EXPECT_EQ(dechunk(bodyOf(e.bytes)), "abcdef");
    // Six letters are sent 30 ms apart, but a busy machine may collect several before the client
    // reads; 4 leaves room for that and still rules out a reply sent in one piece.
    EXPECT_GE(e.reads, 4);  // the pieces arrive apart
}

TEST_F(DevServerNet, StopEndsADelayAndOpenConnections) {
    // The delay is longer than the client's 30 s limit and the 20 s bound below, so neither the
    // delay running out nor the client giving up can make the test pass.
    server.script(1, Envelope(1).reply().delay(60000));
    Exchange e;
    // talk blocks until the server closes, so it needs a thread of its own. The thread writes e,
    // which may therefore be read only after the join.
    std::thread client([&] { e = talk(server.port(), get(server.port(), "Act=1"), 30000); });
    // Waits for the request, not the answer, which is still held back. Stopping earlier could miss
    // the delay this test is about.
    ASSERT_TRUE(server.waitForRequests(1));
    const auto start = std::chrono::steady_clock::now();
    server.stop();
    client.join();
    EXPECT_TRUE(e.closed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(server.running());
}

// The server's accepted socket whose peer is the given local port (the server
// runs in this process), or -1.
int acceptedSocketFor(int serverPort, int peerPort) {
    auto portOf = [](const sockaddr_in& a) { return static_cast<int>(ntohs(a.sin_port)); };
    int found = -1;
    // Linux lists the open descriptors of the process here. Client and server share the process,
    // so the server's accepted socket is among them.
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    while (dirent* entry = readdir(dir)) {
        // "." and ".." become 0 and are skipped by the check below, as are descriptors that are no
        // IPv4 sockets.
        const int fd = std::atoi(entry->d_name);
        sockaddr_in local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        if (fd <= 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0 || local.sin_family != AF_INET)
            continue;
        // The listening socket has the server's port too, but no peer, and drops out here.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
        // Both ports are compared with their direction: the client's own socket belongs to the
        // same connection, but with local and peer swapped.
        if (portOf(local) == serverPort && portOf(peer) == peerPort) found = fd;
    }
    closedir(dir);
    return found;
}

// Reads one whole reply (head and Content-Length body) from a kept-alive socket.
bool readReply(int fd, std::string* reply) {
    reply->clear();
    char buffer[65536];
    for (;;) {
        // Looks at what has arrived before waiting for more, since head and body may come in one
        // read or in several. The caller must send one request at a time: bytes of a following
        // reply would be lost at the next clear().
        const size_t end = reply->find("\r\n\r\n");
        if (end != std::string::npos) {
            const size_t at = reply->find("Content-Length: ");
            // 16 is the length of "Content-Length: ". Without that field the body counts as empty
            // and the reply is complete at the blank line.
            const size_t length = at == std::string::npos ? 0 : std::strtoul(reply->c_str() + at + 16, nullptr, 10);
            if (reply->size() >= end + 4 + length) return true;
        }
        pollfd p{fd, POLLIN, 0};
        // Five seconds for each wait, not for the whole reply; a silent server makes the test fail
        // instead of hang.
        if (::poll(&p, 1, 5000) <= 0) return false;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        reply->append(buffer, static_cast<size_t>(n));
    }
}

TEST_F(DevServerNet, KeptAliveRepliesLeaveAtOnceWithoutWaitingForTheClientsAck) {
    // Head and body go out in two writes; with Nagle's rule on, the second waits for
    // the client's delayed ACK (about 40 ms) on every reply of a kept-alive connection.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server.port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // No "Connection: close": HTTP/1.1 then keeps the connection open, which the repeated sends
    // below rely on.
    const std::string request = "GET /index.php?Act=1001 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // The server keeps a connection for five requests; the option is looked at
    // while it is still open.
    constexpr int kReplies = 5;
    std::string reply;
    int noDelay = -1;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReplies; ++i) {
        ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        ASSERT_TRUE(readReply(fd, &reply)) << "reply " << i;
        ASSERT_EQ(reply.substr(0, 15), "HTTP/1.1 200 OK");
        // One look at the option is enough for the connection, and after the first reply the
        // server is sure to have accepted it.
        if (i != 0) continue;
        sockaddr_in local{};
        socklen_t localLen = sizeof local;
        ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen), 0);
        // The client's local port is the peer port as the server's socket sees it.
        const int accepted = acceptedSocketFor(server.port(), ntohs(local.sin_port));
        ASSERT_GE(accepted, 0) << "the server's side of the connection";
        socklen_t len = sizeof noDelay;
        ASSERT_EQ(getsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &noDelay, &len), 0);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NE(noDelay, 0);
    // The option is what keeps the ACK wait away; time is only bounded generously
    // (a loaded machine, sanitizers): no reply takes the better part of a second.
    EXPECT_LT(ms, kReplies * 100) << ms << " ms for " << kReplies << " replies";
    ::close(fd);
}

TEST_F(DevServerNet, LogNamesActAndCodeNeverQueryValues) {
    server.script(1001, Envelope(1001).reply().gzip().chunk());
    talk(server.port(), get(server.port(), "Act=1001&Name=someone&Pwd=PWD-VALUE&SKey=SKEY-VALUE&Session=SESSION-VALUE"));
    // Session before Act is out of order, so this query is refused. That covers the log line of a
    // refusal as well, which names the act and the reason but not the values.
    talk(server.port(), get(server.port(), "Session=S2&Act=5"));
    ASSERT_TRUE(server.waitForAnswers(2));
    const auto lines = server.logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "devserver: act=1001 status=200 code=10000 gzip chunked");
    EXPECT_EQ(lines[1], "devserver: act=5 status=200 code=90001 refused query: keys out of order");
    for (const std::string& line : lines)
        for (const char* secret : {"PWD-VALUE", "SKEY-VALUE", "SESSION-VALUE", "S2", "someone"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST(DevServerStart, OnlyLoopbackAddresses) {
    DevServer server;
    EXPECT_FALSE(server.start(0, "0.0.0.0"));
    EXPECT_FALSE(server.start(0, "192.0.2.1"));
    EXPECT_TRUE(server.start(0, "127.0.0.1"));
    EXPECT_FALSE(server.start(0, "127.0.0.1"));  // already running
    EXPECT_GT(server.port(), 0);
}

class DevServerPolls : public tillora::test::ScenarioActsNet {};

TEST_F(DevServerPolls, ReportTheRanchesStampsAsTheActsLeaveThem) {
    // Poll times in the State section, no stamps: the polls answer with the
    // ranch's own, and the pulls carry the times.
    play(
        "<Scenario><State EventTime=\"7\" uFrdTime=\"9\"/><World><Kind base=\"1001\" product=\"2001\"/></World>"
        "<Ranch uid=\"20001\"><LScene stt=\"4\"/><Pack stt=\"5\"/><Brd stt=\"2\" check=\"8\"/>"
        "<Anml stt=\"3\"><Item><uID>1</uID><uBaseID>1001</uBaseID><uWait>1</uWait></Item></Anml></Ranch>"
        "<Ranch uid=\"20002\"><LScene stt=\"6\"/><Anml stt=\"1\"/></Ranch></Scenario>");
    const int port = server.port();
    std::string poll = bodyOf(talk(port, get(port, "Act=1081&UID=20001")).bytes);
    EXPECT_NE(poll.find("<EventTime>7</EventTime><uFrdTime>9</uFrdTime>"), std::string::npos) << poll;
    for (const char* part : {"<LScene>4</LScene>", "<Anml>3</Anml>", "<Pack>5</Pack>", "<Brd>2</Brd>",
                             "<SttBrdCheck>8</SttBrdCheck>"})
        EXPECT_NE(poll.find(part), std::string::npos) << part << "\n" << poll;
    // A visited ranch's poll: that ranch's stamps under their visited names.
    const std::string visited = bodyOf(talk(port, get(port, "Act=1081&FarmID=20002&UID=20001")).bytes);
    // The visited ranch has scene stamp 6 and the player's own has 4, so the value shows which
    // ranch answered as well as the name it goes under.
    EXPECT_NE(visited.find("<fLScene>6</fLScene>"), std::string::npos) << visited;
    EXPECT_NE(visited.find("<fAnml>1</fAnml>"), std::string::npos) << visited;
    const std::string pull = bodyOf(talk(port, get(port, "Act=1088&FarmID=20001&SttLScene=0&UID=20001")).bytes);
    EXPECT_NE(pull.find("<EventTime>7</EventTime>"), std::string::npos) << pull;
    // The harvest moves the pack's stamp; the next poll says so.
    ASSERT_NE(bodyOf(talk(port, get(port, "Act=3503&UID=20001")).bytes).find("<Code>10000</Code>"), std::string::npos);
    // The harvest stored a product, so the pack's stamp goes from 5 to 6. The old value must be
    // gone too, or a client comparing stamps would not fetch the pack again.
    poll = bodyOf(talk(port, get(port, "Act=1081&UID=20001")).bytes);
    EXPECT_EQ(poll.find("<Pack>5</Pack>"), std::string::npos) << poll;
    EXPECT_NE(poll.find("<Pack>6</Pack>"), std::string::npos) << poll;
    server.stop();
}

#ifdef TILLORA_DEVSERVER_EXE

// The arguments pass through the shell and are split at spaces. Returns the exit status, or -1
// when the program did not exit by itself, for example when a signal ended it.
int runStatus(const std::string& args) {
    const int status = std::system((std::string(TILLORA_DEVSERVER_EXE) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DevServerProgram, PlaysAScenarioWithTheSettingsSalt) {
    TempDir dir;
    // required="1" means each query below needs its Qv, and once="1" makes the 1001 answer good
    // for a single login.
    const std::string scenario = dir.write("scenario.xml",
                                           "<Scenario><Signature game=\"2005\" required=\"1\"/>"
                                           "<Act id=\"3503\"><Result><Exp>15</Exp></Result></Act>"
                                           "<Act id=\"1001\" once=\"1\" code=\"10003\"/></Scenario>");
    const std::string settings = dir.write("settings.ini", "signature_salt_prefix = ABCDEF\nsignature_salt_suffix = wxyz\n");
    // A free port of its choosing, told through the port file once it listens,
    // as the run command reads it.
    ServerProcess program;
    ASSERT_TRUE(program.start({TILLORA_DEVSERVER_EXE, "--scenario", scenario, "--settings", settings, "--port-file",
                               dir.file("port")},
                              dir.file("log")));
    std::string portText;
    // Up to 1500 waits of 10 ms, about 15 s, cut short when the program exits, so that a failed
    // start shows its log soon.
    for (int i = 0; i < 1500 && portText.empty() && program.running(); ++i) {
        // Polling a process we do not control; nothing in the code under test waits on this.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        portText = tillora::test::readFile(dir.file("port"));
    }
    ASSERT_FALSE(portText.empty()) << tillora::test::readFile(dir.file("log"));
    const int port = std::atoi(portText.c_str());
    ASSERT_GT(port, 0);
    EXPECT_EQ(portText, std::to_string(port) + "\n");

    // Built from the same salt and game number as the two files, so the signatures agree only if
    // the program really read both.
    SignatureRule rule;
    rule.prefix = "ABCDEF";
    rule.suffix = "wxyz";
    rule.gameParam = 2005;
    const std::string query = "Act=3503&Session=SESSION-VALUE";
    // The signature is computed over the query without Qv, which is appended afterwards.
    Exchange e = talk(port, get(port, query + "&Qv=" + rule.signatureOf(query, 3503)));
    EXPECT_EQ(bodyOf(e.bytes), Envelope(3503).result("<Exp>15</Exp>").text());
    e = talk(port, get(port, query + "&Qv=0123"));
    EXPECT_EQ(bodyOf(e.bytes), Envelope(3503, 90001).dscp(ServerTexts::say(ServerTexts::QueryBadSignature)).text());
    const std::string login = "Act=1001";
    e = talk(port, get(port, login + "&Qv=" + rule.signatureOf(login, 1001)));
    EXPECT_EQ(bodyOf(e.bytes), Envelope(1001, 10003).text());
    // The same signed login again: the once-only answer is used up, and the act is now unknown to
    // the server.
    e = talk(port, get(port, login + "&Qv=" + rule.signatureOf(login, 1001)));
    EXPECT_EQ(bodyOf(e.bytes), Envelope(1001, 90001).dscp(ServerTexts::say(ServerTexts::NoHandler, 1001)).text());

    // Stopped before the log is read, so that the closing line is in it.
    program.stop();
    const std::string log = tillora::test::readFile(dir.file("log"));
    EXPECT_NE(log.find("devserver: listening on http://127.0.0.1:" + std::to_string(port)), std::string::npos) << log;
    EXPECT_NE(log.find("devserver: act=3503 status=200 code=10000"), std::string::npos) << log;
    EXPECT_NE(log.find("devserver: act=3503 status=200 code=90001 refused query: bad signature"), std::string::npos);
    EXPECT_NE(log.find("devserver: stopped"), std::string::npos) << log;
    EXPECT_EQ(log.find("SESSION-VALUE"), std::string::npos);
}

// The program on a port of its choosing, told through a port file; 0 when it
// did not come up.
int startProgram(ServerProcess& program, const TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {TILLORA_DEVSERVER_EXE, "--port-file", dir.file("port")};
    argv.insert(argv.end(), args.begin(), args.end());
    // A second run in the same directory would otherwise find the earlier run's file at once and
    // return a port nobody listens on any more.
    std::remove(dir.file("port").c_str());
    if (!program.start(argv, dir.file("log"))) return 0;
    std::string portText;
    for (int i = 0; i < 1500 && portText.empty() && program.running(); ++i) {
        // Polling a process we do not control; nothing in the code under test waits on this.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        portText = tillora::test::readFile(dir.file("port"));
    }
    // An empty text becomes 0, the same value a failed start returns.
    return std::atoi(portText.c_str());
}

TEST(DevServerProgram, KeepsWhatTheActsChangedAndPlaysItTheNextTime) {
    TempDir dir;
    const std::string scenario = dir.write(
        "scenario.xml",
        "<Scenario><World><Kind base=\"1001\" product=\"2001\"/></World>"
        "<Ranch uid=\"20001\"><LScene stt=\"1\"><uGold>100</uGold></LScene>"
        "<Anml stt=\"2\"><Item><uID>7</uID><uBaseID>1001</uBaseID><uCurSeason>3</uCurSeason><uWait>1</uWait></Item></Anml>"
        "<Pack stt=\"1\"/></Ranch></Scenario>");
    const std::string save = dir.file("ranch-saved.xml");
    const std::string settings = dir.write("settings.ini", "signature_salt_prefix = a\nsignature_salt_suffix = b\n");
    ServerProcess program;
    int port = startProgram(program, dir, {"--scenario", scenario, "--save", save, "--settings", settings});
    ASSERT_GT(port, 0) << tillora::test::readFile(dir.file("log"));
    // Nothing changed yet: nothing is saved.
    Exchange e = talk(port, get(port, "Act=1088&FarmID=20001&SttPack=0&UID=20001"));
    EXPECT_NE(bodyOf(e.bytes).find("<Code>10000</Code>"), std::string::npos);
    EXPECT_TRUE(tillora::test::readFile(save).empty());
    // A harvest puts the waiting animal's product into the pack, and the save
    // holds it.
    e = talk(port, get(port, "Act=3503&UID=20001"));
    ASSERT_NE(bodyOf(e.bytes).find("<Code>10000</Code>"), std::string::npos) << bodyOf(e.bytes);
    // Read while the program still runs: the change must be on disk once the harvest is answered,
    // not only at a regular stop.
    const std::string saved = tillora::test::readFile(save);
    ASSERT_FALSE(saved.empty()) << tillora::test::readFile(dir.file("log"));
    EXPECT_NE(saved.find("<uObjID>2001</uObjID>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<World>"), std::string::npos) << "the tables stay";
    program.stop();

    // The next start plays the saved ranch: the pack's product is there from
    // the first pull.
    port = startProgram(program, dir, {"--scenario", scenario, "--save", save, "--settings", settings});
    ASSERT_GT(port, 0) << tillora::test::readFile(dir.file("log"));
    e = talk(port, get(port, "Act=1088&FarmID=20001&SttPack=0&UID=20001"));
    EXPECT_NE(bodyOf(e.bytes).find("<uObjID>2001</uObjID>"), std::string::npos) << bodyOf(e.bytes);
    program.stop();
    EXPECT_NE(tillora::test::readFile(dir.file("log")).find("playing the saved ranch"), std::string::npos);

    // A damaged save is kept aside and the scenario played.
    dir.write("ranch-saved.xml", "<Scenario><Ranch uid=");
    port = startProgram(program, dir, {"--scenario", scenario, "--save", save, "--settings", settings});
    ASSERT_GT(port, 0) << tillora::test::readFile(dir.file("log"));
    e = talk(port, get(port, "Act=1088&FarmID=20001&SttPack=0&UID=20001"));
    // The scenario's own pack is empty, so the missing product shows that the scenario is played
    // and nothing of the save.
    EXPECT_EQ(bodyOf(e.bytes).find("<uObjID>2001</uObjID>"), std::string::npos) << bodyOf(e.bytes);
    program.stop();
    // The set-aside copy holds the damaged bytes unchanged, so nothing a player had is thrown
    // away.
    EXPECT_EQ(tillora::test::readFile(save + ".damaged"), "<Scenario><Ranch uid=");
    EXPECT_NE(tillora::test::readFile(dir.file("log")).find("damaged"), std::string::npos);
}

TEST(DevServerProgram, RefusesBadArguments) {
    TempDir dir;
    // Exit status 2 stands for a command line that cannot be understood: no scenario, an option
    // without its value, an unknown option. Status 1 below is for well-formed arguments that
    // cannot be carried out, such as a missing file or an address outside loopback.
    EXPECT_EQ(runStatus(""), 2);
    EXPECT_EQ(runStatus("--scenario"), 2);
    EXPECT_EQ(runStatus("--scenario x --bogus y"), 2);
    EXPECT_EQ(runStatus("--scenario " + dir.file("missing.xml")), 1);
    const std::string scenario = dir.write("s.xml", "<Scenario/>");
    EXPECT_EQ(runStatus("--scenario " + scenario + " --host 0.0.0.0 --settings " + dir.write("s.ini", "")), 1);
    EXPECT_EQ(runStatus("--scenario " + scenario + " --settings " + dir.file("missing.ini")), 1);
}

#endif

} // namespace
