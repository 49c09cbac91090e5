// The page loader against python3's http.server: redirects up to the limit, the
// body cap before and after decoding, compressed bodies, the request's headers
// as they stand, addresses it must not follow, and a fetch given up midway.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "Platform/web/CCurlPageLoader.h"
#include "tests/support/PythonHttpServer.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Every test gets its own fixture object, so the server's list of requested paths starts empty and
// a cancel flag set by one test does not reach the next.
class CurlPageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started()) << server.log(); }
    tag_page_response fetch(const std::string& path, std::vector<std::pair<std::string, std::string>> headers = {}) {
        return loader.fetch({server.url(path), std::move(headers)}, cancel);
    }

    PythonHttpServer server{PythonHttpServer::WithRoutes};
    CCurlPageLoader loader;
    std::atomic<bool> cancel{false};
};

TEST_F(CurlPageLoaderTest, FollowsUpToFiveRedirectsAndRefusesTheSixth) {
    server.put("page.html", "arrived");
    for (int n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // The number counts down by one with each redirect: /redirect/2 leads to /redirect/1 and
        // then to /redirect/0, which serves the page. So n is the number of redirects on the way.
        const std::string path = "/redirect/" + std::to_string(n) + "/page.html";
        const tag_page_response r = fetch(path);
        if (n <= IPageLoader::kMaxRedirects) {
            EXPECT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body, "arrived");
            EXPECT_EQ(r.url, server.url("/redirect/0/page.html"));
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.error, "more than 5 redirects");
            EXPECT_TRUE(r.body.empty());
        }
    }
    // The sixth redirect's target was never asked for.
    int finals = 0;
    for (const std::string& p : server.paths()) finals += p == "/redirect/0/page.html";
    // The rounds n = 0 to 5 arrive, which makes six requests. With n = 6 the fifth redirect leads
    // to /redirect/1, and the one answered there is refused.
    EXPECT_EQ(finals, 6);
}

TEST_F(CurlPageLoaderTest, BodiesUpToTwoMebibytesAfterDecodingAndNotOneByteMore) {
    // "full" is exactly at the cap and must pass, "over" is one byte beyond it. The cap counts
    // decoded bytes, so the small compressed form of "over" fails too.
    const size_t cap = IPageLoader::kMaxBody;
    server.put("full", std::string(cap, 'a'));
    server.put("over", std::string(cap + 1, 'a'));
    struct Case {
        const char* path;
        bool ok;
    };
    // Compressed, the over-long body is a few kilobytes on the wire.
    for (const Case& c : {Case{"/full", true}, Case{"/over", false}, Case{"/gzip/full", true}, Case{"/gzip/over", false},
                          Case{"/deflate/over", false}}) {
        SCOPED_TRACE(c.path);
        const tag_page_response r = fetch(c.path);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (c.ok) {
            EXPECT_EQ(r.body, std::string(cap, 'a'));
        } else {
            EXPECT_EQ(r.error, "the page is larger than 2 MiB");
            // A body over the cap is dropped whole; the caller does not get the part read up to
            // the limit.
            EXPECT_TRUE(r.body.empty());
        }
    }
}

TEST_F(CurlPageLoaderTest, CompressedPagesAreDecodedAndAskedForAsTheGameAsks) {
    const std::string page = "<html><body>比赛 " + std::string(5000, 'z') + "</body></html>";
    server.put("page.html", page);
    for (const char* path : {"/gzip/page.html", "/deflate/page.html", "/page.html"}) {
        SCOPED_TRACE(path);
        const tag_page_response r = fetch(path);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.body, page);
        // Compares only the beginning, so a charset after the type is allowed.
        EXPECT_EQ(r.contentType.rfind("text/html", 0), 0u) << r.contentType;
        // This fetch passes no headers of its own, so the loader itself adds Accept-Encoding.
        EXPECT_NE(server.headersOf(path).find("Accept-Encoding: gzip,deflate\n"), std::string::npos)
            << server.headersOf(path);
    }
}

TEST_F(CurlPageLoaderTest, TheRequestsHeadersGoAsTheyStandAndOnce) {
    server.put("page.html", "x");
    // The caller names the same header the loader adds by itself, so the two must end up as a
    // single line.
    ASSERT_TRUE(fetch("/page.html", {{"Accept-Encoding", "gzip,deflate"}, {"X-Screen", "比赛"}}).ok);
    const std::string sent = server.headersOf("/page.html");
    EXPECT_NE(sent.find("X-Screen: "), std::string::npos) << sent;
    const size_t first = sent.find("Accept-Encoding:");
    ASSERT_NE(first, std::string::npos) << sent;
    // Searching from first + 1 finds a second copy if there is one.
    EXPECT_EQ(sent.find("Accept-Encoding:", first + 1), std::string::npos) << sent;
    // No page address a later page could read the session from.
    EXPECT_EQ(sent.find("Referer:"), std::string::npos) << sent;
}

TEST_F(CurlPageLoaderTest, AHeaderThatWouldStartAnotherLineIsRefusedUnsent) {
    server.put("page.html", "x");
    // A line break in the value, a line break in the name, an empty name, and a name that already
    // holds a colon. Each would change how the header block is read by the server.
    for (const auto& header : std::vector<std::pair<std::string, std::string>>{
             {"X-A", "1\r\nX-Injected: 1"}, {"X-A\nX-B", "1"}, {"", "1"}, {"X-A: 2", "1"}}) {
        const tag_page_response r = fetch("/page.html", {header});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "a request header is not one line");
    }
    // The check comes before the request: the server saw none of the four.
    EXPECT_TRUE(server.paths().empty());
}

TEST_F(CurlPageLoaderTest, RedirectsLeadOnlyToWebPages) {
    for (const char* target : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/x"}) {
        SCOPED_TRACE(target);
        // The /to route redirects to whatever follows the question mark. The status stays at 302,
        // that of the redirect itself, because its target was not fetched.
        const tag_page_response r = fetch(std::string("/to?") + target);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.body.empty());
        EXPECT_EQ(r.status, 302);
    }
    // The same rule holds for the first address, not only for the target of a redirect.
    const tag_page_response local = loader.fetch({"file:///etc/hostname", {}}, cancel);
    EXPECT_FALSE(local.ok);
    EXPECT_TRUE(local.body.empty());
}

TEST_F(CurlPageLoaderTest, AnErrorStatusIsAPageAndNoServerIsAnErrorWithoutTheAddress) {
    const tag_page_response missing = fetch("/nothing-here.html");
    // ok tells that an answer came, not that its status was a good one; callers who care must look
    // at status.
    EXPECT_TRUE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    const uint16_t port = ServerProcess::freePort();
    const tag_page_response none =
        loader.fetch({ServerProcess::loopbackUrl(port, "/p?Session=abc&SKey=def"), {}}, cancel);
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.error.empty());
    // The query carries the session, and the error text may be shown or logged, so neither the
    // query nor the port may appear in it.
    EXPECT_EQ(none.error.find("Session"), std::string::npos) << none.error;
    EXPECT_EQ(none.error.find(std::to_string(port)), std::string::npos) << none.error;
}

TEST_F(CurlPageLoaderTest, ACancelledFetchStopsBeforeThePageComes) {
    server.put("page.html", "late");
    // The flag is atomic because it is set from this thread while the fetch reads it on the test's
    // thread. 300 ms is far below the server's five seconds, so the fetch is still waiting when
    // the flag changes.
    std::thread canceller([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    // The server answers after five seconds; the fetch ends when cancelled.
    const tag_page_response r = fetch("/slow/page.html");
    canceller.join();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "cancelled");
    EXPECT_TRUE(r.body.empty());
}

TEST_F(CurlPageLoaderTest, FetchesRunSideBySide) {
    for (int i = 0; i < 4; ++i) server.put("p" + std::to_string(i), std::string(1000 + i, 'a' + i));
    // Sized before the threads start: each one writes its own element, and the vector must not
    // grow under them.
    std::vector<tag_page_response> answers(4);
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&, i] { answers[i] = fetch("/gzip/p" + std::to_string(i)); });
    for (auto& w : workers) w.join();
    // Length and letter both depend on i, so mixed up answers show: number 2 is 1002 times 'c'.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(answers[i].body, std::string(1000 + i, 'a' + i));
}

} // namespace
