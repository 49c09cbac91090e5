#include "tools/devserver/lib/AccountActs.h"

#include "FzClient/data/AccountNameRule.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/PayActs.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/ServerTexts.h"
#include "tools/respack/lib/XmlText.h"

#include <tinyxml.h>

#include <cstdio>
#include <optional>
#include <random>
#include <set>

namespace devserver {
namespace {

// The profile keys the settings act takes and the profile act gives back.
const char* const kProfileKeys[] = {"Nick", "Sig1",    "Sig2",   "FrdSet", "MchSet", "GPSSet", "Sex", "City",
                                    "Mrrg", "RealName", "RealID", "Tel",    "QQ",     "Email"};

std::string randomHex(size_t digits) {
    static std::mutex mutex;
    static std::random_device device;
    std::lock_guard<std::mutex> lock(mutex);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < digits; ++i) out += hex[device() & 15];
    return out;
}

std::string attribute(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + respack::xmlEscape(value) + "\"";
}

using S = ServerTexts;

Reply failure(int act, S::Id text) { return Envelope(act, S::say(text)).reply(); }

} // namespace

struct AccountActs::Book {
    mutable std::mutex mutex;
    std::map<uint32_t, DevUser> users;  // players and guests by id
    std::set<uint32_t> reserved;        // ids no new guest gets
    uint32_t nextPlayer = kFirstPlayerId;
    uint32_t nextGuest = kFirstGuestId;
    std::map<std::string, std::string> platform;  // AppUin -> player name
    struct Blog {
        std::string password, name, followed;
    };
    std::map<std::string, Blog> microblog;  // wname -> link
    std::optional<UpdateOffer> offer;
    std::vector<BillItem> bills;
    std::shared_ptr<PayActs> pay;  // the receipt check of act 1202; none: a plain Status 1
    std::vector<std::string> messages;
    int orders = 0;

    DevUser* byName(const std::string& name) {
        for (auto& entry : users)
            if (!entry.second.name.empty() && entry.second.name == name) return &entry.second;
        return nullptr;
    }
    DevUser* byId(uint32_t uid) {
        auto it = users.find(uid);
        return it == users.end() ? nullptr : &it->second;
    }
    uint32_t add(const std::string& name, const std::string& password, uint32_t uid) {
        if (DevUser* old = byName(name)) users.erase(old->uid);
        if (uid == 0) uid = nextPlayer;
        if (uid >= nextPlayer) nextPlayer = uid + 1;
        DevUser& u = users[uid];
        u = DevUser();
        u.name = name;
        u.password = password;
        u.uid = uid;
        u.profile["Nick"] = name;
        return uid;
    }
    uint32_t addGuest(uint32_t uid) {
        // A visit id naming another player's ranch is not this guest's.
        if (uid == 0 || uid >= kFirstPlayerId || reserved.count(uid) || (users.count(uid) && !users[uid].name.empty())) {
            // A new guest must not walk into another player's ranch.
            while (users.count(nextGuest) || reserved.count(nextGuest)) ++nextGuest;
            uid = nextGuest++;
        }
        DevUser& u = users[uid];
        u.uid = uid;
        return uid;
    }

    // A fresh session for the user, and the login reply's common part.
    Envelope loggedIn(int act, DevUser& user, const RecordedRequest& request) {
        user.session = randomHex(32);
        user.sessionKey = randomHex(16);
        Envelope e(act);
        e.session(user.session, user.sessionKey).uid(user.uid);
        if (offer) {
            const bool current = request.value("K") == offer->listMd5;
            std::string up = "<Up" + attribute("Version", std::to_string(offer->version)) +
                             attribute("Source", std::to_string(current ? 10000 : offer->outdatedSource));
            if (!current) up += attribute("Url", offer->listUrl);
            if (!offer->baseUrl.empty()) up += attribute("BaseUrl", offer->baseUrl);
            e.root(up + "/>");
        }
        return e;
    }

    // The player a game act comes from, when its UID, Session and SKey are a login's.
    DevUser* caller(const RecordedRequest& request) {
        DevUser* u = byId(static_cast<uint32_t>(std::strtoul(request.value("UID").c_str(), nullptr, 10)));
        if (!u || u->session.empty() || request.value("Session") != u->session || request.value("SKey") != u->sessionKey)
            return nullptr;
        return u;
    }

    Reply answer(const RecordedRequest& r);
    Reply platformLogin(const RecordedRequest& r);
    Reply bind(const RecordedRequest& r);
    Reply create(const RecordedRequest& r);
};

Reply AccountActs::Book::answer(const RecordedRequest& r) {
    const int act = r.act;
    std::lock_guard<std::mutex> lock(mutex);
    switch (act) {
    case 1000: {
        const std::string name = r.value("Usr"), password = r.value("Pwd");
        if (name.empty() || password.empty()) return failure(act, S::NameAndPasswordWanted);
        if (GEngine::AccountNameRule::check(name) != GEngine::ACCOUNT_NAME_OK) return failure(act, S::NameNotAllowed);
        if (byName(name)) return failure(act, S::NameTaken);
        DevUser& u = users[add(name, password, 0)];
        return loggedIn(act, u, r).reply();
    }
    case 1001: {
        DevUser* u = byName(r.value("Usr"));
        if (!u) return failure(act, S::NoSuchPlayer);
        if (u->password != r.value("Pwd")) return failure(act, S::WrongPassword);
        return loggedIn(act, *u, r).reply();
    }
    case 1002: {
        DevUser& u = users[addGuest(static_cast<uint32_t>(std::strtoul(r.value("UVID").c_str(), nullptr, 10)))];
        return loggedIn(act, u, r).reply();
    }
    case 1101:
        return platformLogin(r);
    case 1102:
        return bind(r);
    case 1103:
        return create(r);
    default:
        break;
    }

    DevUser* u = caller(r);
    if (!u) return failure(act, S::SessionLost);
    switch (act) {
    case 3001:
        for (const char* key : kProfileKeys)
            if (r.has(key)) u->profile[key] = r.value(key);
        return Envelope(act).reply();
    case 3002: {
        std::string info;
        for (const char* key : kProfileKeys) {
            auto it = u->profile.find(key);
            if (it != u->profile.end()) info += element(key, it->second);
        }
        return Envelope(act).result("<info>" + info + "</info>").reply();
    }
    case 3004:
        if (r.value("Pwd1") != u->password) return failure(act, S::WrongPassword);
        if (r.value("Pwd2").empty()) return failure(act, S::NewPasswordWanted);
        u->password = r.value("Pwd2");
        return Envelope(act).reply();
    case 2006:
        messages.push_back("2006 " + r.value("FarmID") + " " + r.value("Msg"));
        return Envelope(act).reply();
    case 2008:
    case 3305:
        messages.push_back(std::to_string(act) + " " + r.value("Msg"));
        return Envelope(act).reply();
    case 3106: {
        const bool byLogin = r.has("Name");
        const std::string wanted = byLogin ? r.value("Name") : r.value("Nick");
        for (const auto& entry : users) {
            const DevUser& other = entry.second;
            auto nick = other.profile.find("Nick");
            if ((byLogin && !other.name.empty() && other.name == wanted) ||
                (!byLogin && nick != other.profile.end() && nick->second == wanted))
                return Envelope(act).result(element("U", static_cast<long long>(other.uid))).reply();
        }
        return Envelope(act).reply(); // found nobody: no "U"
    }
    case 3713:
        return Envelope(act).reply();
    case 1202:
        return payAct(pay.get(), r, u->uid);
    case 1203: {
        std::string items;
        for (const BillItem& b : bills)
            items += "<Item>" + element("Name", b.name) + element("ID", b.id) + element("price", b.price) +
                     element("Sort", b.sort) + "</Item>";
        return Envelope(act).result(items).reply();
    }
    case 1205: {
        char sn[32];
        std::snprintf(sn, sizeof sn, "TL%08d", ++orders);
        return Envelope(act).result("<Pay>" + element("OrderSN", sn) + "</Pay>").reply();
    }
    case 3430:
        return Envelope(act).dscp(S::say(S::FeedGift)).reply();
    default:
        return Envelope(act, S::say(S::NoHandler, act)).reply();
    }
}

Reply AccountActs::Book::platformLogin(const RecordedRequest& r) {
    const int act = r.act;
    const std::string app = r.value("AppID");
    if (app == "10003") {
        auto link = microblog.find(r.value("wname"));
        if (link == microblog.end() || link->second.password != r.value("wpwd"))
            return failure(act, S::NoSuchMicroblogUser);
        DevUser* u = byName(link->second.name);
        if (!u) return failure(act, S::NoSuchPlayer);
        return loggedIn(act, *u, r)
            .root(element("Name", u->name) + element("Pwd", u->password) + element("appfri", link->second.followed))
            .reply();
    }
    if (r.value("AppUin").empty() || r.value("AppSession").empty())
        return failure(act, S::PlatformAccountWanted);
    auto link = platform.find(r.value("AppUin"));
    if (link != platform.end())
        if (DevUser* u = byName(link->second))
            return loggedIn(act, *u, r)
                .root("<App>" + element("Usr", 3) + element("Name", u->name) + element("Pwd", u->password) + "</App>")
                .reply();
    // Not linked to a game account yet: a guest id until the player binds or creates one.
    DevUser& guest = users[addGuest(0)];
    return loggedIn(act, guest, r).root("<App>" + element("Usr", 1) + "</App>").reply();
}

Reply AccountActs::Book::bind(const RecordedRequest& r) {
    const int act = r.act;
    DevUser* u = byName(r.value("Usr"));
    if (!u) return failure(act, S::NoSuchPlayer);
    if (u->password != r.value("Pwd")) return failure(act, S::WrongPassword);
    if (r.value("AppID") == "10003") {
        Blog& link = microblog[r.value("wname")];
        link.password = r.value("wpwd");
        link.name = u->name;
        return loggedIn(act, *u, r).reply();
    }
    if (!r.value("AppUin").empty()) platform[r.value("AppUin")] = u->name;
    return loggedIn(act, *u, r).root("<App>" + element("Usr", 3) + element("Status", 200) + "</App>").reply();
}

Reply AccountActs::Book::create(const RecordedRequest& r) {
    const int act = r.act;
    const std::string password = randomHex(8);
    if (r.value("AppID") == "10003") {
        const std::string wname = r.value("wname");
        if (wname.empty()) return failure(act, S::MicroblogNameWanted);
        const std::string name = "wb_" + wname;
        DevUser& u = users[add(name, password, 0)];
        Blog& link = microblog[wname];
        link.password = r.value("wpwd");
        link.name = name;
        return loggedIn(act, u, r).root(element("Name", name) + element("Pwd", password)).reply();
    }
    const std::string uin = r.value("AppUin");
    if (uin.empty() || r.value("AppSession").empty()) return failure(act, S::PlatformAccountWanted);
    const std::string name = "nd_" + uin;
    DevUser& u = users[add(name, password, 0)];
    if (r.has("AppNick")) u.profile["Nick"] = r.value("AppNick");
    platform[uin] = name;
    return loggedIn(act, u, r)
        .root("<App>" + element("Usr", 3) + element("Name", name) + element("Pwd", password) + "</App>")
        .reply();
}

AccountActs::AccountActs() : m_book(std::make_shared<Book>()) {}

uint32_t AccountActs::addUser(const std::string& name, const std::string& password, uint32_t uid) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    return m_book->add(name, password, uid);
}

void AccountActs::reserveGuestId(uint32_t uid) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->reserved.insert(uid);
}

bool AccountActs::user(const std::string& name, DevUser& out) const {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    const DevUser* u = m_book->byName(name);
    if (u) out = *u;
    return u != nullptr;
}

bool AccountActs::userById(uint32_t uid, DevUser& out) const {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    const DevUser* u = m_book->byId(uid);
    if (u) out = *u;
    return u != nullptr;
}

void AccountActs::setProfile(uint32_t uid, const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    if (DevUser* u = m_book->byId(uid)) u->profile[key] = value;
}

void AccountActs::linkPlatform(const std::string& appUin, const std::string& name) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->platform[appUin] = name;
}

void AccountActs::linkMicroblog(const std::string& wname, const std::string& wpwd, const std::string& name) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    Book::Blog& link = m_book->microblog[wname];
    link.password = wpwd;
    link.name = name;
}

void AccountActs::setFollowed(const std::string& wname, const std::string& ids) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->microblog[wname].followed = ids;
}

void AccountActs::setUpdateOffer(const UpdateOffer& offer) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->offer = offer;
}

void AccountActs::clearUpdateOffer() {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->offer.reset();
}

void AccountActs::setBillItems(const std::vector<BillItem>& items) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->bills = items;
}

std::vector<std::string> AccountActs::messages() const {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    return m_book->messages;
}

void AccountActs::install(DevServer& server) {
    std::shared_ptr<Book> book = m_book;
    for (int act : {1000, 1001, 1002, 1101, 1102, 1103, 1202, 1203, 1205, 2006, 2008, 3001, 3002, 3004, 3106, 3305,
                    3430, 3713})
        server.setHandler(act, [book](const RecordedRequest& r) { return book->answer(r); });
}

void AccountActs::setPayActs(std::shared_ptr<PayActs> pay) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->pay = std::move(pay);
}

void installAccountActs(DevServer& server, const Scenario& scenario, std::shared_ptr<PayActs> pay) {
    const TiXmlElement* section = scenario.section("Accounts");
    if (!section) return;
    AccountActs acts;
    {
        for (const TiXmlElement* u = section->FirstChildElement("User"); u; u = u->NextSiblingElement("User")) {
            const char* name = u->Attribute("name");
            const char* pwd = u->Attribute("pwd");
            if (!name || !pwd) continue;
            int uid = 0;
            u->QueryIntAttribute("uid", &uid);
            const uint32_t id = acts.addUser(name, pwd, uid > 0 ? static_cast<uint32_t>(uid) : 0);
            if (const char* nick = u->Attribute("nick")) acts.setProfile(id, "Nick", nick);
        }
        if (const TiXmlElement* up = section->FirstChildElement("Update")) {
            UpdateOffer offer;
            up->QueryIntAttribute("version", &offer.version);
            up->QueryIntAttribute("source", &offer.outdatedSource);
            if (const char* v = up->Attribute("url")) offer.listUrl = v;
            if (const char* v = up->Attribute("baseUrl")) offer.baseUrl = v;
            if (const char* v = up->Attribute("md5")) offer.listMd5 = v;
            acts.setUpdateOffer(offer);
        }
        for (const TiXmlElement* r = scenario.root()->FirstChildElement("Ranch"); r; r = r->NextSiblingElement("Ranch")) {
            int uid = 0;
            if (r->QueryIntAttribute("uid", &uid) == TIXML_SUCCESS && uid > 0)
                acts.reserveGuestId(static_cast<uint32_t>(uid));
        }
    }
    acts.setPayActs(std::move(pay));
    // Store-platform accounts the scenario's platform service knows, with their players.
    if (const TiXmlElement* plat = scenario.section("Platform"))
        for (const TiXmlElement* a = plat->FirstChildElement("Account"); a; a = a->NextSiblingElement("Account"))
            if (a->Attribute("uin") && a->Attribute("player")) acts.linkPlatform(a->Attribute("uin"), a->Attribute("player"));
    acts.install(server);
}

} // namespace devserver
