/*
 * Checks what a request method holds and writes before anything is sent: the request head as exact
 * text, the header rules, the proxy target, the time-outs and the reconnect budget. Headers gather
 * in the method from its constructor, its setters and a body source, and generateHttpHeader writes
 * them sorted by name after the request line. Time-outs and budget start from defaults that a
 * process-wide parameter source can override, so the tests must remove that source when they end.
 * No test opens a connection.
 */
#include "FzClient/http/CGetMethod.h"
#include "FzClient/http/CHttpMethod.h"
#include "FzClient/http/CPostMethod.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/http/IHttpBodySource.h"
#include "FzClient/http/IHttpParamSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

using namespace GEngine;

TEST(CHttpMethod, GetHeadIsTheGoldenBytes) {
    CGetMethod get("http://game.example.com/index.php?Act=1088&UID=7");
    get.addRequestHeader("Accept-Encoding", "gzip,deflate");
    std::string head;
    get.generateHttpHeader(head);
    // The request line carries the whole URL even without a proxy. Only Accept-Encoding was added
    // here; the other three headers come from the method itself.
    EXPECT_EQ(head,
              "GET http://game.example.com/index.php?Act=1088&UID=7 HTTP/1.1\r\n"
              "Accept-Encoding: gzip,deflate\r\n"
              "Cache-Control: no-cache\r\n"
              "Connection: Keep-Alive\r\n"
              "Host: game.example.com\r\n"
              "\r\n");
}

TEST(CHttpMethod, HeadersGoOutInByteOrderOfTheirNames) {
    CPostMethod post("http://h:8080/p");
    post.setProxy("10.0.0.9", 3128);
    post.addRequestHeader("Range", "bytes=0-");
    post.addRequestHeader("Authorization", "Basic dXNlcjpwYXNz");
    // Lower case sorts after all capitals, so this header goes out last, behind Range.
    post.addRequestHeader("content-length", "0");
    post.addRequestHeader("Accept-Encoding", "gzip,deflate");
    std::string head;
    post.generateHttpHeader(head);
    EXPECT_EQ(head,
              "POST http://h:8080/p HTTP/1.1\r\n"
              "Accept-Encoding: gzip,deflate\r\n"
              "Authorization: Basic dXNlcjpwYXNz\r\n"
              "Cache-Control: no-cache\r\n"
              "Connection: Keep-Alive\r\n"
              "Host: h:8080\r\n"
              "Proxy-Connection: keep-alive\r\n"
              "Range: bytes=0-\r\n"
              "content-length: 0\r\n"
              "\r\n");
    // With a proxy set, the connection goes to the proxy while the Host header keeps naming the
    // URL's host.
    EXPECT_EQ(post.connectHost(), "10.0.0.9");
    EXPECT_EQ(post.connectPort(), 3128);
}

TEST(CHttpMethod, HostHeaderFollowsPortAndLength) {
    EXPECT_STREQ(CGetMethod("http://h/x").valueRequestHeader("Host"), "h");
    EXPECT_STREQ(CGetMethod("http://h:8080/x").valueRequestHeader("Host"), "h:8080");
    // Port 80 is the default for http and is left out of the header.
    EXPECT_STREQ(CGetMethod("http://h:80/x").valueRequestHeader("Host"), "h");
    // 119 characters is the longest host that still gets a header. One more and the header is left
    // out entirely, not shortened.
    std::string host119(119, 'a'), host120(120, 'a');
    EXPECT_STREQ(CGetMethod("http://" + host119 + "/").valueRequestHeader("Host"), host119.c_str());
    CGetMethod longHost("http://" + host120 + "/");
    EXPECT_EQ(longHost.valueRequestHeader("Host"), nullptr);
    std::string head;
    longHost.generateHttpHeader(head);
    EXPECT_EQ(head.find("Host:"), std::string::npos);
}

TEST(CHttpMethod, AddKeepsTheFirstValueAndSetReplacesIt) {
    CGetMethod get("http://h/");
    get.addRequestHeader("Range", "bytes=1-");
    get.addRequestHeader("Range", "bytes=2-");
    EXPECT_STREQ(get.valueRequestHeader("Range"), "bytes=1-");
    get.setRequestHeader("Range", "bytes=3-");
    EXPECT_STREQ(get.valueRequestHeader("Range"), "bytes=3-");
    // Unlike the lookup in a response, this one heeds case, so range and Range would be two
    // headers.
    EXPECT_EQ(get.valueRequestHeader("range"), nullptr); // names compare exactly
    // A null name or value is ignored and leaves no header behind.
    get.addRequestHeader(nullptr, "x");
    get.setRequestHeader("X", nullptr);
    EXPECT_EQ(get.valueRequestHeader("X"), nullptr);
    get.setProxy(nullptr, 1);
    EXPECT_FALSE(get.hasProxy());
}

TEST(CHttpMethod, Http10AndDefaultsOfANewMethod) {
    CHttpMethod m(METHOD_GET, CUrl("http://h/x"), HTTP_VERSION_1_0);
    std::string head;
    m.generateHttpHeader(head);
    EXPECT_EQ(head.substr(0, head.find("\r\n")), "GET http://h/x HTTP/1.0");
    EXPECT_EQ(m.getConectTime(), 10);
    EXPECT_EQ(m.getRecevieTime(), 10);
    EXPECT_EQ(m.getReconnectTimes(), 2);
    EXPECT_EQ(m.getHasReconnTimes(), 0);
    EXPECT_TRUE(m.isNeedReconect());
    m.increaseReconnectTime();
    m.increaseReconnectTime();
    m.increaseReconnectTime();
    // Three increases, yet the count stops at the budget of 2, and from there no further reconnect
    // is wanted.
    EXPECT_EQ(m.getHasReconnTimes(), 2);
    EXPECT_FALSE(m.isNeedReconect());
}

TEST(CHttpMethod, LineBreaksFromOutsideCannotAddHeaderLines) {
    CGetMethod get("http://h/a b\r\nX-Evil: 1");
    get.setRequestHeader("Range", "bytes=0-\r\nX-Evil: 2");
    std::string head;
    get.generateHttpHeader(head);
    // The URL keeps its odd characters in escaped form: the space becomes %20, and \r\n becomes
    // %0D%0A.
    EXPECT_EQ(head.substr(0, head.find("\r\n")), "GET http://h/a%20b%0D%0AX-Evil:%201 HTTP/1.1");
    // In a header value the line break is removed instead, and the rest stays on the same line.
    EXPECT_NE(head.find("Range: bytes=0-X-Evil: 2\r\n"), std::string::npos);
    // The search includes the line break because the text itself remains in both lines; it just
    // must not start one.
    EXPECT_EQ(head.find("\r\nX-Evil"), std::string::npos);
}

namespace {

// Only the length matters here: no request is sent, so read is not reached.
class Body : public IHttpBodySource {
public:
    int length() override { return 5; }
    int read(char*, int) override { return -1; }
};

// A missing index returns false and leaves `value` as it was, so a test lists just the parameters
// it wants to set.
class Params : public IHttpParamSource {
public:
    std::map<int, int> values;
    bool httpParam(int index, int& value) override {
        auto it = values.find(index);
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
};

// Removes the source when the test ends, even after a failed assertion, so no later method reads a
// destroyed Params. Declare it after the Params it points to, so that it is destroyed first.
struct ParamSourceScope {
    explicit ParamSourceScope(IHttpParamSource* s) { setHttpParamSource(s); }
    ~ParamSourceScope() { setHttpParamSource(nullptr); }
};

} // namespace

TEST(CHttpMethod, BodySourceAddsItsContentLength) {
    CPostMethod post("http://h/");
    EXPECT_EQ(post.getBodyStream(), nullptr);
    EXPECT_EQ(post.valueRequestHeader("content-length"), nullptr);
    post.setBodyStream(new Body);
    EXPECT_NE(post.getBodyStream(), nullptr);
    // The header is stored under the lower-case name, and the exact lookup needs that spelling.
    EXPECT_STREQ(post.valueRequestHeader("content-length"), "5");
}

TEST(CHttpMethod, GameParametersOverrideTimeoutsAndBudgetOnlyWhenSwitchedOn) {
    Params params;
    ParamSourceScope scope(&params);
    // Index 249 is the switch: at 1004 the other two values are ignored, at 1005 they apply. Index
    // 60 sets both time-outs in seconds and 61 the reconnect budget.
    params.values = {{249, 1004}, {60, 3}, {61, 5}};
    CGetMethod off("http://h/");
    EXPECT_EQ(off.getConectTime(), 10);
    EXPECT_EQ(off.getReconnectTimes(), 2);

    params.values = {{249, 1005}, {60, 3}, {61, 5}};
    CGetMethod on("http://h/");
    EXPECT_EQ(on.getConectTime(), 3);
    EXPECT_EQ(on.getRecevieTime(), 3);
    EXPECT_EQ(on.getReconnectTimes(), 5);

    // Zero counts as not set, so the defaults of 10 and 2 stay.
    params.values = {{249, 1005}, {60, 0}, {61, 0}};
    CGetMethod zeros("http://h/");
    EXPECT_EQ(zeros.getConectTime(), 10);
    EXPECT_EQ(zeros.getReconnectTimes(), 2);

    // Damaged values never give endless waits or retries.
    params.values = {{249, 1005}, {60, -4}, {61, -1}};
    CGetMethod negative("http://h/");
    EXPECT_EQ(negative.getConectTime(), 10);
    // A negative budget becomes 0 and not the default 2, while a negative time-out does fall back
    // to its default.
    EXPECT_EQ(negative.getReconnectTimes(), 0);
    EXPECT_FALSE(negative.isNeedReconect());

    // A time-out too long to count in milliseconds stays the longest wait, not a
    // wrapped short one.
    params.values = {{249, 1005}, {60, 4294968}};
    // 4294968 s is 4294968000 ms, just over 2^32 = 4294967296; wrapped in 32 bits it would leave a
    // wait of 704 ms.
    CGetMethod huge("http://h/");
    EXPECT_GE(huge.getConectTime(), 2000000);
    EXPECT_GE(huge.getRecevieTime(), 2000000);
    EXPECT_GT(huge.connectTimeoutMs(), 0);
    CGetMethod direct("http://h/");
    // INT_MAX milliseconds is about 2147483 s, which is why the bound of 2000000 holds on this
    // path too.
    direct.setTimeOutMs(INT_MAX, INT_MAX);
    EXPECT_GE(direct.getConectTime(), 2000000);
    EXPECT_GE(direct.getRecevieTime(), 2000000);
}

TEST(CHttpMethod, ExecuteWithoutADelegateQueuesNothing) {
    CGetMethod get("http://h/");
    get.executeMethod(nullptr);
    EXPECT_EQ(get.getDelegate(), nullptr);
    // This holds only if no test run earlier in the same process has left a manager alive.
    EXPECT_FALSE(ConnectionMgr::hasInstance());
}
