/*
 * Answers a logged-in player's acts by number, reading and changing his DevUser and the shared
 * AccountBook directly and wrapping each result in an Envelope. answer picks one helper per act
 * for settings, profile, password and search, while the message acts just append a line to the
 * book.
 */
#include "tools/devserver/lib/ProfileActs.h"

#include "tools/devserver/lib/AccountBook.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/ServerTexts.h"

namespace devserver {
namespace {

using S = ServerTexts;

// The profile keys the settings act takes and the profile act gives back.
const char* const kProfileKeys[] = {"Nick", "Sig1",    "Sig2",   "FrdSet", "MchSet", "GPSSet", "Sex", "City",
                                    "Mrrg", "RealName", "RealID", "Tel",    "QQ",     "Email"};

Reply failure(int act, S::Id text) { return Envelope(act, S::say(text)).reply(); }

Reply settings(AccountBook& book, DevUser& u, const RecordedRequest& r) {
    const std::string nick = r.value("Nick");
    // Sending the present nickname again is no change, so it skips both the search for another
    // holder and the callback.
    const bool newNick = r.has("Nick") && !nick.empty() && u.profile["Nick"] != nick;
    if (newNick) {
        const DevUser* holder = book.byNick(nick);
        if (holder && holder->uid != u.uid) return failure(r.act, S::NickTaken);
    }
    // An empty Nick is passed over, while any other key sent empty overwrites its old value.
    for (const char* key : kProfileKeys)
        if (r.has(key) && (std::string(key) != "Nick" || !nick.empty())) u.profile[key] = r.value(key);
    // Called after the store, so the callback already finds the new nickname in the profile.
    if (newNick && book.nickChanged) book.nickChanged(u.uid, nick);
    return Envelope(r.act).reply();
}

Reply profile(DevUser& u, const RecordedRequest& r) {
    std::string info;
    // A key never stored is left out, whereas one stored empty is still sent as an element.
    for (const char* key : kProfileKeys) {
        auto it = u.profile.find(key);
        if (it != u.profile.end()) info += element(key, it->second);
    }
    return Envelope(r.act).result("<info>" + info + "</info>").reply();
}

Reply password(DevUser& u, const RecordedRequest& r) {
    if (r.value("Pwd1") != u.password) return failure(r.act, S::WrongPassword);
    if (r.value("Pwd2").empty()) return failure(r.act, S::NewPasswordWanted);
    u.password = r.value("Pwd2");
    return Envelope(r.act).root(element("Pwd2", u.password)).reply();
}

Reply find(AccountBook& book, const RecordedRequest& r) {
    // The presence of Name decides: sent even empty, it makes Nick ignored and the search finds
    // nobody.
    const bool byLogin = r.has("Name");
    const std::string wanted = byLogin ? r.value("Name") : r.value("Nick");
    const DevUser* found = wanted.empty() ? nullptr : byLogin ? book.byName(wanted) : book.byNick(wanted);
    if (!found) return Envelope(r.act).reply();  // found nobody: no "U"
    return Envelope(r.act).result(element("U", static_cast<long long>(found->uid))).reply();
}

} // namespace

// Keep in step with the switch in answer, whose default branch files any act without a case as a
// message.
bool ProfileActs::handles(int act) {
    return act == 2006 || act == 2008 || act == 3001 || act == 3002 || act == 3004 || act == 3106 || act == 3305;
}

Reply ProfileActs::answer(AccountBook& book, DevUser& u, const RecordedRequest& r) {
    switch (r.act) {
    case 3001:
        return settings(book, u, r);
    case 3002:
        return profile(u, r);
    case 3004:
        return password(u, r);
    case 3106:
        return find(book, r);
    case 2006:
        // The act number, ranch and text are joined by spaces, as in "2006 12 hello".
        book.messages.push_back("2006 " + r.value("FarmID") + " " + r.value("Msg"));
        return Envelope(r.act).reply();
    default:  // 2008, 3305
        book.messages.push_back(std::to_string(r.act) + " " + r.value("Msg"));
        return Envelope(r.act).reply();
    }
}

} // namespace devserver
