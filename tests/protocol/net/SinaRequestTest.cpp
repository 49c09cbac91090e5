/*
 * Runs SinaRequest logins against a scripted local peer and checks both ends: the request the peer
 * received, and the single event and stored profile that come out. The fixture points the settings
 * at its peer. A test then queues a script, starts a request and blocks on the delegate, because
 * the reply is handled on another thread. The profile sits in the shared CDataPool, so tests read
 * it there after the event. The HTTP client has to be shut down before the peer, the settings and
 * the delegate go away.
 */
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/SinaUser.h"
#include "FzClient/http/CHttpMethod.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/http/CUrl.h"
#include "FzClient/protocol/SinaRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "tests/support/HttpCodec.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/RecordingSinaDelegate.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/TestLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace GEngine;
using polltest::RecordingSinaDelegate;
using tillora::test::ScriptedPeer;
using tillora::test::TestLanguage;
using Events = std::vector<std::string>;

namespace {

const char* const kUser = "rancher@example.org";
const char* const kPassword = "s3cret-Pa55";

// Several values are chosen for the parser: an id too large for 32 bits, a UTF-8 name, an escaped
// ampersand, a geo_enabled in capitals, and no favourites_count element at all.
const char* const kProfile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<user>\n"
    "  <id>5123456789012</id>\n"
    "  <screen_name>\xE7\x89\xA7\xE5\x9C\xBA\xE4\xB8\xBB</screen_name>\n"
    "  <name>farmer</name>\n"
    "  <province>11</province>\n"
    "  <city>8</city>\n"
    "  <location>Beijing</location>\n"
    "  <description>cows &amp; sheep</description>\n"
    "  <url>http://example.org/f</url>\n"
    "  <profile_image_url>http://example.org/f.png</profile_image_url>\n"
    "  <domain>farmer</domain>\n"
    "  <gender>m</gender>\n"
    "  <followers_count>321</followers_count>\n"
    "  <friends_count>45</friends_count>\n"
    "  <statuses_count>6789</statuses_count>\n"
    "  <created_at>Tue Mar 01 12:00:00 +0800 2011</created_at>\n"
    "  <following>false</following>\n"
    "  <allow_all_act_msg>true</allow_all_act_msg>\n"
    "  <geo_enabled>TRUE</geo_enabled>\n"
    "  <verified>true</verified>\n"
    "</user>\n";

// Members are built in the order declared and destroyed in reverse, after TearDown, so the peer
// and delegate still exist while the client shuts down.
class SinaRequests : public ::testing::Test {
protected:
    void SetUp() override {
        settings.set(CSettings::kMicroblogBaseUrl, peer.url("/api"));
        settings.set(CSettings::kMicroblogAppKey, "3141592653");
        CSettings::setInstance(&settings);
    }
    void TearDown() override {
        // The client stops first: its requests were started with these settings and this delegate,
        // and the settings pointer is cleared only once they are finished.
        EXPECT_TRUE(tillora::test::shutDownHttpClient());
        CSettings::setInstance(nullptr);
    }
    // Starts a verification against the peer's next script and waits for the outcome.
    Events verify(const ScriptedPeer::Script& script) {
        // The script has to be queued before the start, since the peer closes a connection it has
        // no script for.
        peer.expect(script);
        // Not deleted here: the request lives on past this call and goes with its HTTP method when
        // the connection manager shuts down.
        auto* request = new SinaRequest;
        request->setDelegate(&delegate);
        request->startVerifyCredentials(kUser, kPassword);
        // EXPECT rather than ASSERT, because the ASSERT macros need a function returning void.
        // After a timeout the caller gets whatever events exist and its comparison fails.
        EXPECT_TRUE(delegate.waitEvent());
        return delegate.events();
    }

    // The network texts, 52300 + each transport error.
    tillora::test::DataPoolEnv folders{false};
    TestLanguage language{
        {{52301, ""}, {52302, ""}, {52303, ""}, {52304, ""}, {52305, ""}, {52306, ""}, {52307, ""}, {52308, ""}}};
    CSettings settings;
    ScriptedPeer peer;
    RecordingSinaDelegate delegate;
    // A reference to the pool's own object, so it shows what a request writes without being
    // fetched again.
    SinaUser& user = CDataPool::getInsance()->m_sinaUser;
};

// Builds the expected Authorization value from "name:password". The pair is passed as a C string,
// so it must not contain a zero byte.
std::string basicOf(const std::string& pair) {
    std::string b64;
    CUrl::base64encode(pair.c_str(), b64);
    return "Basic " + b64;
}

// Wraps an error text in the service's error document. The text goes in unescaped, so it must not
// contain markup characters such as < or &.
std::string hashError(const std::string& error) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hash>\n  <request>/account/verify_credentials.xml</request>\n"
           "  <error>" + error + "</error>\n</hash>\n";
}

TEST_F(SinaRequests, AcceptedLoginStoresTheProfile) {
    EXPECT_EQ(verify(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(kProfile)).close()),
              (Events{"verified"}));
    auto heads = peer.requests();
    // One request head means the login succeeded without a repeat; the ASSERT also guards the
    // heads[0] below.
    ASSERT_EQ(heads.size(), 1u);
    const std::string& head = heads[0];
    // The request line carries the whole URL, scheme and host included, not just the path.
    EXPECT_EQ(head.substr(0, head.find("\r\n")),
              "GET " + peer.url("/api/account/verify_credentials.xml?source=3141592653") + " HTTP/1.1");
    // The line breaks on both sides make the match cover the complete header line, so extra text
    // after the credentials would fail.
    EXPECT_NE(head.find("\r\nAuthorization: " + basicOf(std::string(kUser) + ":" + kPassword) + "\r\n"),
              std::string::npos)
        << head;
    EXPECT_NE(head.find("\r\nAccept-Encoding: gzip,deflate\r\n"), std::string::npos);

    EXPECT_EQ(user.strUserName, kUser);
    EXPECT_EQ(user.strPassword, kPassword);
    EXPECT_EQ(user.id, 5123456789012LL) << "ids beyond 32 bits";
    EXPECT_EQ(user.screen_name, "\xE7\x89\xA7\xE5\x9C\xBA\xE4\xB8\xBB");
    EXPECT_EQ(user.name, "farmer");
    EXPECT_EQ(user.province, "11");
    EXPECT_EQ(user.city, "8");
    EXPECT_EQ(user.location, "Beijing");
    EXPECT_EQ(user.description, "cows & sheep");
    EXPECT_EQ(user.url, "http://example.org/f");
    EXPECT_EQ(user.profile_image_url, "http://example.org/f.png");
    EXPECT_EQ(user.domain, "farmer");
    EXPECT_EQ(user.gender, "m");
    EXPECT_EQ(user.created_at, "Tue Mar 01 12:00:00 +0800 2011");
    EXPECT_EQ(user.followers_count, 321);
    EXPECT_EQ(user.friends_count, 45);
    EXPECT_EQ(user.statuses_count, 6789);
    EXPECT_EQ(user.favourites_count, 0) << "missing numbers are 0";
    EXPECT_FALSE(user.following);
    EXPECT_TRUE(user.allow_all_act_msg);
    EXPECT_FALSE(user.geo_enabled) << "only the exact text true counts";
    EXPECT_TRUE(user.verified);
}

// The profile is game state: a reply that arrives while the game lock is held
// waits for it, so nobody reading the profile under the lock sees it change.
TEST_F(SinaRequests, TheProfileIsWrittenUnderTheGameLock) {
    // Written out instead of calling verify, which would wait for the event with the lock held and
    // time out.
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(kProfile)).close());
    {
        // Taken before the request starts, so the reply cannot be stored before the lock is held.
        CAutoLock lock(&CDataPool::s_critSec);
        auto* request = new SinaRequest;
        request->setDelegate(&delegate);
        request->startVerifyCredentials(kUser, kPassword);
        // Once the peer has the request, the silence that follows comes from the lock and not from
        // a slow connection. It also shows that sending does not need the lock.
        ASSERT_TRUE(peer.waitForRequests(1));
        // The reply is on its way; it must not land while the lock is ours.
        EXPECT_FALSE(delegate.waitEvent(std::chrono::milliseconds(300)));
        EXPECT_TRUE(user.strUserName.empty());
        EXPECT_EQ(user.followers_count, 0);
    }
    // The lock was released at the end of the block above, which lets the waiting reply be stored
    // and reported.
    ASSERT_TRUE(delegate.waitEvent());
    EXPECT_EQ(delegate.events(), (Events{"verified"}));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(user.strUserName, kUser);
    EXPECT_EQ(user.followers_count, 321);
}

// A user element with nothing but an id still counts as verified. The negative value would come
// out wrong if the id were parsed as unsigned.
TEST_F(SinaRequests, NegativeAndHugeIdsKeepTheirValue) {
    const std::string reply = "<user><id>-42</id></user>";
    EXPECT_EQ(verify(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(reply)).close()),
              (Events{"verified"}));
    EXPECT_EQ(user.id, -42);
}

// An error status with "40302:Error:auth_faild!" gives code 40302 and the word after the marker;
// an error text without a leading number gives code 0 and the whole text. An error status without
// an error text reports the status itself. With status 200 an error element is ignored and the
// missing user is reported. Long words are cut to kMaxErrorWord, here from 4000 characters.
TEST_F(SinaRequests, EveryErrorFormReachesTheDelegate) {
    struct Case {
        int status;
        std::string body;
        std::string event;
    } cases[] = {
        {401, hashError("40302:Error:auth_faild!"), "error 40302 auth_faild!"},
        {403, hashError("40022:Error:source_paramter(appkey)_is_missing"),
         "error 40022 source_paramter(appkey)_is_missing"},
        {400, hashError("Error: unexpected"), "error 0 Error: unexpected"},
        {401, hashError("40302:Error:" + std::string(4000, 'w')),
         "error 40302 " + std::string(SinaRequest::kMaxErrorWord, 'w')},
        // Replies that hold neither the service's error nor the profile.
        {500, "", "error 500 HTTP 500"},
        {502, "<html><body>Bad Gateway</body></html>", "error 502 HTTP 502"},
        {404, "<hash><request>x</request></hash>", "error 404 HTTP 404"},
        {200, "<hash><error>1:Error:odd</error></hash>", "error 0 no user in the reply"},
        {200, "not xml at all", "error 0 no user in the reply"},
        {200, "", "error 0 no user in the reply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.body.substr(0, 60));
        // A new delegate for each case, so its list holds the events of that case alone.
        RecordingSinaDelegate local;
        peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(c.body, "", c.status)).close());
        auto* request = new SinaRequest;
        request->setDelegate(&local);
        request->startVerifyCredentials(kUser, kPassword);
        ASSERT_TRUE(local.waitEvent());
        EXPECT_EQ(local.events(), (Events{c.event}));
        // The profile is not reset between cases, so a value stored by one refused login would
        // also fail the cases after it.
        EXPECT_TRUE(user.strPassword.empty()) << "a refused login stored the password";
        EXPECT_EQ(user.id, 0);
    }
}

// A reply past the reply cap of the settings fails as too large, whatever its
// framing, without a second attempt and without the profile being stored; one
// at the cap is read. Without the setting the default cap holds.
TEST_F(SinaRequests, RepliesPastTheCapFail) {
    const std::string profile = kProfile;
    const size_t cap = 64 * 1024;
    // Spaces after the closing tag change the size but not the XML: this body is exactly 65536
    // bytes and the next one 65537.
    const std::string atCap = profile + std::string(cap - profile.size(), ' ');
    const std::string pastCap = atCap + " ";
    // Long runs of spaces compress to far less than the cap, so this reply is refused only if the
    // unpacked bytes are counted.
    const std::string packedPast = httptest::gzip(pastCap);
    // Transport error 8 maps to language text 52300 + 8 = 52308.
    const std::string tooLarge = "fail 8 " + TestLanguage::pattern(52308, "");
    // The chunked case announces no total length, so its size shows only while reading. The last
    // case adds kDefaultMaxBodyBytes spaces to the profile and so exceeds the default by the
    // profile's own length.
    struct Case {
        const char* name;
        bool capSet;
        std::string reply;
        std::string event;
    } cases[] = {
        {"at the cap", true, ScriptedPeer::reply(atCap), "verified"},
        {"one byte past", true, ScriptedPeer::reply(pastCap), tooLarge},
        {"gzip past", true, ScriptedPeer::reply(packedPast, "Content-Encoding: gzip\r\n"), tooLarge},
        {"chunked past", true,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + httptest::chunked(pastCap, {5000}), tooLarge},
        {"past the default cap", false,
         ScriptedPeer::reply(httptest::gzip(profile + std::string(CHttpMethod::kDefaultMaxBodyBytes, ' ')),
                             "Content-Encoding: gzip\r\n"),
         tooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches write the setting, because the settings object is shared and the 65536 of
        // an earlier case would otherwise stay in force.
        if (c.capSet)
            settings.set(CSettings::kReplyMaxBytes, std::to_string(cap));
        else
            settings.set(CSettings::kReplyMaxBytes, "");
        // A separate peer keeps the connection count to this case. Its address differs, so the
        // base URL is set again.
        ScriptedPeer local;
        settings.set(CSettings::kMicroblogBaseUrl, local.url("/api"));
        local.expect(ScriptedPeer::Script().readRequest().send(c.reply).close());
        // Bait for a retry: a second attempt would receive a good profile, and both the event and
        // the connection count would give it away.
        local.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(kProfile)).close());
        RecordingSinaDelegate recorded;
        auto* request = new SinaRequest;
        request->setDelegate(&recorded);
        request->startVerifyCredentials(kUser, kPassword);
        ASSERT_TRUE(recorded.waitEvent());
        EXPECT_EQ(recorded.events(), (Events{c.event}));
        EXPECT_EQ(local.connectionsAccepted(), 1) << "the same reply was asked for again";
        EXPECT_EQ(user.strPassword.empty(), c.event != "verified");
        // Shut down inside the loop, while this case's peer and delegate still exist.
        ASSERT_TRUE(tillora::test::shutDownHttpClient());
        // The accepted first case stores the password, which would fail the emptiness check of the
        // refused case after it.
        user.strPassword.clear();
    }
}

TEST_F(SinaRequests, AnUnreachableServiceReportsTheNetworkText) {
    // Without a script the peer closes every connection at once, reconnects included.
    auto* request = new SinaRequest;
    request->setDelegate(&delegate);
    request->startVerifyCredentials(kUser, kPassword);
    ASSERT_TRUE(delegate.waitEvent());
    auto events = delegate.events();
    ASSERT_EQ(events.size(), 1u);
    // The text is the language text of 52300 + the error code.
    const int error = std::stoi(events[0].substr(5));
    // Which error occurs is left open. The event reads "fail N text", so skipping five characters
    // leaves N; with N = 3 the text must be that of 52303.
    EXPECT_EQ(events[0], "fail " + std::to_string(error) + " " + TestLanguage::pattern(52300 + error, ""));
}

TEST_F(SinaRequests, NothingIsSentWithoutANameOrAPassword) {
    // The check after the loop means something only if no manager exists beforehand.
    ASSERT_FALSE(ConnectionMgr::hasInstance());
    for (auto [name, password] : {std::pair<const char*, const char*>{kUser, nullptr}, {nullptr, kPassword}}) {
        // On the stack, since a request that is not queued has no other owner.
        SinaRequest request;
        request.setDelegate(&delegate);
        request.startVerifyCredentials(name, password);
    }
    EXPECT_FALSE(ConnectionMgr::hasInstance()) << "a request was queued";
    EXPECT_TRUE(delegate.events().empty());
    EXPECT_EQ(peer.connectionsAccepted(), 0);
}

TEST_F(SinaRequests, TheKeyFromTheSettingsAndAPathWithoutTrailingSlash) {
    // Replaces the values from SetUp before the request starts, which shows they are read at that
    // time and not fixed earlier.
    settings.set(CSettings::kMicroblogBaseUrl, peer.url("/v1"));
    settings.set(CSettings::kMicroblogAppKey, "2718281828");
    verify(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(kProfile)).close());
    auto heads = peer.requests();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].substr(0, heads[0].find("\r\n")),
              "GET " + peer.url("/v1/account/verify_credentials.xml?source=2718281828") + " HTTP/1.1");
}

TEST_F(SinaRequests, TheDelegateOutlivesTheRequest) {
    struct Counted : RecordingSinaDelegate {
        explicit Counted(int& gone) : m_gone(gone) {}
        ~Counted() override { ++m_gone; }
        // A reference to a counter outside the object, so the count can still be read after the
        // destructor has run.
        int& m_gone;
    };
    int gone = 0;
    {
        // The inner scope keeps the delegate alive until after the manager is destroyed, so a
        // deletion by the request would already be counted there.
        Counted counted(gone);
        peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(kProfile)).close());
        auto* request = new SinaRequest;
        request->setDelegate(&counted);
        request->startVerifyCredentials(kUser, kPassword);
        ASSERT_TRUE(counted.waitEvent());
        // The method (and the request with it) goes once the manager shuts down.
        ConnectionMgr::destroyInstance();
        EXPECT_EQ(gone, 0) << "the request deleted the screen's delegate";
    }
    // The one destruction is the scope's own.
    EXPECT_EQ(gone, 1);
}

TEST_F(SinaRequests, CredentialsReachNoLogLine) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    verify(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(hashError("40302:Error:auth_faild!"), "", 401)).close());
    // Destroyed before the captured output is read, so lines logged during shutdown are searched
    // too.
    ConnectionMgr::destroyInstance();
    const std::string logs = ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();
    std::string b64;
    CUrl::base64encode((std::string(kUser) + ":" + kPassword).c_str(), b64);
    EXPECT_EQ(logs.find(kPassword), std::string::npos);
    // The Authorization header carries the credentials in base64, which a search for the plain
    // password would miss.
    EXPECT_EQ(logs.find(b64), std::string::npos);
    // Proves that the login really ran, so the clean log is not just the result of nothing being
    // sent.
    EXPECT_EQ(delegate.events(), (Events{"error 40302 auth_faild!"}));
}

} // namespace
