#pragma once
#include "tools/devserver/lib/Reply.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace devserver {

class DevServer;
class RanchWorld;
class Scenario;
struct RecordedRequest;

// The store platform's login and payment service on the same loopback server,
// for the shell's platform kit. From a scenario section
//   <Platform path="/platform/" appId="..." appKey="..." appName="...">
//     <Account uin="..." password="..." nick="..." player="demo"/>
//   </Platform>
// it answers, every request a POST with its values form-encoded in the body
// (the app id and the account number may also stand in the query; a key,
// password or session there is refused with kSecretInQuery):
//   <path>login   appid, appkey, uin, pwd -> Session, Uin, Nick, AppName
//   <path>check   appid, uin, session     -> whether the session is live
//   <path>pay     appid, session, serial, count -> count game beans ("uQvB")
//                 for the platform account's player; each serial credits once
//   <path>logout  appid, session          -> the session ends
// as <Platform><Code>..</Code>[<Text>..</Text>]..</Platform>, code 0 for
// success and a Chinese text otherwise. The app id and key must match the
// section's, or the settings' nd_app_id and nd_app_key when the scenario was
// given them. An account's player is the one its last game login (act 1101)
// reached, at first the section's "player" (a name of the Accounts section).
//
// Act 1101 of the store platform (any AppID but the microblog's) then passes
// only with a live session of its AppUin; a forged one gets
// kCodeSessionRefused and a text. Nothing of a query is logged.
class PlatformService : public std::enable_shared_from_this<PlatformService> {
public:
    static constexpr const char* kDefaultPath = "/platform/";
    // Codes of the service's replies.
    enum : int {
        kOk = 0,
        kWrongApp = 1,
        kNoAccount = 2,
        kWrongPassword = 3,
        kNoSession = 4,
        kBadOrder = 5,
        kSerialUsed = 6,
        kNoPlayer = 7,
        kUnknownRequest = 8,
        kSecretInQuery = 9,
    };
    // Settings (Scenario::setting) that take the place of appId and appKey.
    static constexpr const char* kAppIdSetting = "nd_app_id";
    static constexpr const char* kAppKeySetting = "nd_app_key";
    // Act 1101's refusal of a session the service never gave out.
    static constexpr int kCodeSessionRefused = 20005;

    struct Account {
        std::string uin, password, nick;
        std::string player;  // a game account's name, or empty
        unsigned uid = 0;    // the player the account's pay credits; 0: none yet
    };

    PlatformService();
    static std::shared_ptr<PlatformService> fromScenario(const Scenario& scenario);

    const std::string& path() const { return m_path; }
    void setApp(const std::string& appId, const std::string& appKey, const std::string& appName);
    void addAccount(const Account& account);

    // One request below path().
    Reply answer(const RecordedRequest& request, RanchWorld* world);
    // Whether the session is the live one of the account.
    bool sessionLive(const std::string& uin, const std::string& session) const;
    // The account's player becomes uid (a game login it made).
    void linkPlayer(const std::string& uin, unsigned uid);
    unsigned playerOf(const std::string& uin) const;
    // Serials credited so far.
    std::set<std::string> creditedSerials() const;

    // Takes path() and wraps act 1101 (installed already) with the session
    // check; 1101, 1102 and 1103 with a live session link the account's player.
    // The service must be held by a shared pointer.
    void install(DevServer& server, std::shared_ptr<RanchWorld> world);

private:
    Reply login(const RecordedRequest& r);
    Reply pay(const RecordedRequest& r, RanchWorld* world);
    Account* bySession(const std::string& session);

    mutable std::mutex m_mutex;
    std::string m_path = kDefaultPath;
    std::string m_appId, m_appKey, m_appName;
    std::map<std::string, Account> m_accounts;      // by uin
    std::map<std::string, std::string> m_sessions;  // session -> uin
    std::set<std::string> m_serials;
};

// The service for a scenario with a Platform section (nothing without one).
// Player names of the section are looked up in the Accounts section.
void installPlatformService(DevServer& server, const Scenario& scenario, std::shared_ptr<RanchWorld> world);

} // namespace devserver
