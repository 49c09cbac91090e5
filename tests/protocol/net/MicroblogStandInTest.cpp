// The microblog login check against the local server's stand-in for the
// service: the whole path through the client's HTTP stack and back, and what
// either side writes to its logs.
#include "FzClient/data/CDataPool.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/http/CUrl.h"
#include "FzClient/protocol/SinaRequest.h"
#include "FzCore/base/CSettings.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/RecordingSinaDelegate.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/TestLanguage.h"
#include "tools/devserver/lib/MicroblogService.h"
#include "tools/devserver/lib/Scenario.h"

#include <gtest/gtest.h>

using namespace GEngine;
using polltest::RecordingSinaDelegate;
using tillora::test::FixtureServer;
using Events = std::vector<std::string>;

namespace {

// Runs the microblog login from SinaRequest to a local FixtureServer whose service knows the one
// key and one user of a scenario text. SetUp parses that text, installs the service and points the
// client's settings at it, which has to happen before verify() sends anything. verify() runs one
// login and returns the delegate's events, while the user data lands in the shared CDataPool and
// the server keeps the requests and log lines the tests read. The base64 test at the end needs
// none of this and runs without the fixture.
const char* const kScenario =
    "<Scenario>"
    "<Microblog path=\"/mb/\" key=\"1618033988\">"
    "<User name=\"shepherd\" password=\"Wool&amp;Milk 42\" id=\"6543210987654\" screen_name=\"\xE7\xBE\x8A\""
    " followers_count=\"12\" verified=\"true\"/>"
    "</Microblog>"
    "</Scenario>";

class MicroblogStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scenario.parse(kScenario)) << scenario.error();
        devserver::installMicroblogService(server.server(), scenario);
        server.settings().set(CSettings::kMicroblogBaseUrl, server.url("/mb/"));
        server.settings().set(CSettings::kMicroblogAppKey, "1618033988");
    }
    // Runs before the members are destroyed, so the client is shut down while the server it talks
    // to still exists.
    void TearDown() override {
        EXPECT_TRUE(tillora::test::shutDownHttpClient());
    }
    Events verify(const char* name, const char* password) {
        RecordingSinaDelegate delegate;
        auto* request = new SinaRequest;
        request->setDelegate(&delegate);
        request->startVerifyCredentials(name, password);
        EXPECT_TRUE(delegate.waitEvent());
        // The request is done with its delegate once its method is gone.
        ConnectionMgr::destroyInstance();
        return delegate.events();
    }

    // Members are built in this order and destroyed in reverse, so the data folders and the
    // language are there before the server and outlive it.
    tillora::test::DataPoolEnv folders{false};
    tillora::test::TestLanguage language;
    FixtureServer server;
    devserver::Scenario scenario;
};

TEST_F(MicroblogStandIn, AKnownUserLogsIn) {
    // The scenario escapes the ampersand for XML; the password given here has the plain character.
    EXPECT_EQ(verify("shepherd", "Wool&Milk 42"), (Events{"verified"}));
    const SinaUser& user = CDataPool::getInsance()->m_sinaUser;
    EXPECT_EQ(user.id, 6543210987654LL);
    EXPECT_EQ(user.screen_name, "\xE7\xBE\x8A");
    EXPECT_EQ(user.followers_count, 12);
    EXPECT_TRUE(user.verified);
    EXPECT_EQ(user.strUserName, "shepherd");
    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/mb/account/verify_credentials.xml");
    EXPECT_EQ(requests[0].query, "source=1618033988");
}

TEST_F(MicroblogStandIn, TheServicesRefusalsReachTheDelegate) {
    EXPECT_EQ(verify("shepherd", "wrong"), (Events{"error 40302 auth_faild!"}));
    EXPECT_EQ(verify("nobody", "Wool&Milk 42"), (Events{"error 40302 auth_faild!"}));
    // Only the client's key changes, the service still holds the scenario's, so a right name and
    // password are now refused with 40022 instead of 40302.
    server.settings().set(CSettings::kMicroblogAppKey, "9999999999");
    EXPECT_EQ(verify("shepherd", "Wool&Milk 42"), (Events{"error 40022 source_paramter(appkey)_is_missing"}));
    EXPECT_EQ(CDataPool::getInsance()->m_sinaUser.id, 0);
    EXPECT_TRUE(CDataPool::getInsance()->m_sinaUser.strPassword.empty());
}

TEST_F(MicroblogStandIn, NoLogLineOnEitherSideCarriesTheCredentials) {
    const std::string password = "Wool&Milk 42";
    std::vector<std::string> serverLog;
    server->setLogger([&](const std::string& line) { serverLog.push_back(line); });
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    verify("shepherd", password.c_str());
    verify("shepherd", "a-wrong-one");
    const std::string ours = ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();
    // Both logs are read only after the stop, because the logger callback appends to serverLog
    // without a lock.
    server->stop();
    std::vector<std::string> secrets = {password, "a-wrong-one"};
    // The encoded name and password pair is searched for too, since a search for the plain
    // password would miss it in that form.
    for (const char* pair : {"shepherd:Wool&Milk 42", "shepherd:a-wrong-one"}) {
        std::string b64;
        CUrl::base64encode(pair, b64);
        secrets.push_back(b64);
    }
    // One line for each of the two logins. Without this check an empty log would pass the search
    // below.
    ASSERT_EQ(server->logLines().size(), 2u);
    for (const std::string& secret : secrets) {
        EXPECT_EQ(ours.find(secret), std::string::npos) << secret;
        for (const std::string& line : server->logLines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    EXPECT_EQ(serverLog, server->logLines());
}

TEST(MicroblogBase64, DecodesWhatTheClientEncodes) {
    // Lengths one to three cover the padding cases: "a" encodes with two padding characters, "ab"
    // with one, "abc" with none.
    for (const char* text : {"a", "ab", "abc", "abcd", "user:p@ss:word", "\xE7\xBE\x8A:x"}) {
        std::string b64, back;
        CUrl::base64encode(text, b64);
        ASSERT_TRUE(devserver::base64Decode(b64, back));
        EXPECT_EQ(back, text);
    }
    // The length of four is right for base64, so it is the asterisk, outside the alphabet, that
    // has to be refused.
    std::string out;
    EXPECT_FALSE(devserver::base64Decode("ab*d", out));
}

} // namespace
