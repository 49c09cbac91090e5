// The platform service as a scenario makes it: the section's app id and key,
// or those the settings handed to the scenario; accounts and their players.
#include "tools/devserver/lib/PlatformService.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/SignatureRule.h"

#include <gtest/gtest.h>

#include <string>

using namespace devserver;

namespace {

// Builds the platform service from a small scenario and asks it who may log in and which player an
// account belongs to. The login test sends requests through loginCode and compares the answer's
// code; the account test calls playerOf directly. The three accounts cover a known player, a
// player missing from Accounts, and an account with no uin.
const char kScenario[] = R"(<Scenario>
  <Accounts><User name="demo" pwd="d" uid="20001"/></Accounts>
  <Platform appId="7" appKey="aaaa">
    <Account uin="1" password="p" player="demo"/>
    <Account uin="2" password="q" player="nobody"/>
    <Account password="no number"/>
  </Platform>
</Scenario>)";

// Returns the text between the Code tags; the 6 is the length of "<Code>". An answer without the
// tag gives an empty string, which matches no expected code.
std::string loginCode(PlatformService& service, const std::string& query) {
    RecordedRequest r;
    r.parseTarget("/platform/login", SignatureRule());
    r.method = "POST";
    r.body = query;
    const std::string body = service.answer(r, nullptr).body;
    const size_t at = body.find("<Code>");
    return at == std::string::npos ? "" : body.substr(at + 6, body.find("</Code>") - at - 6);
}

} // namespace

TEST(PlatformService, TheScenariosAppUnlessTheSettingsGiveAnother) {
    struct Case {
        const char* id;
        const char* key;
        const char* query;
        const char* code;
    };
    // Each setting replaces its own value, and an empty one leaves the section's in force. With
    // "9" and an empty key, app id 9 goes with the section's "aaaa". Code 0 means accepted, 1 a
    // wrong id or key.
    const Case cases[] = {
        {"", "", "appid=7&appkey=aaaa&uin=1&pwd=p", "0"},
        {"", "bbbb", "appid=7&appkey=aaaa&uin=1&pwd=p", "1"},
        {"", "bbbb", "appid=7&appkey=bbbb&uin=1&pwd=p", "0"},
        {"9", "bbbb", "appid=7&appkey=bbbb&uin=1&pwd=p", "1"},
        {"9", "", "appid=9&appkey=aaaa&uin=1&pwd=p", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + c.key + " " + c.query);
        Scenario scenario;
        ASSERT_TRUE(scenario.parse(kScenario)) << scenario.error();
        // Both settings must be in the scenario before fromScenario builds the service from it.
        scenario.setSetting(PlatformService::kAppIdSetting, c.id);
        scenario.setSetting(PlatformService::kAppKeySetting, c.key);
        auto service = PlatformService::fromScenario(scenario);
        ASSERT_TRUE(service);
        EXPECT_EQ(service->path(), PlatformService::kDefaultPath);
        EXPECT_EQ(loginCode(*service, c.query), c.code);
    }
}

TEST(PlatformService, AccountsGetTheirPlayersIdsFromTheAccounts) {
    Scenario scenario;
    ASSERT_TRUE(scenario.parse(kScenario));
    auto service = PlatformService::fromScenario(scenario);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->playerOf("1"), 20001u);
    EXPECT_EQ(service->playerOf("2"), 0u) << "a player the Accounts do not hold";
    EXPECT_EQ(service->playerOf(""), 0u) << "an account without a number is left out";
    // A link made at run time gives a player to an account that had none.
    service->linkPlayer("2", 20007);
    EXPECT_EQ(service->playerOf("2"), 20007u);
    Scenario none;
    ASSERT_TRUE(none.parse("<Scenario/>"));
    // Without a Platform section there is no service at all, so callers must test the result.
    EXPECT_FALSE(PlatformService::fromScenario(none));
}
