/*
 * Answers the client's registration, login, guest, binding, profile and billing requests from one
 * in-memory account book, and fills that book from a scenario. The book sits behind a shared
 * pointer that the server's handlers and copies of AccountActs hold together, so a change through
 * one shows in the others. An act runs under the book's lock from start to end: logins and binding
 * come first, then the request has to match a login before the remaining acts are tried. The
 * setters take the same lock, and installAccountActs calls them before it registers the handlers.
 */
#include "tools/devserver/lib/AccountActs.h"

#include "FzClient/data/AccountNameRule.h"
#include "tools/devserver/lib/AccountBook.h"
#include "tools/devserver/lib/BindActs.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/MicroblogService.h"
#include "tools/devserver/lib/PayActs.h"
#include "tools/devserver/lib/ProfileActs.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/ResourceOffer.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>

namespace devserver {
namespace {

using S = ServerTexts;

Reply failure(int act, S::Id text) { return Envelope(act, S::say(text)).reply(); }

} // namespace

// Defined here so that the header needs no more than a forward declaration. It adds to the plain
// account state what answering needs.
struct AccountActs::Book : AccountBook {
    std::shared_ptr<PayActs> pay;  // the receipt check of act 1202; none: a plain Status 1
    Reply answer(const RecordedRequest& r);
};

// The lock is held for the whole act, so the book's helpers work without locking and the DevUser
// pointers they return stay valid until the reply is built. The mutex is not recursive: code
// reached from here, the nickname listener included, must not call AccountActs methods that lock
// it again.
Reply AccountActs::Book::answer(const RecordedRequest& r) {
    const int act = r.act;
    std::lock_guard<std::mutex> lock(mutex);
    switch (act) {
    case 1000: {
        const std::string name = r.value("Usr"), password = r.value("Pwd");
        if (name.empty() || password.empty()) return failure(act, S::NameAndPasswordWanted);
        if (GEngine::AccountNameRule::check(name) != GEngine::ACCOUNT_NAME_OK) return failure(act, S::NameNotAllowed);
        if (byName(name)) return failure(act, S::NameTaken);
        // A guest registering from his trial (its visit id is his id) plays it on
        // as the new player: the guest id is never handed out again, so no second
        // trial comes to carry the same visit id.
        const DevUser* from = byId(static_cast<uint32_t>(std::strtoul(r.value("UID").c_str(), nullptr, 10)));
        // An empty name marks a guest, so a registered player's id is not reserved this way. For
        // example, guest 10001 registering with VisitId "10001" puts 10001 into the reserved set,
        // and addGuest then passes over it.
        if (from && from->name.empty() && r.value("VisitId") == std::to_string(from->uid)) reserved.insert(from->uid);
        // Id 0 lets add choose the next player id, and the lookup finds the entry just made.
        // Registering also logs the player in, so no separate act 1001 is needed.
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
        // A missing or non-numeric UVID parses to 0, which asks for a new guest id. A guest who
        // sends his earlier id gets his existing entry back, with a fresh session.
        DevUser& u = users[addGuest(static_cast<uint32_t>(std::strtoul(r.value("UVID").c_str(), nullptr, 10)))];
        return loggedIn(act, u, r).reply();
    }
    case 1101:
    case 1102:
    case 1103:
        // These acts are answered ahead of the session check below. BindActs receives the book
        // already locked.
        return BindActs::answer(*this, r);
    default:
        break;
    }

    // The acts from here on need a current login. Since a new login replaces the session and key,
    // a request still carrying the old pair ends here too.
    DevUser* u = caller(r);
    if (!u) return failure(act, S::SessionLost);
    // Profile acts are taken out before the second switch, so a case added below for an act that
    // ProfileActs handles would not be reached.
    if (ProfileActs::handles(act)) return ProfileActs::answer(*this, *u, r);
    switch (act) {
    case 3713:
        return Envelope(act).reply();
    case 1202:
        // The pointer may be null when the scenario has no store, and payAct is called all the
        // same.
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
        // The counter goes up before it is printed, so a new book's first order is TL00000001. It
        // lives in memory and starts over with the next book.
        std::snprintf(sn, sizeof sn, "TL%08d", ++orders);
        return Envelope(act).result("<Pay>" + element("OrderSN", sn) + "</Pay>").reply();
    }
    case 3430:
        return Envelope(act).dscp(S::say(S::FeedGift)).reply();
    default:
        // An act that install registers but no branch above knows ends here, with its number
        // handed to the text.
        return Envelope(act, S::say(S::NoHandler, act)).reply();
    }
}

// Copying an AccountActs copies the pointer and not the accounts, which installAccountActs relies
// on when it returns its local object.
AccountActs::AccountActs() : m_book(std::make_shared<Book>()) {}

uint32_t AccountActs::addUser(const std::string& name, const std::string& password, uint32_t uid) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    return m_book->add(name, password, uid);
}

void AccountActs::reserveGuestId(uint32_t uid) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->reserved.insert(uid);
}

// Copies the player out under the lock, so the result can be read while the server changes the
// book. Without a match, out keeps what it held. Guests have no name and are not found here.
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

bool AccountActs::caller(const RecordedRequest& request, DevUser& out) const {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    const DevUser* u = m_book->caller(request);
    if (u) out = *u;
    return u != nullptr;
}

// An id not in the book is ignored. This writes the value directly and does not call the nickname
// listener.
void AccountActs::setProfile(uint32_t uid, const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    if (DevUser* u = m_book->byId(uid)) u->profile[key] = value;
}

void AccountActs::linkPlatform(const std::string& appUin, const std::string& name) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->platform[appUin] = name;
}

// Sets the password and player name but leaves the followed ids alone, so linking again keeps them
// and setFollowed may come before or after.
void AccountActs::linkMicroblog(const std::string& wname, const std::string& wpwd, const std::string& name) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    AccountBook::Blog& link = m_book->microblog[wname];
    link.password = wpwd;
    link.name = name;
}

void AccountActs::addMicroblogUser(const std::string& wname, const std::string& wpwd) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->microblogUsers[wname] = wpwd;
}

void AccountActs::setNickListener(NickListener listener) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->nickChanged = std::move(listener);
}

// Creates the link entry if there is none yet, with no password or player until linkMicroblog
// fills them in.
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

void AccountActs::setPayActs(std::shared_ptr<PayActs> pay) {
    std::lock_guard<std::mutex> lock(m_book->mutex);
    m_book->pay = std::move(pay);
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
    // The handlers capture the book and not this object, so they keep working after the
    // AccountActs that installed them is gone.
    std::shared_ptr<Book> book = m_book;
    // The list has to agree with what answer and ProfileActs handle: an act left out here does not
    // reach this book through these handlers, even if a case for it exists.
    for (int act : {1000, 1001, 1002, 1101, 1102, 1103, 1202, 1203, 1205, 2006, 2008, 3001, 3002, 3004, 3106, 3305,
                    3430, 3713})
        server.setHandler(act, [book](const RecordedRequest& r) { return book->answer(r); });
}

std::shared_ptr<AccountActs> installAccountActs(DevServer& server, const Scenario& scenario,
                                               std::shared_ptr<PayActs> pay, AccountActs::NickListener nickChanged) {
    // Without the section nothing is registered and the result is null.
    const TiXmlElement* section = scenario.section("Accounts");
    if (!section) return nullptr;
    AccountActs acts;
    acts.setNickListener(std::move(nickChanged));
    {
        for (const TiXmlElement* u = section->FirstChildElement("User"); u; u = u->NextSiblingElement("User")) {
            const char* name = u->Attribute("name");
            const char* pwd = u->Attribute("pwd");
            if (!name || !pwd) continue;
            int uid = 0;
            u->QueryIntAttribute("uid", &uid);
            // A missing, unreadable or negative uid becomes 0 and takes the next id. The order of
            // the entries matters: after uid="20005", a User without a uid gets 20006.
            const uint32_t id = acts.addUser(name, pwd, uid > 0 ? static_cast<uint32_t>(uid) : 0);
            // addUser has already set the nickname to the login name, so a User without nick keeps
            // that.
            if (const char* nick = u->Attribute("nick")) acts.setProfile(id, "Nick", nick);
        }
        if (const TiXmlElement* up = section->FirstChildElement("Update")) {
            UpdateOffer offer;
            // A missing attribute leaves the field as it was, so the defaults of UpdateOffer,
            // version 10000 and source 20030, stand.
            up->QueryIntAttribute("version", &offer.version);
            up->QueryIntAttribute("source", &offer.outdatedSource);
            if (const char* v = up->Attribute("url")) offer.listUrl = v;
            if (const char* v = up->Attribute("baseUrl")) offer.baseUrl = v;
            if (const char* v = up->Attribute("md5")) offer.listMd5 = v;
            acts.setUpdateOffer(offer);
        }
        // Resources come after Update on purpose of precedence: when they load, their offer
        // replaces the one above. When they fail, the reason is printed and the Update offer, if
        // there was one, stays.
        if (const TiXmlElement* res = scenario.section("Resources")) {
            ResourceOffer files;
            std::string why;
            if (files.load(*res, &why)) {
                files.serve(server);
                acts.setUpdateOffer(files.offer());
            } else {
                std::fprintf(stderr, "devserver: %s\n", why.c_str());
            }
        }
        // Logins of other account systems already tied to a player.
        for (const TiXmlElement* l = section->FirstChildElement("Link"); l; l = l->NextSiblingElement("Link")) {
            const char* name = l->Attribute("name");
            if (!name) continue;
            // One Link may tie both a platform account and a microblog login to the same player,
            // so the two are tested independently.
            if (const char* uin = l->Attribute("appUin")) acts.linkPlatform(uin, name);
            const char* wname = l->Attribute("wname");
            const char* wpwd = l->Attribute("wpwd");
            if (wname && wpwd) acts.linkMicroblog(wname, wpwd, name);
        }
        for (const MicroblogService::User& u : MicroblogService::fromScenario(scenario).users)
            acts.addMicroblogUser(u.name, u.password);
        for (const TiXmlElement* r = scenario.root()->FirstChildElement("Ranch"); r; r = r->NextSiblingElement("Ranch")) {
            int uid = 0;
            // Reserving has to happen before the first guest login. With a Ranch of uid 10001, the
            // first new guest gets 10002.
            if (r->QueryIntAttribute("uid", &uid) == TIXML_SUCCESS && uid > 0)
                acts.reserveGuestId(static_cast<uint32_t>(uid));
        }
    }
    acts.setPayActs(std::move(pay));
    // Store-platform accounts the scenario's platform service knows, with their players.
    if (const TiXmlElement* plat = scenario.section("Platform"))
        for (const TiXmlElement* a = plat->FirstChildElement("Account"); a; a = a->NextSiblingElement("Account"))
            if (a->Attribute("uin") && a->Attribute("player")) acts.linkPlatform(a->Attribute("uin"), a->Attribute("player"));
    // Registered last, so the first request already finds the players, links and offer in place. A
    // platform Account read above replaces a Link with the same uin, because both write the same
    // map.
    acts.install(server);
    return std::make_shared<AccountActs>(acts);
}

} // namespace devserver
