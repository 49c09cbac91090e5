/*
 * Logs players in through accounts of other systems and ties those accounts to game accounts.
 * answer picks platformLogin or bind by act number and sends the rest to create. They share the
 * AccountBook, where platform maps an AppUin to a game account name and microblog maps a wname to
 * a password and a name. Links hold names, so each is resolved through byName and can lead to no
 * account. bind and create write links, while platformLogin only follows them.
 */
#include "tools/devserver/lib/BindActs.h"

#include "tools/devserver/lib/AccountBook.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/ServerTexts.h"

namespace devserver {
namespace {

using S = ServerTexts;

constexpr int kPlatformLogin = 1101;
constexpr int kBind = 1102;
constexpr const char* kMicroblog = "10003";

Reply failure(int act, S::Id text) { return Envelope(act, S::say(text)).reply(); }

// The platforms whose client reads the bind answer from App/Usr and App/Status.
bool answersWithApp(const std::string& app) { return app == "10002" || app == "10004" || app == "10020"; }

// Status is written only when it is not 0: app(1, 205) gives Usr 1 with Status 205, app(2) gives
// Usr 2 alone.
std::string app(int usr, int status = 0) {
    return "<App>" + element("Usr", usr) + (status ? element("Status", status) : std::string()) + "</App>";
}

std::string boundApp(const DevUser& u) {
    return "<App>" + element("Usr", 3) + element("Name", u.name) + element("Pwd", u.password) + "</App>";
}

// The platform account the game account name is bound to, or empty.
std::string platformOf(const AccountBook& book, const std::string& name) {
    // The map is keyed by platform account, so finding the account for a name means walking it;
    // the first match is returned.
    for (const auto& link : book.platform)
        if (link.second == name) return link.first;
    return "";
}

// A game account the link names that still exists.
DevUser* linkedPlatformUser(AccountBook& book, const std::string& uin) {
    auto link = book.platform.find(uin);
    // A missing link and a link to an account that is gone both give null, so callers treat the
    // platform account as unbound in either case.
    return link == book.platform.end() ? nullptr : book.byName(link->second);
}

DevUser* linkedMicroblogUser(AccountBook& book, const std::string& wname) {
    auto link = book.microblog.find(wname);
    return link == book.microblog.end() ? nullptr : book.byName(link->second.name);
}

void linkMicroblog(AccountBook& book, const std::string& wname, const std::string& wpwd, const std::string& name) {
    // Creates the entry or reuses the one there. Binding again replaces password and name but
    // leaves followed as it was.
    AccountBook::Blog& link = book.microblog[wname];
    link.password = wpwd;
    link.name = name;
}

Reply microblogLogin(AccountBook& book, const RecordedRequest& r) {
    const std::string wname = r.value("wname");
    auto link = book.microblog.find(wname);
    // A link counts only with the password stored in it. Otherwise the list of microblog users
    // decides below whether the refusal says unknown user or not bound.
    if (link != book.microblog.end() && link->second.password == r.value("wpwd")) {
        DevUser* u = book.byName(link->second.name);
        if (!u) return failure(r.act, S::NoSuchPlayer);
        return book.loggedIn(r.act, *u, r)
            .root(element("Name", u->name) + element("Pwd", u->password) + element("appfri", link->second.followed))
            .reply();
    }
    auto known = book.microblogUsers.find(wname);
    if (known == book.microblogUsers.end() || known->second != r.value("wpwd") || wname.empty())
        return failure(r.act, S::NoSuchMicroblogUser);
    // Not bound yet: the refusal still carries the update verdicts, which the
    // client runs before it offers the binding screen.
    Envelope e(r.act, S::say(S::MicroblogNotBound));
    const std::string up = book.updateXml(r);
    if (!up.empty()) e.root(up);
    return e.reply();
}

Reply platformLogin(AccountBook& book, const RecordedRequest& r) {
    // Has to come before the next check, since a microblog login is identified by wname and wpwd
    // and would be refused there for lacking AppUin.
    if (r.value("AppID") == kMicroblog) return microblogLogin(book, r);
    if (r.value("AppUin").empty() || r.value("AppSession").empty()) return failure(r.act, S::PlatformAccountWanted);
    if (DevUser* u = linkedPlatformUser(book, r.value("AppUin")))
        return book.loggedIn(r.act, *u, r).root(boundApp(*u)).reply();
    // Not linked to a game account yet: a guest id until the player binds or
    // creates one; Usr 2 has the client offer the binding screen.
    DevUser& guest = book.users[book.addGuest(0)];
    // No link is stored for the guest, so the next login with this AppUin arrives here again until
    // bind or create writes one.
    return book.loggedIn(r.act, guest, r).root(app(2)).reply();
}

// Why the store platform's account cannot be tied to the game account name;
// 0 when it can.
int platformRefusal(AccountBook& book, const RecordedRequest& r, const DevUser* u) {
    const std::string uin = r.value("AppUin");
    if (uin.empty() || r.value("AppSession").empty()) return BindActs::kServerError;
    // Repeating an existing bind is accepted: if the AppUin already leads to uid 7, binding it to
    // uid 7 gives 0 and to uid 8 gives 205.
    if (DevUser* bound = linkedPlatformUser(book, uin)) return !u || bound->uid != u->uid ? BindActs::kPlatformBound : 0;
    if (!u) return 0;
    // The same rule from the other side: when the game account is already linked to platform
    // account A, a request from B gets 203.
    const std::string other = platformOf(book, u->name);
    return !other.empty() && other != uin ? BindActs::kAccountBoundElsewhere : 0;
}

Reply bind(AccountBook& book, const RecordedRequest& r) {
    const int act = r.act;
    const std::string appId = r.value("AppID");
    DevUser* u = book.byName(r.value("Usr"));
    if (answersWithApp(appId)) {
        // Account, password and platform are checked in that order, so platformRefusal is reached
        // only with an existing account and its right password, and the first reason found is the
        // one reported.
        int status = !u ? BindActs::kNoSuchAccount : u->password != r.value("Pwd") ? BindActs::kWrongPassword : 0;
        if (!status) status = platformRefusal(book, r, u);
        if (status) return Envelope(act).root(app(1, status)).reply();
        book.platform[r.value("AppUin")] = u->name;
        // Usr 3 is what tells success here; the Status 200 beside it gives a reason for refusal
        // only together with Usr 1.
        return book.loggedIn(act, *u, r).root(app(3, BindActs::kServerError)).reply();
    }
    if (!u) return failure(act, S::NoSuchPlayer);
    if (u->password != r.value("Pwd")) return failure(act, S::WrongPassword);
    if (appId == kMicroblog) {
        // wname becomes the key of the link, so an empty one has to be stopped before
        // linkMicroblog creates an entry for it.
        if (r.value("wname").empty()) return failure(act, S::MicroblogNameWanted);
        linkMicroblog(book, r.value("wname"), r.value("wpwd"), u->name);
        return book.loggedIn(act, *u, r).root(app(3)).reply();
    }
    // AppUin is optional on this path: without one no link is stored and the login still succeeds.
    if (!r.value("AppUin").empty()) book.platform[r.value("AppUin")] = u->name;
    return book.loggedIn(act, *u, r).root(app(3, BindActs::kServerError)).reply();
}

Reply create(AccountBook& book, const RecordedRequest& r) {
    const int act = r.act;
    // The player chooses no password, so the answer for a new account has to send this one back
    // with the name.
    const std::string password = AccountBook::randomHex(8);
    if (r.value("AppID") == kMicroblog) {
        const std::string wname = r.value("wname");
        if (wname.empty()) return failure(act, S::MicroblogNameWanted);
        // A second creation for a bound microblog account would replace the
        // game account it is bound to, ranch and all.
        if (DevUser* bound = linkedMicroblogUser(book, wname))
            return book.loggedIn(act, *bound, r).root(element("Name", bound->name) + element("Pwd", bound->password)).reply();
        const std::string name = "wb_" + wname;
        // The name can be in use although no link leads to it, so it is checked apart from the
        // link: wname "abc" needs "wb_abc" to be free.
        if (book.byName(name)) return failure(act, S::NameTaken);
        DevUser& u = book.users[book.add(name, password, 0)];
        linkMicroblog(book, wname, r.value("wpwd"), name);
        return book.loggedIn(act, u, r).root(element("Name", name) + element("Pwd", password) + app(3)).reply();
    }
    const std::string uin = r.value("AppUin");
    if (uin.empty() || r.value("AppSession").empty()) {
        // Clients that read App get the reason in Status, the others a result code with a text.
        if (answersWithApp(r.value("AppID"))) return Envelope(act).root(app(1, BindActs::kServerError)).reply();
        return failure(act, S::PlatformAccountWanted);
    }
    if (linkedPlatformUser(book, uin)) return Envelope(act).root(app(1, BindActs::kPlatformBound)).reply();
    const std::string name = "nd_" + uin;
    // The name is derived from the AppUin alone, so a taken name is answered like a platform
    // account that is bound already.
    if (book.byName(name)) return Envelope(act).root(app(1, BindActs::kPlatformBound)).reply();
    DevUser& u = book.users[book.add(name, password, 0)];
    if (r.has("AppNick")) u.profile["Nick"] = r.value("AppNick");
    book.platform[uin] = name;
    return book.loggedIn(act, u, r).root(boundApp(u)).reply();
}

} // namespace

Reply BindActs::answer(AccountBook& book, const RecordedRequest& r) {
    if (r.act == kPlatformLogin) return platformLogin(book, r);
    if (r.act == kBind) return bind(book, r);
    return create(book, r);
}

} // namespace devserver
