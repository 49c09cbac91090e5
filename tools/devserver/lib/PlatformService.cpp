/*
 * Answers login, check, pay and logout under one path prefix from in-memory maps of accounts,
 * sessions and used serials, and wraps three game acts so that a game login ties an account to a
 * player. A request runs through answer, which refuses secrets in the query, merges the form body,
 * takes the mutex and picks the operation. login, pay and bySession rely on that lock being held,
 * while the other public methods that touch the maps take it themselves. install must come after
 * the game handlers are registered, since it fetches and replaces them.
 */
#include "tools/devserver/lib/PlatformService.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Scenario.h"

#include <tinyxml.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace devserver {
namespace {

// Indexed by the reply code, so the order must follow the enum in the header; a new code needs its
// text at the same position.
const char* const kTexts[] = {
    "",                          // kOk
    "应用编号或应用密钥不对",    // kWrongApp
    "没有这个平台账号",          // kNoAccount
    "平台账号的密码不对",        // kWrongPassword
    "平台登录已失效，请重新登录",  // kNoSession
    "订单不对",                  // kBadOrder
    "这张订单已经付过了",        // kSerialUsed
    "平台账号还没有进过游戏",    // kNoPlayer
    "不认识的平台请求",          // kUnknownRequest
    "密钥不能放在请求地址里",    // kSecretInQuery
};

// more goes in as finished XML behind Code and Text, so callers build it with element; code must
// be a valid index of kTexts.
Reply platformReply(int code, const std::string& more = std::string()) {
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Platform>" + element("Code", code);
    if (code != PlatformService::kOk) body += element("Text", kTexts[code]);
    return Reply::raw(body + more + "</Platform>\n");
}

// A session nobody can guess from the last one.
std::string newSession() {
    static std::mt19937_64 engine{std::random_device{}()};
    char text[40];
    // Two 64-bit draws of 16 hex digits each make 32 characters, which fit the 40 bytes together
    // with the terminator.
    std::snprintf(text, sizeof text, "%016" PRIx64 "%016" PRIx64, engine(), engine());
    return text;
}

// A whole decimal count from 1 up; 0 for anything else.
long long positiveCount(const std::string& text) {
    // Nine digits keep the value at or below 999999999, so the conversion cannot overflow. "000"
    // passes the digit check but still gives 0, which pay refuses like any other bad count.
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    return std::atoll(text.c_str());
}

// The UId of a game reply that succeeded, 0 otherwise.
unsigned loggedInUid(const Reply& reply) {
    // Walks Result, Error, Code and then reads the UId directly below the root; an element missing
    // at any step gives 0, which linkPlayer ignores.
    TiXmlDocument doc;
    doc.Parse(reply.body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = doc.RootElement();
    if (!root) return 0;
    const TiXmlElement* code = root->FirstChildElement("Result");
    code = code ? code->FirstChildElement("Error") : nullptr;
    code = code ? code->FirstChildElement("Code") : nullptr;
    if (!code || !code->GetText() || std::atoi(code->GetText()) != kCodeSuccess) return 0;
    const TiXmlElement* uid = root->FirstChildElement("UId");
    return uid && uid->GetText() ? static_cast<unsigned>(std::strtoul(uid->GetText(), nullptr, 10)) : 0;
}

std::string attr(const TiXmlElement* e, const char* name) {
    const char* v = e->Attribute(name);
    return v ? v : "";
}

} // namespace

PlatformService::PlatformService() = default;

std::shared_ptr<PlatformService> PlatformService::fromScenario(const Scenario& scenario) {
    const TiXmlElement* s = scenario.section("Platform");
    if (!s) return nullptr;
    auto service = std::make_shared<PlatformService>();
    std::string path = attr(s, "path");
    if (path.empty()) path = kDefaultPath;
    // answer cuts the length of m_path off the request's path to get the operation's name, so the
    // prefix has to end in a slash.
    if (path.back() != '/') path += '/';
    service->m_path = path;
    // The run command's settings hold the app's id and key when it chose them.
    const std::string appId = scenario.setting(kAppIdSetting), appKey = scenario.setting(kAppKeySetting);
    // The id and the key fall back separately: a setting for one leaves the other to the section's
    // attribute.
    service->setApp(appId.empty() ? attr(s, "appId") : appId, appKey.empty() ? attr(s, "appKey") : appKey,
                    attr(s, "appName"));
    std::map<std::string, unsigned> players;
    if (const TiXmlElement* accounts = scenario.section("Accounts"))
        for (const TiXmlElement* u = accounts->FirstChildElement("User"); u; u = u->NextSiblingElement("User"))
            players[attr(u, "name")] = static_cast<unsigned>(std::strtoul(attr(u, "uid").c_str(), nullptr, 10));
    for (const TiXmlElement* a = s->FirstChildElement("Account"); a; a = a->NextSiblingElement("Account")) {
        Account account;
        account.uin = attr(a, "uin");
        account.password = attr(a, "password");
        account.nick = attr(a, "nick");
        account.player = attr(a, "player");
        const auto player = players.find(account.player);
        // A player name not found in the Accounts section leaves uid at 0, and pay answers
        // kNoPlayer until a game login links a player.
        if (player != players.end()) account.uid = player->second;
        if (!account.uin.empty()) service->addAccount(account);
    }
    return service;
}

void PlatformService::setApp(const std::string& appId, const std::string& appKey, const std::string& appName) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_appId = appId;
    m_appKey = appKey;
    m_appName = appName;
}

// An account with a uin already present is replaced whole, including the player linked to it.
void PlatformService::addAccount(const Account& account) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_accounts[account.uin] = account;
}

// Needs m_mutex held. The pointer leads into m_accounts, so it must not be used after the lock is
// released.
PlatformService::Account* PlatformService::bySession(const std::string& session) {
    const auto it = m_sessions.find(session);
    if (session.empty() || it == m_sessions.end()) return nullptr;
    const auto account = m_accounts.find(it->second);
    return account == m_accounts.end() ? nullptr : &account->second;
}

Reply PlatformService::answer(const RecordedRequest& request, RanchWorld* world) {
    // Addresses end up in logs and histories: the secrets travel in the body only.
    for (const char* secret : {"appkey", "pwd", "session"})
        for (const QueryParam& p : request.params)
            if (p.key == secret) return platformReply(kSecretInQuery);
    // The body's values are added to a copy, after the check above has looked at the query alone;
    // a secret in the body therefore passes.
    RecordedRequest r = request;
    if (r.method == "POST")
        for (QueryParam& p : parseQuery(request.body)) r.params.push_back(std::move(p));
    // Held until the reply is built. sessionLive, linkPlayer and playerOf lock the same
    // non-recursive mutex, so nothing called from here may use them.
    std::lock_guard<std::mutex> lock(m_mutex);
    // With the path "/platform/" a request for "/platform/login" leaves "login"; the min keeps
    // substr from throwing on a path shorter than the prefix.
    const std::string what = r.path.substr(std::min(r.path.size(), m_path.size()));
    // Every request names the application; the login proves it with the key too.
    if (m_appId.empty() || r.value("appid") != m_appId) return platformReply(kWrongApp);
    if (what == "login") return login(r);
    if (what == "check") {
        const Account* a = bySession(r.value("session"));
        // The session must belong to the uin named: a live session of another account gets
        // kNoSession too.
        return platformReply(a && a->uin == r.value("uin") ? kOk : kNoSession);
    }
    if (what == "pay") return pay(r, world);
    if (what == "logout") {
        if (!bySession(r.value("session"))) return platformReply(kNoSession);
        m_sessions.erase(r.value("session"));
        return platformReply(kOk);
    }
    return platformReply(kUnknownRequest);
}

Reply PlatformService::login(const RecordedRequest& r) {
    // An unset key refuses every login instead of matching a request whose key is empty.
    if (m_appKey.empty() || r.value("appkey") != m_appKey) return platformReply(kWrongApp);
    const auto it = m_accounts.find(r.value("uin"));
    if (it == m_accounts.end()) return platformReply(kNoAccount);
    if (it->second.password != r.value("pwd")) return platformReply(kWrongPassword);
    // One live session an account: the last login's.
    for (auto s = m_sessions.begin(); s != m_sessions.end();)
        s = s->second == it->first ? m_sessions.erase(s) : std::next(s);
    const std::string session = newSession();
    m_sessions[session] = it->first;
    return platformReply(kOk, element("Session", session) + element("Uin", it->first) +
                                  element("Nick", it->second.nick) + element("AppName", m_appName));
}

// Session, order, serial and player are all checked before anything changes, so a refused order
// leaves its serial free for another try.
Reply PlatformService::pay(const RecordedRequest& r, RanchWorld* world) {
    const Account* a = bySession(r.value("session"));
    if (!a) return platformReply(kNoSession);
    const std::string serial = r.value("serial");
    const long long count = positiveCount(r.value("count"));
    if (serial.empty() || serial.size() > 64 || count <= 0) return platformReply(kBadOrder);
    if (m_serials.count(serial)) return platformReply(kSerialUsed);
    // A missing world, an account without a player and a player without a ranch all end in the
    // same kNoPlayer answer.
    TiXmlElement* lscene = a->uid && world && world->has(a->uid) ? world->section(a->uid, "LScene") : nullptr;
    if (!lscene) return platformReply(kNoPlayer);
    const long long beans = RanchWorld::addNumber(lscene, "uQvB", count);
    world->touch(a->uid, "LScene");
    world->publish();
    // Recorded under the lock that answer holds since before the serial was looked up, so two
    // requests with one serial cannot both be credited.
    m_serials.insert(serial);
    return platformReply(kOk, element("Credited", count) + element("QvB", beans));
}

bool PlatformService::sessionLive(const std::string& uin, const std::string& session) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_sessions.find(session);
    return !session.empty() && it != m_sessions.end() && it->second == uin;
}

// uid 0 stands for a game reply without a successful login and keeps the earlier link.
void PlatformService::linkPlayer(const std::string& uin, unsigned uid) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_accounts.find(uin);
    if (it != m_accounts.end() && uid) it->second.uid = uid;
}

// 0 means either an unknown account or one without a player.
unsigned PlatformService::playerOf(const std::string& uin) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_accounts.find(uin);
    return it == m_accounts.end() ? 0 : it->second.uid;
}

std::set<std::string> PlatformService::creditedSerials() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_serials;
}

void PlatformService::install(DevServer& server, std::shared_ptr<RanchWorld> world) {
    // The handlers capture this pointer and so keep the service alive for as long as the server
    // keeps them.
    std::shared_ptr<PlatformService> self = shared_from_this();
    server.setPathHandler(m_path, [self, world](const RecordedRequest& r) { return self->answer(r, world.get()); });
    for (int act : {1101, 1102, 1103}) {
        // An act without a handler at this moment stays unwrapped, even if one is registered
        // later.
        const DevServer::Handler inner = server.handler(act);
        if (!inner) continue;
        server.setHandler(act, [self, inner](const RecordedRequest& r) {
            // The microblog's acts (10003) have a check of their own.
            if (r.value("AppID") == "10003") return inner(r);
            const std::string uin = r.value("AppUin");
            // Only 1101 is refused without a live session; 1102 and 1103 still run, but then link
            // no player.
            const bool live = self->sessionLive(uin, r.value("AppSession"));
            if (r.act == 1101 && !live)
                return Envelope(r.act, kCodeSessionRefused).dscp(kTexts[kNoSession]).reply();
            // The game handler runs without the service's mutex; live is the state from before the
            // call, and linkPlayer locks again afterwards.
            Reply reply = inner(r);
            if (live) self->linkPlayer(uin, loggedInUid(reply));
            return reply;
        });
    }
}

void installPlatformService(DevServer& server, const Scenario& scenario, std::shared_ptr<RanchWorld> world) {
    if (std::shared_ptr<PlatformService> service = PlatformService::fromScenario(scenario))
        service->install(server, std::move(world));
}

} // namespace devserver
