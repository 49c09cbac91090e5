// The store platform's stand-in service on the local server, over loopback:
// the login by number and password for the configured app, the session check
// act 1101 goes through (a forged session refused with a code and a text), the
// pay that credits each order serial once, the logout, and a log without secrets.
#include "tools/devserver/lib/PlatformService.h"

#include "tests/support/ScenarioActsNet.h"
#include "tests/support/ServerReply.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <tinyxml.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace devserver;

namespace {

// Plays a scenario with two platform accounts, posts forms to its /platform/ addresses and
// compares the codes, texts and balances that come back. ask() turns the XML reply into a map from
// element name to text, and login() uses it to get the session that check, pay and logout requests
// carry. gameLogin() takes that session through act 1101, so what the service gave out is also
// tried on the game's side. Within a test the order of requests matters, because a login, a
// payment or a logout changes what a later request may do.
const char kAppKey[] = "0123456789abcdef0123456789abcdef0123456789abcdef";

// The appKey here must stay equal to kAppKey, or login() fails. The first account is linked to
// demo by its player attribute, while the second has no player, which the kNoPlayer case needs.
// The uQvB of 40 is the balance the pay tests count from.
const char kWorld[] = R"(<Scenario>
  <Accounts>
    <User name="demo" pwd="d" uid="20001"/>
  </Accounts>
  <Platform path="/platform/" appId="100200" appKey="0123456789abcdef0123456789abcdef0123456789abcdef" appName="牧场">
    <Account uin="91000001" password="nd-secret-pw" nick="九一牧友" player="demo"/>
    <Account uin="91000002" password="other-pw" nick="无人"/>
  </Platform>
  <Ranch uid="20001"><LScene stt="3"><strNick>demo</strNick><uQvB>40</uQvB></LScene></Ranch>
</Scenario>)";

// A form of the service, in the order it is sent.
using Form = std::vector<std::pair<std::string, std::string>>;

class PlatformServiceNet : public tillora::test::ScenarioActsNet {
protected:
    // Runs before each test, so the expected balances can start from 40 whichever tests ran
    // earlier.
    void SetUp() override { play(kWorld); }

    // The service's answer to POST /platform/<what> (the keys as a form in the
    // body, or with inQuery in the address) as element texts; "Code" -1 without a reply.
    std::map<std::string, std::string> ask(const std::string& what, Form keys, bool withApp = true,
                                           bool inQuery = false) {
        // keys is a copy, so adding the app id leaves the caller's form unchanged and a case table
        // can stay const.
        if (withApp) keys.insert(keys.begin(), {"appid", "100200"});
        httplib::Params params(keys.begin(), keys.end());
        httplib::Client client("127.0.0.1", server.port());
        // With inQuery the keys go into the address and the POST has no form body.
        const auto res = inQuery ? client.Post(httplib::append_query_params("/platform/" + what, params))
                                 : client.Post("/platform/" + what, params);
        // The -1 stays when there is no reply or the root is not Platform, so a broken exchange
        // shows up as a failed code comparison instead of a crash.
        std::map<std::string, std::string> out{{"Code", "-1"}};
        if (!res) return out;
        TiXmlDocument doc;
        doc.Parse(res->body.c_str(), nullptr, TIXML_ENCODING_UTF8);
        const TiXmlElement* root = doc.RootElement();
        if (!root || root->ValueStr() != "Platform") return out;
        // An empty element gives "" and an absent one gives no entry, which is what the count()
        // checks rely on. Reading a missing name with [] inserts it, so count() has to come before
        // such a read.
        for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
            out[e->ValueStr()] = e->GetText() ? e->GetText() : "";
        return out;
    }
    // A failed login is reported but does not stop the test, as EXPECT lets the function go on and
    // return an empty session. A call for an account also ends the session it had before.
    std::string login(const std::string& uin = "91000001", const std::string& pwd = "nd-secret-pw") {
        auto a = ask("login", {{"appkey", kAppKey}, {"uin", uin}, {"pwd", pwd}});
        EXPECT_EQ(a["Code"], "0") << a["Text"];
        return a["Session"];
    }
    // Act 1101 of the store platform with the account's number and a session.
    const TiXmlElement* gameLogin(const std::string& uin, const std::string& session) {
        return result(1101, {{"AppID", "10002"}, {"AppUin", uin}, {"AppSession", session}, {"Imei", "x"}});
    }
};

} // namespace

TEST_F(PlatformServiceNet, LoginWantsTheAppsIdAndKeyAndTheAccountsPassword) {
    struct Case {
        const char* what;
        Form keys;
        bool withApp;
        int code;
    };
    // The wrong key is as long as the right one, so its length cannot give it away, and
    // "nd-secret" is the start of the real password, so matching a prefix is not enough. A missing
    // key or password gets the same code as a wrong one.
    const Case cases[] = {
        {"no app id", {{"appkey", kAppKey}, {"uin", "91000001"}, {"pwd", "nd-secret-pw"}}, false, PlatformService::kWrongApp},
        {"wrong key", {{"appkey", std::string(48, 'a')}, {"uin", "91000001"}, {"pwd", "nd-secret-pw"}}, true, PlatformService::kWrongApp},
        {"no key", {{"uin", "91000001"}, {"pwd", "nd-secret-pw"}}, true, PlatformService::kWrongApp},
        {"unknown number", {{"appkey", kAppKey}, {"uin", "91009999"}, {"pwd", "nd-secret-pw"}}, true, PlatformService::kNoAccount},
        {"wrong password", {{"appkey", kAppKey}, {"uin", "91000001"}, {"pwd", "nd-secret"}}, true, PlatformService::kWrongPassword},
        {"no password", {{"appkey", kAppKey}, {"uin", "91000001"}}, true, PlatformService::kWrongPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = ask("login", c.keys, c.withApp);
        EXPECT_EQ(a["Code"], std::to_string(c.code));
        EXPECT_FALSE(a["Text"].empty()) << "a refusal says why";
        EXPECT_EQ(a.count("Session"), 0u);
    }
    auto ok = ask("login", {{"appkey", kAppKey}, {"uin", "91000001"}, {"pwd", "nd-secret-pw"}});
    EXPECT_EQ(ok["Code"], "0");
    EXPECT_EQ(ok["Session"].size(), 32u);
    EXPECT_EQ(ok["Uin"], "91000001");
    EXPECT_EQ(ok["Nick"], "九一牧友");
    EXPECT_EQ(ok["AppName"], "牧场");
    EXPECT_EQ(ok.count("Text"), 0u);
}

TEST_F(PlatformServiceNet, Act1101RefusesASessionTheServiceNeverGaveOut) {
    const std::string session = login();
    // Three near misses: plain text, zeros of the right length, and the real session without its
    // last character (31 of 32).
    for (const std::string& forged : {std::string("forged-session"), std::string(session.size(), '0'),
                                      session.substr(0, 31)}) {
        SCOPED_TRACE(forged);
        const TiXmlElement* result = gameLogin("91000001", forged);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(tillora::test::resultCode(result), PlatformService::kCodeSessionRefused);
        EXPECT_EQ(text(result, "Dscp"), "平台登录已失效，请重新登录");
    }
    // Another account's live session is not this account's.
    const std::string other = login("91000002", "other-pw");
    EXPECT_EQ(tillora::test::resultCode(gameLogin("91000001", other)), PlatformService::kCodeSessionRefused);

    // The first session must still work here, after the refused attempts and after the other
    // account's login, so neither of them may end it.
    const TiXmlElement* result = gameLogin("91000001", session);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(tillora::test::resultCode(result), 10000);
    // The account's fields are beside the Result element, not inside it, hence the step up to the
    // parent.
    const TiXmlElement* root = result->Parent()->ToElement();
    EXPECT_EQ(text(root, "UId"), "20001") << "the scenario links the account to demo";
    EXPECT_EQ(text(root->FirstChildElement("App"), "Usr"), "3");
}

// Traces the balance from 40: the first order gives 40 + 30 = 70, its repeat is refused, and a new
// serial gives 70 + 1 = 71. Had the repeat been credited, the last figure would be 101.
TEST_F(PlatformServiceNet, EachOrderSerialCreditsOnce) {
    const std::string session = login();
    auto first = ask("pay", {{"session", session}, {"serial", "a1b2c3"}, {"count", "30"}});
    EXPECT_EQ(first["Code"], "0") << first["Text"];
    EXPECT_EQ(first["Credited"], "30");
    EXPECT_EQ(first["QvB"], "70");
    auto again = ask("pay", {{"session", session}, {"serial", "a1b2c3"}, {"count", "30"}});
    EXPECT_EQ(again["Code"], std::to_string(PlatformService::kSerialUsed));
    EXPECT_FALSE(again["Text"].empty());
    auto next = ask("pay", {{"session", session}, {"serial", "d4e5f6"}, {"count", "1"}});
    EXPECT_EQ(next["QvB"], "71") << "the repeated serial added nothing";
    // One login and three pay requests, so the refused one is counted too.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST_F(PlatformServiceNet, PayRefusesBadOrdersAndSessions) {
    const std::string session = login();
    struct Case {
        const char* what;
        Form keys;
        int code;
    };
    // The order cases carry a live session, so the refusal comes from the count or serial. "1e3"
    // must not be read as 1 up to the first letter, and 99999999999 does not fit in 32 bits.
    const Case cases[] = {
        {"no session", {{"serial", "s1"}, {"count", "10"}}, PlatformService::kNoSession},
        {"forged session", {{"session", "nope"}, {"serial", "s1"}, {"count", "10"}}, PlatformService::kNoSession},
        {"zero", {{"session", session}, {"serial", "s1"}, {"count", "0"}}, PlatformService::kBadOrder},
        {"negative", {{"session", session}, {"serial", "s1"}, {"count", "-10"}}, PlatformService::kBadOrder},
        {"not a number", {{"session", session}, {"serial", "s1"}, {"count", "1e3"}}, PlatformService::kBadOrder},
        {"too many", {{"session", session}, {"serial", "s1"}, {"count", "99999999999"}}, PlatformService::kBadOrder},
        {"no serial", {{"session", session}, {"count", "10"}}, PlatformService::kBadOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ask("pay", c.keys)["Code"], std::to_string(c.code));
    }
    // An account no game login has reached has no player to credit.
    const std::string other = login("91000002", "other-pw");
    EXPECT_EQ(ask("pay", {{"session", other}, {"serial", "s2"}, {"count", "10"}})["Code"],
              std::to_string(PlatformService::kNoPlayer));
    // Uses the serial s1 that the refused orders carried: 40 + 10 = 50 shows it was still free and
    // the balance unchanged.
    auto ok = ask("pay", {{"session", session}, {"serial", "s1"}, {"count", "10"}});
    EXPECT_EQ(ok["QvB"], "50") << "none of the refusals credited anything, nor used up the serial";
}

TEST_F(PlatformServiceNet, LogoutAndANewLoginEndTheSession) {
    const std::string first = login();
    // The second login replaces the first session, so the check below refuses the older one
    // although nobody logged it out.
    const std::string second = login();
    EXPECT_NE(first, second);
    EXPECT_EQ(ask("check", {{"uin", "91000001"}, {"session", first}})["Code"], std::to_string(PlatformService::kNoSession))
        << "one live session an account";
    EXPECT_EQ(ask("check", {{"uin", "91000001"}, {"session", second}})["Code"], "0");
    EXPECT_EQ(ask("logout", {{"session", second}})["Code"], "0");
    EXPECT_EQ(ask("check", {{"uin", "91000001"}, {"session", second}})["Code"], std::to_string(PlatformService::kNoSession));
    EXPECT_EQ(tillora::test::resultCode(gameLogin("91000001", second)), PlatformService::kCodeSessionRefused);
    // Logging out twice is not a silent success: the ended session is answered like an unknown
    // one.
    EXPECT_EQ(ask("logout", {{"session", second}})["Code"], std::to_string(PlatformService::kNoSession));
    EXPECT_EQ(ask("nothing", {})["Code"], std::to_string(PlatformService::kUnknownRequest));
}

TEST_F(PlatformServiceNet, AKeyPasswordOrSessionInTheAddressIsRefused) {
    const std::string session = login();
    struct Case {
        const char* what;
        Form keys;
    };
    // These are forms the service accepts in a body, so the refusal can come only from where the
    // keys were put. The field what is both the request name and the trace label.
    const Case cases[] = {
        {"login", {{"appkey", kAppKey}, {"uin", "91000001"}, {"pwd", "nd-secret-pw"}}},
        {"check", {{"uin", "91000001"}, {"session", session}}},
        {"pay", {{"session", session}, {"serial", "serial-in-query"}, {"count", "10"}}},
        {"logout", {{"session", session}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = ask(c.what, c.keys, true, true);
        EXPECT_EQ(a["Code"], "9");
        EXPECT_EQ(a["Text"], "密钥不能放在请求地址里");
    }
    // Nothing happened: the session still lives and the serial was not used.
    EXPECT_EQ(ask("check", {{"uin", "91000001"}, {"session", session}})["Code"], "0");
    EXPECT_EQ(ask("pay", {{"session", session}, {"serial", "serial-in-query"}, {"count", "10"}})["Code"], "0");
}

TEST_F(PlatformServiceNet, TheLogHoldsNoKeyPasswordOrSession) {
    const std::string session = login();
    // The replies are ignored, as these calls are here to fill the log. A mistyped password must
    // stay out of it as well, so a failed login is among them.
    ask("login", {{"appkey", kAppKey}, {"uin", "91000001"}, {"pwd", "nd-wrong-pw"}});
    gameLogin("91000001", session);
    ask("pay", {{"session", session}, {"serial", "serial-77"}, {"count", "10"}});
    ask("logout", {{"session", session}});
    const std::vector<std::string> lines = server.logLines();
    // Five requests were sent, and this minimum keeps the search below from passing on an empty
    // log.
    EXPECT_GE(lines.size(), 5u);
    for (const std::string& line : lines)
        for (const std::string& secret : {std::string(kAppKey), std::string("nd-secret-pw"), std::string("nd-wrong-pw"), session})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}
