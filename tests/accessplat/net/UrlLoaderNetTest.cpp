/*
 * Runs the URL loader against loopback servers and checks how an attempt ends: with a whole reply
 * of whatever status, with an error, or with nothing once it is cancelled or the loader is gone. A
 * result waits in the queue until the test runs it, so callbacks happen on the test's own thread
 * and a cancel made before that still counts. Scripted peers stand in where the exact request, a
 * late reply or a proxy matters. The last test puts the platform centre's probe on top and follows
 * the proxy from the system setting into the data pool and onto the wire.
 */
#include "AccessPlat/CHttpUrlLoader.h"
#include "AccessPlat/PlatCenter.h"
#include "FzClient/data/CDataPool.h"
#include "Platform/services/CFakeSystemProxy.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/PostQueue.h"
#include "tests/support/PythonHttpServer.h"
#include "tests/support/ScriptedPeer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

using namespace GEngine;
using namespace tillora::test;

namespace {

class UrlLoaderNet : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(shutDownHttpClient()); }

    // Loads and waits for the result on the test's thread.
    std::optional<tag_url_result> loadAndWait(IUrlLoader& loader, const tag_url_request& request) {
        // Stays empty in two cases: nothing was posted, or the closure ran without calling back.
        // Tests therefore assert on the optional before they read it.
        std::optional<tag_url_result> out;
        std::thread::id ranOn;
        const uint64_t attempt = loader.load(request, [&](const tag_url_result& r) {
            out = r;
            ranOn = std::this_thread::get_id();
        });
        // An attempt number is never 0, and the result has to carry the number load returned.
        EXPECT_NE(attempt, 0u);
        if (!queue.runOne()) return std::nullopt;
        EXPECT_EQ(ranOn, std::this_thread::get_id()) << "the result comes through the post function";
        if (out) { EXPECT_EQ(out->attempt, attempt); }
        return out;
    }

    static tag_url_request get(const std::string& url) {
        tag_url_request r;
        r.url = url;
        return r;
    }

    PostQueue queue;
};

} // namespace

TEST_F(UrlLoaderNet, AnyWholeReplyIsOkWhateverItsStatus) {
    PythonHttpServer python;
    ASSERT_TRUE(python.started());
    python.put("probe.txt", "hello 牧场");
    CHttpUrlLoader loader(queue.post());
    const auto found = loadAndWait(loader, get(python.url("/probe.txt")));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->ok) << found->error;
    EXPECT_EQ(found->status, 200);
    EXPECT_EQ(found->body, "hello 牧场");
    const auto missing = loadAndWait(loader, get(python.url("/missing.txt")));
    ASSERT_TRUE(missing);
    // A 404 is still ok, because ok says that a whole reply came; callers have to look at status
    // for the rest.
    EXPECT_TRUE(missing->ok);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(UrlLoaderNet, AddressesItCannotLoadFailThroughThePostToo) {
    CHttpUrlLoader loader(queue.post());
    // Two schemes it does not load, an empty address, and two without a host, the last of them
    // with a port only.
    for (const char* url : {"https://127.0.0.1/", "ftp://127.0.0.1/", "", "http://", "http://:80/"}) {
        SCOPED_TRACE(url);
        bool ran = false;
        loader.load(get(url), [&](const tag_url_result& r) {
            ran = true;
            EXPECT_FALSE(r.ok);
            EXPECT_FALSE(r.error.empty());
        });
        // A caller may rely on load returning before its callback runs, even when the address can
        // be refused at once.
        EXPECT_FALSE(ran) << "never called back inline";
        ASSERT_TRUE(queue.runOne());
        EXPECT_TRUE(ran);
    }
    tag_url_request put = get("http://127.0.0.1:9/");
    put.method = "PUT";
    const auto refused = loadAndWait(loader, put);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
}

TEST_F(UrlLoaderNet, ANobodyListeningFails) {
    ScriptedPeer closed;  // accepts and closes at once: no reply
    CHttpUrlLoader loader(queue.post());
    tag_url_request request = get(closed.url("/"));
    // Keeps the test short should the closed connection go unnoticed.
    request.timeoutMs = 2000;
    const auto r = loadAndWait(loader, request);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(r->error.empty());
    EXPECT_TRUE(r->body.empty());
}

TEST_F(UrlLoaderNet, PostsTheBodyWithHeadersAndGoesThroughAProxy) {
    ScriptedPeer peer;
    // One script for each request. Each closes its connection, so the proxied request has to open
    // a new one.
    for (int i = 0; i < 2; ++i) peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("done")).close());
    CHttpUrlLoader loader(queue.post());
    tag_url_request post = get(peer.url("/upload?x=1"));
    post.method = "POST";
    post.body = "<Pay>abc</Pay>";
    post.headers = {{"Content-Type", "text/xml"}};
    const auto posted = loadAndWait(loader, post);
    ASSERT_TRUE(posted);
    EXPECT_TRUE(posted->ok) << posted->error;
    EXPECT_EQ(posted->body, "done");

    // Through the peer as the proxy, to a host that does not exist.
    tag_url_request viaProxy = get("http://game.invalid:8080/");
    viaProxy.proxyHost = "127.0.0.1";
    viaProxy.proxyPort = peer.port();
    const auto proxied = loadAndWait(loader, viaProxy);
    ASSERT_TRUE(proxied);
    EXPECT_TRUE(proxied->ok) << proxied->error;

    const std::vector<std::string> heads = peer.requests();
    ASSERT_EQ(heads.size(), 2u);
    // The request line holds the full address even without a proxy. A result of 0 from rfind with
    // position 0 means that the text starts with it.
    EXPECT_EQ(heads[0].rfind("POST " + peer.url("/upload?x=1") + " HTTP/1.1\r\n", 0), 0u) << heads[0];
    // The body "<Pay>abc</Pay>" is 5 + 3 + 6 = 14 bytes.
    EXPECT_NE(heads[0].find("content-length: 14\r\n"), std::string::npos) << heads[0];
    EXPECT_NE(heads[0].find("Content-Type: text/xml\r\n"), std::string::npos) << heads[0];
    EXPECT_EQ(heads[1].rfind("GET http://game.invalid:8080/ HTTP/1.1\r\n", 0), 0u) << heads[1];
}

TEST_F(UrlLoaderNet, CancelledAttemptsAndALoaderGoneDropTheirResults) {
    PythonHttpServer python;
    ASSERT_TRUE(python.started());
    python.put("a.txt", "a");
    ScriptedPeer silent;
    // The pause leaves time for the loader to be destroyed between the request and its reply.
    silent.expect(ScriptedPeer::Script().readRequest().pause(300).send(ScriptedPeer::reply("late")).close());
    // The callbacks add 1, 10 and 100, so the sum tells which of them ran: 10 means the second
    // alone.
    int calls = 0;
    {
        CHttpUrlLoader loader(queue.post());
        const uint64_t first = loader.load(get(python.url("/a.txt")), [&](const tag_url_result&) { ++calls; });
        const uint64_t second = loader.load(get(python.url("/a.txt")), [&](const tag_url_result&) { calls += 10; });
        EXPECT_NE(first, second);
        loader.cancel(first);
        // The cancelled attempt still posts its closure, so two have to be run although only one
        // calls back.
        ASSERT_TRUE(queue.runOne());
        ASSERT_TRUE(queue.runOne());
        EXPECT_EQ(calls, 10) << "only the attempt not cancelled";
        loader.load(get(silent.url("/")), [&](const tag_url_result&) { calls += 100; });
        // Makes sure the request is out before the block ends, so the loader goes while a reply is
        // still to come.
        ASSERT_TRUE(silent.waitForRequests(1));
    }
    // The reply arrives after the loader went: its post is dropped when it runs.
    ASSERT_TRUE(queue.runOne());
    EXPECT_EQ(calls, 10);
}

TEST_F(UrlLoaderNet, TheProbeHandsTheProxyToTheDataPoolAndAsksTheServersRoot) {
    DataPoolEnv pool(false);
    resetServerSelection();
    FixtureServer server;
    ASSERT_TRUE(server.ok());
    TempDir dir;
    PlatCenter center({dir.file("bundle"), dir.file("caches")});
    CHttpUrlLoader loader(queue.post());
    // The probe asks this address, so the checks on the fixture server below depend on it.
    EXPECT_EQ(PlatCenter::serverRootUrl(), server.url("/"));

    CFakeSystemProxy none;
    // Optional, so that a callback that never came differs from one that said false.
    std::optional<bool> reached;
    center.netReachableTest(loader, none, [&](bool ok) { reached = ok; });
    ASSERT_TRUE(queue.runOne());
    EXPECT_EQ(reached, true);
    ASSERT_TRUE(server->waitForAnswers(1));
    EXPECT_EQ(server->requests().back().path, "/");
    EXPECT_FALSE(CDataPool::getInsance()->m_bUseProxy);

    // A proxy: the pool gets it, and the probe goes through it.
    ScriptedPeer proxy;
    proxy.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("", "", 403)).close());
    CFakeSystemProxy set;
    set.set("127.0.0.1", proxy.port());
    reached.reset();
    center.netReachableTest(loader, set, [&](bool ok) { reached = ok; });
    ASSERT_TRUE(queue.runOne());
    EXPECT_EQ(reached, true) << "any status counts";
    // The system is asked for the proxy by host name alone, without the port.
    EXPECT_EQ(set.asked(), std::vector<std::string>{"127.0.0.1"});
    {
        CDataPool* p = CDataPool::getInsance();
        EXPECT_TRUE(p->m_bUseProxy);
        EXPECT_EQ(p->m_strProxyHost, "127.0.0.1");
        EXPECT_EQ(p->m_nProxyPort, proxy.port());
    }
    ASSERT_EQ(proxy.requests().size(), 1u);
    // The proxy gets the full address of the server's root, which shows that the probe itself used
    // it and not only the pool.
    EXPECT_EQ(proxy.requests()[0].rfind("GET " + server.url("/") + " HTTP/1.1\r\n", 0), 0u);

    // The host exempted: the proxy is cleared again. Then the server gone: not reached.
    set.exempt("127.0.0.1");
    server.stop();
    reached.reset();
    center.netReachableTest(loader, set, [&](bool ok) { reached = ok; });
    ASSERT_TRUE(queue.runOne());
    EXPECT_EQ(reached, false);
    EXPECT_FALSE(CDataPool::getInsance()->m_bUseProxy);
    // TearDown calls this once more, so a second shutdown has to succeed as well.
    EXPECT_TRUE(shutDownHttpClient());
}
