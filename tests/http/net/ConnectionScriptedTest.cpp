#include "FzClient/http/CAddrMgr.h"
#include "FzClient/http/Connection.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/HttpCodec.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/HttpClientReset.h"

#include <gtest/gtest.h>
#include <chrono>

#include <arpa/inet.h>
#include <atomic>
#include <future>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace GEngine;
using httptest::outcome;
using httptest::quickGet;
using httptest::Recorder;
using httptest::RecordingDelegate;
using tillora::test::ScriptedPeer;
using Events = std::vector<std::string>;

namespace {

class ConnectionScripted : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_TRUE(tillora::test::shutDownHttpClient());
    }
    ScriptedPeer peer;
};

void run(CHttpMethod* m, Recorder& r, std::vector<std::string> watch = {"x-conn"}) {
    m->executeMethod(new RecordingDelegate(r, std::move(watch)));
}

// A method leaves the count just after its delegate's release: waits (bounded)
// until none is held.
bool noMethodHeld() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ConnectionMgr::heldMethods() != 0) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

// Every cut of the reply head, with the body partly or wholly in the same read
// as the end of the head; all on one kept-alive socket.
TEST_F(ConnectionScripted, HeadsSplitAtEveryOffsetOnOneSocket) {
    const std::string reply = ScriptedPeer::reply("hello", "X-Conn: kept\r\n");
    ScriptedPeer::Script script;
    for (size_t cut = 1; cut < reply.size(); ++cut) script.readRequest().sendInPieces(reply, {cut}, 1);
    peer.expect(script);

    const int n = static_cast<int>(reply.size()) - 1;
    std::vector<Recorder> recorders(n);
    for (int i = 0; i < n; ++i) run(quickGet(peer.url("/split/" + std::to_string(i + 1))), recorders[i]);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("cut " + std::to_string(i + 1));
        ASSERT_TRUE(recorders[i].waitGone());
        EXPECT_EQ(outcome(recorders[i]), (Events{"will", "response 200", "finish"}));
        EXPECT_EQ(recorders[i].bodyText(), "hello");
    }
    EXPECT_EQ(peer.connectionsAccepted(), 1);
    auto heads = peer.requests();
    ASSERT_EQ(heads.size(), static_cast<size_t>(n));
    EXPECT_EQ(heads[0].substr(0, heads[0].find("\r\n")),
              "GET http://127.0.0.1:" + std::to_string(peer.port()) + "/split/1 HTTP/1.1");
}

TEST_F(ConnectionScripted, ContinueHeadsAreSkipped) {
    const std::string cont = "HTTP/1.1 100 Continue\r\n\r\n";
    peer.expect(ScriptedPeer::Script()
                    .readRequest()
                    .send(cont + ScriptedPeer::reply("one"))
                    .readRequest()
                    .send(cont)
                    .pause(20)
                    .send(ScriptedPeer::reply("two")));
    Recorder a, b;
    run(quickGet(peer.url("/a")), a);
    run(quickGet(peer.url("/b")), b);
    ASSERT_TRUE(a.waitGone());
    ASSERT_TRUE(b.waitGone());
    EXPECT_EQ(outcome(a), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(a.bodyText(), "one");
    EXPECT_EQ(outcome(b), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(b.bodyText(), "two");
}

namespace {

struct BodyCase {
    const char* name;
    std::string fields;
    std::string wire;
    std::string plain;
    // Where the body is cut into separate sends (offsets into the body); empty:
    // the head's end with the first body bytes, the rest in three pieces.
    std::vector<size_t> bodyCuts = {};
};

std::vector<BodyCase> bodyCases() {
    const std::string text = "ranch " + std::string(3000, 'r') + httptest::noise(1500);
    // Reads that end with the 8192-byte output buffer exactly full and no input
    // left: once at the very end of the data, once half-way.
    const std::string edge = httptest::letters(8192, 1), edge2 = httptest::letters(16384, 4);
    const std::string gz = httptest::gzip(text), zl = httptest::zlibDeflate(text), gzEdge = httptest::gzip(edge),
                      gzEdge2 = httptest::gzip(edge2);
    const size_t full = httptest::prefixInflatingExactly(gzEdge, 8192);
    const size_t full2 = httptest::prefixInflatingExactly(gzEdge2, 8192);
    EXPECT_NE(full, 0u);
    EXPECT_NE(full2, 0u);
    auto length = [](const std::string& s) { return "Content-Length: " + std::to_string(s.size()) + "\r\n"; };
    return {
        {"chunk extensions", "Transfer-Encoding: chunked\r\n", httptest::chunked(text, {0x1a, 0x200}, "x=y"), text},
        {"gzip chunked", "Transfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n", httptest::chunked(gz, {100, 7}),
         text},
        {"deflate length", "Content-Encoding: deflate\r\n" + length(zl), zl, text},
        {"gzip length", "Content-Encoding: gzip\r\n" + length(gz), gz, text},
        {"8192 gzip", "Content-Encoding: gzip\r\n" + length(gzEdge), gzEdge, edge, {full}},
        {"16384 gzip cut at 8192", "Content-Encoding: gzip\r\n" + length(gzEdge2), gzEdge2, edge2, {full2}},
        {"8192 gzip chunked", "Transfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n",
         httptest::chunked(gzEdge, {full}), edge},
    };
}

} // namespace

TEST_F(ConnectionScripted, ChunkedAndCompressedBodiesArriveDecoded) {
    const auto cases = bodyCases();
    ScriptedPeer::Script script;
    for (const BodyCase& c : cases) {
        const std::string head = "HTTP/1.1 200 OK\r\n" + c.fields + "\r\n";
        const std::string whole = head + c.wire;
        std::vector<size_t> cuts = {whole.size() / 3, whole.size() / 2, whole.size() - 3};
        if (!c.bodyCuts.empty()) {
            cuts = {head.size()};
            for (size_t cut : c.bodyCuts) cuts.push_back(head.size() + cut);
        }
        script.readRequest().sendInPieces(whole, cuts, 20);
    }
    peer.expect(script);
    std::vector<Recorder> recorders(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) run(quickGet(peer.url("/body")), recorders[i]);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(recorders[i].waitGone());
        EXPECT_EQ(outcome(recorders[i]), (Events{"will", "response 200", "finish"}));
        EXPECT_EQ(recorders[i].bodyText().size(), cases[i].plain.size());
        EXPECT_TRUE(recorders[i].bodyText() == cases[i].plain);
    }
    EXPECT_EQ(peer.connectionsAccepted(), 1);
}

TEST_F(ConnectionScripted, ADamagedGzipBodyFailsInsteadOfCompleting) {
    std::string gz = httptest::gzip(httptest::noise(4000));
    gz[gz.size() / 2] ^= 0x5A;
    gz[11] ^= 0x33;
    peer.expect(ScriptedPeer::Script().readRequest().send(
        "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(gz.size()) + "\r\n\r\n" + gz));
    Recorder r;
    run(quickGet(peer.url("/bad"), 0), r);
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "fail 6 read exp"}));
}

TEST_F(ConnectionScripted, ACloseMidBodyIsAnErrorAndIsRetriedWithinTheBudget) {
    const std::string body(5000, 'b');
    const std::string full = ScriptedPeer::reply(body);
    peer.expect(ScriptedPeer::Script().readRequest().send(full.substr(0, full.size() - 1000)).close());
    peer.expect(ScriptedPeer::Script().readRequest().send(full));
    Recorder retried;
    run(quickGet(peer.url("/mid"), 1), retried);
    ASSERT_TRUE(retried.waitGone());
    EXPECT_EQ(outcome(retried), (Events{"will", "response 200", "reconnect", "response 200", "finish"}));
    EXPECT_EQ(retried.bodyText(), body);

    ConnectionMgr::destroyInstance();
    peer.expect(ScriptedPeer::Script().readRequest().send(full.substr(0, full.size() - 1000)).close());
    Recorder failed;
    run(quickGet(peer.url("/mid"), 0), failed);
    ASSERT_TRUE(failed.waitGone());
    EXPECT_EQ(outcome(failed), (Events{"will", "response 200", "fail 6 read exp"}));
}

TEST_F(ConnectionScripted, ChunkedBodyCutBeforeItsLastChunkFails) {
    peer.expect(ScriptedPeer::Script()
                    .readRequest()
                    .send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n")
                    .close());
    Recorder r;
    run(quickGet(peer.url("/cut"), 0), r);
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "fail 6 read exp"}));
}

// A silent server: each attempt runs into the receive time-out; with a budget of
// two, two reconnects are announced, then the failure. The request is prepared
// once, and every abandoned socket is closed.
TEST_F(ConnectionScripted, SilenceGivesReceiveTimeoutsWithReconnectsInOrder) {
    for (int i = 0; i < 3; ++i) peer.expect(ScriptedPeer::Script().readRequest().silence());
    Recorder r;
    run(quickGet(peer.url("/quiet"), 2, 150), r);
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "reconnect", "reconnect", "fail 4 recv time out"}));
    EXPECT_EQ(peer.requests().size(), 3u);
    EXPECT_TRUE(peer.waitForClientCloses(3));
}

TEST_F(ConnectionScripted, ZeroContentLengthCompletesWithTheHeadOnAKeptSocket) {
    peer.expect(ScriptedPeer::Script()
                    .readRequest()
                    .send(ScriptedPeer::reply(""))
                    .readRequest()
                    .send(ScriptedPeer::reply("next")));
    Recorder empty, next;
    // No reconnects and a long receive time-out: waiting for more body would fail.
    run(quickGet(peer.url("/empty"), 0, 5000), empty);
    run(quickGet(peer.url("/next"), 0, 5000), next);
    ASSERT_TRUE(empty.waitGone());
    ASSERT_TRUE(next.waitGone());
    EXPECT_EQ(outcome(empty), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(empty.bodyText(), "");
    EXPECT_EQ(outcome(next), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(next.bodyText(), "next");
    EXPECT_EQ(peer.connectionsAccepted(), 1);
}

// After "Connection: close", an HTTP/1.0 reply or a body ended by closing, the
// socket is not used again: the next request opens a new one without a failed
// attempt.
TEST_F(ConnectionScripted, SocketsThePeerGivesUpAreNotReused) {
    const std::string replies[] = {
        ScriptedPeer::reply("a", "Connection: close\r\n"),
        "HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nb",
        "HTTP/1.1 200 OK\r\n\r\nc", // until close
    };
    // The peer keeps the first two sockets open: only the client can let go.
    peer.expect(ScriptedPeer::Script().readRequest().send(replies[0]));
    peer.expect(ScriptedPeer::Script().readRequest().send(replies[1]));
    peer.expect(ScriptedPeer::Script().readRequest().send(replies[2]).close());
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("d")));
    Recorder r[4];
    for (int i = 0; i < 4; ++i) run(quickGet(peer.url("/" + std::to_string(i)), 0), r[i]);
    const char* bodies[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(r[i].waitGone());
        EXPECT_EQ(outcome(r[i]), (Events{"will", "response 200", "finish"})) << i;
        EXPECT_EQ(r[i].bodyText(), bodies[i]);
    }
    EXPECT_EQ(peer.connectionsAccepted(), 4);
    EXPECT_TRUE(peer.waitForClientCloses(2));
}

TEST_F(ConnectionScripted, AnUnresolvableHostFailsEveryQueuedMethodWithoutReconnects) {
    Recorder r[3];
    for (auto& rec : r) run(quickGet("http://no-such-host.invalid/x"), rec);
    for (auto& rec : r) {
        ASSERT_TRUE(rec.waitGone());
        EXPECT_EQ(outcome(rec), (Events{"fail 1 get host error"}));
    }
}

// A request head larger than the socket buffers goes out in several sends while
// the peer reads slowly; it must arrive whole.
TEST_F(ConnectionScripted, ALargeHeadIsWrittenWhole) {
    const std::string big(16 * 1024 * 1024, 'k');
    peer.expect(ScriptedPeer::Script().pause(300).readRequest().send(ScriptedPeer::reply("ok")));
    auto* m = quickGet(peer.url("/big"), 0);
    m->addRequestHeader("X-Big", big.c_str());
    Recorder r;
    run(m, r);
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "finish"}));
    auto heads = peer.requests();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_NE(heads[0].find("X-Big: " + big + "\r\n"), std::string::npos);
}

TEST_F(ConnectionScripted, ARefusedConnectionFailsAfterTheBudget) {
    // A port that was free a moment ago and has no listener.
    uint16_t port;
    {
        ScriptedPeer gone;
        port = gone.port();
    }
    Recorder r;
    run(quickGet("http://127.0.0.1:" + std::to_string(port) + "/", 1), r);
    ASSERT_TRUE(r.waitGone());
    Events e = outcome(r);
    ASSERT_FALSE(e.empty());
    // Refused at once by connect (2) or reported on the socket (7, retried).
    if (e.back() == "fail 2 ")
        EXPECT_EQ(e, (Events{"fail 2 "}));
    else
        EXPECT_EQ(e, (Events{"reconnect", "fail 7 Connect exp"}));
}

// Requests to another port use another connection and run at the same time.
TEST_F(ConnectionScripted, AnotherPortIsServedWhileTheFirstWaits) {
    ScriptedPeer other;
    peer.expect(ScriptedPeer::Script().readRequest().silence());
    other.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("quick")));
    Recorder slow, quick;
    run(quickGet(peer.url("/slow"), 0, 30000), slow);
    ASSERT_TRUE(peer.waitForRequests(1));
    run(quickGet(other.url("/quick"), 0), quick);
    ASSERT_TRUE(quick.waitGone());
    EXPECT_EQ(outcome(quick), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(outcome(slow), (Events{"will"}));
    EXPECT_EQ(ConnectionMgr::getInstance()->connectionCount(), 2u);
    // The slow method still waits: drop it before its recorder goes.
    ConnectionMgr::destroyInstance();
    EXPECT_TRUE(slow.waitGone());
}

// Shutting down while a worker waits on a silent server ends the wait at once;
// the method is dropped unreported.
TEST_F(ConnectionScripted, ShutDownEndsWaitsAndReportsNothing) {
    peer.expect(ScriptedPeer::Script().readRequest().silence());
    Recorder r;
    run(quickGet(peer.url("/wait"), 2, 60000), r);
    ASSERT_TRUE(peer.waitForRequests(1));
    ConnectionMgr::destroyInstance();
    EXPECT_EQ(ConnectionMgr::liveManagers(), 0);
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will"}));
    EXPECT_TRUE(peer.waitForClientCloses(1));
}

// The shut-down wakes the worker through its socket; that must not read as the
// peer's close ending a body that runs until close, a reply cut short.
TEST_F(ConnectionScripted, ShutDownDuringABodyThatRunsUntilCloseEndsNoReply) {
    peer.expect(ScriptedPeer::Script()
                    .readRequest()
                    .send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\npart of it")
                    .silence());
    Recorder r;
    run(quickGet(peer.url("/stream"), 0, 60000), r);
    ASSERT_TRUE(r.waitEvent("response"));
    ASSERT_TRUE(peer.waitForRequests(1));
    ConnectionMgr::destroyInstance();
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200"}));
}

TEST_F(ConnectionScripted, DelegatesMayStartRequestsAndShutTheClientDown) {
    ScriptedPeer::Script script;
    for (int i = 0; i < 5; ++i) script.readRequest().send(ScriptedPeer::reply(std::to_string(i)));
    peer.expect(script);
    Recorder r;
    std::atomic<int> left{4};
    std::function<void(RecordingDelegate&)> chain = [&](RecordingDelegate&) {
        if (left-- > 0) {
            auto* d = new RecordingDelegate(r);
            d->onFinish = chain;
            quickGet(peer.url("/chain"))->executeMethod(d);
        } else {
            // From inside a callback, on a worker of the manager being shut down.
            ConnectionMgr::destroyInstance();
        }
    };
    auto* first = new RecordingDelegate(r);
    first->onFinish = chain;
    quickGet(peer.url("/chain"))->executeMethod(first);
    ASSERT_TRUE(r.waitGone(5));
    EXPECT_EQ(r.count("finish"), 5);
    EXPECT_EQ(r.bodyText(), "01234");
    for (auto until = std::chrono::steady_clock::now() + httptest::kLongWait;
         ConnectionMgr::liveManagers() > 0 && std::chrono::steady_clock::now() < until;)
        std::this_thread::yield();
    EXPECT_EQ(ConnectionMgr::liveManagers(), 0);
}

// The failure of queued methods is reported without the connection lock: a
// delegate that takes the game lock must not deadlock with a thread that holds
// the game lock and queues another method on the same connection.
TEST_F(ConnectionScripted, FailingTheQueueDoesNotDeadlockWithTheGameLock) {
    CCritSec gameLock;
    Recorder r;
    std::atomic<bool> reporting{false};
    auto* d = new RecordingDelegate(r);
    d->onFail = [&](RecordingDelegate&) {
        reporting = true;
        CAutoLock game(&gameLock);
    };
    std::atomic<bool> done{false};
    std::thread main([&] {
        CAutoLock game(&gameLock);
        quickGet("http://no-such-host.invalid/a")->executeMethod(d);
        for (auto until = std::chrono::steady_clock::now() + httptest::kLongWait;
             !reporting && std::chrono::steady_clock::now() < until;)
            std::this_thread::yield();
        // Still under the game lock: queue more on the same connection.
        quickGet("http://no-such-host.invalid/b")->executeMethod(new RecordingDelegate(r));
        done = true;
    });
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !done && std::chrono::steady_clock::now() < until;)
        std::this_thread::yield();
    if (!done) {
        ADD_FAILURE() << "deadlock between the game lock and the connection lock";
        std::_Exit(1);
    }
    main.join();
    ASSERT_TRUE(r.waitGone(2));
    EXPECT_EQ(r.count("fail 1"), 2);
}

// A listener whose accept queue is full lets a connect hang: the first attempt
// runs into the connect time-out, and the request is prepared only on the
// attempt that writes it.
TEST_F(ConnectionScripted, AConnectTimeoutIsRetriedAndTheRequestPreparedWhenItIsWritten) {
    // Non-blocking: the hook and the server thread may race for the same accept.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    // One connection fills the queue; nobody accepts it yet.
    int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    Recorder r;
    auto* d = new RecordingDelegate(r);
    // Before the second attempt: make room in the queue.
    d->onReconnect = [&](RecordingDelegate&) {
        int taken = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (taken >= 0) ::close(taken);
    };
    auto* m = quickGet("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/late", 2);
    m->setTimeOutMs(300, 5000);
    m->executeMethod(d);

    // Serve whichever accepted socket carries the request.
    std::thread server([&] {
        std::vector<int> open;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool served = false;
        while (!served && std::chrono::steady_clock::now() < until) {
            std::vector<pollfd> fds = {{listener, POLLIN, 0}};
            for (int fd : open) fds.push_back({fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
            if (r.count("reconnect") > 0 && (fds[0].revents & POLLIN)) {
                int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) open.push_back(fd);
            }
            for (size_t i = 1; i < fds.size() && !served; ++i) {
                if (!(fds[i].revents & POLLIN)) continue;
                char buf[4096];
                if (::recv(fds[i].fd, buf, sizeof buf, 0) > 0) {
                    const std::string reply = ScriptedPeer::reply("late");
                    ::send(fds[i].fd, reply.data(), reply.size(), MSG_NOSIGNAL);
                    served = true;
                }
            }
        }
        r.waitGone();
        for (int fd : open) ::close(fd);
    });
    EXPECT_TRUE(r.waitGone());
    server.join();
    ::close(filler);
    ::close(listener);
    EXPECT_EQ(outcome(r), (Events{"reconnect", "will", "response 200", "finish"}));
    EXPECT_EQ(r.bodyText(), "late");
}

// A reply handler that starts a further request while another thread shuts the
// client down must not bring up a fresh manager behind the shut-down: the
// request is dropped, and no manager outlives the shut-down.
TEST_F(ConnectionScripted, ARequestStartedByAHandlerDuringShutDownIsDropped) {
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("one")));
    Recorder r, late;
    std::atomic<bool> inHandler{false}, shutting{false};
    auto* d = new RecordingDelegate(r);
    d->onFinish = [&](RecordingDelegate&) {
        inHandler = true;
        for (auto until = std::chrono::steady_clock::now() + httptest::kLongWait;
             !shutting && std::chrono::steady_clock::now() < until;)
            std::this_thread::yield();
        quickGet(peer.url("/late"))->executeMethod(new RecordingDelegate(late));
    };
    quickGet(peer.url("/one"))->executeMethod(d);
    for (auto until = std::chrono::steady_clock::now() + httptest::kLongWait;
         !inHandler && std::chrono::steady_clock::now() < until;)
        std::this_thread::yield();
    ASSERT_TRUE(inHandler);
    // The shut-down waits for the handler's worker, so it runs on a thread of its own.
    std::thread shutDown([] { ConnectionMgr::destroyInstance(); });
    for (auto until = std::chrono::steady_clock::now() + httptest::kLongWait;
         ConnectionMgr::hasInstance() && std::chrono::steady_clock::now() < until;)
        std::this_thread::yield();
    shutting = true;
    shutDown.join();
    ASSERT_TRUE(r.waitGone());
    EXPECT_TRUE(late.waitGone());
    EXPECT_EQ(late.count("will"), 0);
    EXPECT_FALSE(ConnectionMgr::hasInstance());
    EXPECT_EQ(ConnectionMgr::liveManagers(), 0);
    EXPECT_EQ(peer.requests().size(), 1u);
}

// A handler that shuts the client down itself and then starts a request gets a
// fresh manager for it, as any other thread would.
TEST_F(ConnectionScripted, AHandlerThatShutsDownItselfMayStartAFreshClient) {
    ScriptedPeer other;
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("one")));
    other.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("two")));
    Recorder r, after;
    auto* d = new RecordingDelegate(r);
    d->onFinish = [&](RecordingDelegate&) {
        ConnectionMgr::destroyInstance();
        quickGet(other.url("/after"))->executeMethod(new RecordingDelegate(after));
    };
    quickGet(peer.url("/one"))->executeMethod(d);
    ASSERT_TRUE(r.waitGone());
    ASSERT_TRUE(after.waitGone());
    EXPECT_EQ(outcome(after), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(after.bodyText(), "two");
}

// What tests wait on for "every reply handled": a method counts from its queuing
// until its delegate has been told, the one being told included.
TEST_F(ConnectionScripted, HeldMethodsCountARequestUntilItsDelegateHasBeenTold) {
    EXPECT_EQ(ConnectionMgr::heldMethods(), 0u) << "no manager";
    peer.expect(ScriptedPeer::Script()
                    .readRequest()
                    .send(ScriptedPeer::reply("one"))
                    .readRequest()
                    .send(ScriptedPeer::reply("two")));
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<size_t> heldWhileTold{0};
    Recorder a, b;
    auto* first = new RecordingDelegate(a);
    first->onFinish = [&](RecordingDelegate&) {
        heldWhileTold = ConnectionMgr::heldMethods();
        entered.set_value();
        released.wait();
    };
    quickGet(peer.url("/a"))->executeMethod(first);
    run(quickGet(peer.url("/b")), b);
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(heldWhileTold.load(), 2u) << "the one being told and the one behind it";
    EXPECT_EQ(ConnectionMgr::heldMethods(), 2u);
    release.set_value();
    ASSERT_TRUE(b.waitGone());
    EXPECT_EQ(outcome(b), (Events{"will", "response 200", "finish"}));
    EXPECT_TRUE(noMethodHeld());
}

// A delegate's release is the last of a method's work (a screen made for a
// request goes there): the method is held until then, whether it finished or
// failed before it was sent.
TEST_F(ConnectionScripted, HeldMethodsCountARequestUntilItsDelegateIsReleased) {
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("one")));
    Recorder done, failedA, failedB;
    std::atomic<size_t> heldAtDone{0}, heldAtFailedA{0}, heldAtFailedB{0};
    auto* finished = new RecordingDelegate(done);
    finished->onGone = [&] { heldAtDone = ConnectionMgr::heldMethods(); };
    quickGet(peer.url("/one"))->executeMethod(finished);
    ASSERT_TRUE(done.waitGone());
    EXPECT_EQ(outcome(done), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(heldAtDone.load(), 1u) << "released while still held";

    // Both fail together when the host is not found.
    auto* a = new RecordingDelegate(failedA);
    auto* b = new RecordingDelegate(failedB);
    a->onGone = [&] { heldAtFailedA = ConnectionMgr::heldMethods(); };
    b->onGone = [&] { heldAtFailedB = ConnectionMgr::heldMethods(); };
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    a->onFail = [&](RecordingDelegate&) { released.wait(); };
    quickGet("http://no-such-host.invalid/a")->executeMethod(a);
    quickGet("http://no-such-host.invalid/b")->executeMethod(b);
    ASSERT_TRUE(failedA.waitEvent("fail"));
    release.set_value();
    ASSERT_TRUE(failedB.waitGone());
    EXPECT_EQ(outcome(failedA), (Events{"fail 1 get host error"}));
    EXPECT_EQ(outcome(failedB), (Events{"fail 1 get host error"}));
    EXPECT_EQ(heldAtFailedA.load(), 2u) << "itself and the one queued behind it";
    EXPECT_EQ(heldAtFailedB.load(), 1u);
    EXPECT_TRUE(noMethodHeld());
}
