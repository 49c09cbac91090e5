/*
 * Finds and creates players and guests, gives them sessions at login and recognises later requests
 * by those sessions. The functions that touch the book take no lock themselves, so the caller must
 * hold its mutex for as long as it uses a returned pointer. Ids come from add and addGuest,
 * loggedIn then stores a new session and key in the user, and caller compares a request with them.
 */
#include "tools/devserver/lib/AccountBook.h"

#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/respack/lib/XmlText.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <random>

namespace devserver {
namespace {

std::string attribute(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + respack::xmlEscape(value) + "\"";
}

} // namespace

// Two digits come from one byte, rounded up: 32 digits need 16 bytes, and 5 digits need 3, with
// half of the last unused.
std::string AccountBook::randomHex(size_t digits) {
    // One read of the kernel's source for the whole token: a std::random_device
    // call per digit cost a slow hardware-seed instruction each, which held every
    // login to the rate the source refills.
    std::string bytes((digits + 1) / 2, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        // The call may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // asks for the rest. Other errors fall back to the random device, which fills what is
        // still missing.
        const ssize_t n = getrandom(&bytes[got], bytes.size() - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            // The device is shared by all calls and needs its own lock, since this static function
            // can't count on a book's mutex being held.
            static std::mutex mutex;
            static std::random_device device;
            std::lock_guard<std::mutex> lock(mutex);
            for (; got < bytes.size(); ++got) bytes[got] = static_cast<char>(device() & 0xff);
        }
    }
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(digits);
    for (size_t i = 0; i < digits; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i / 2]);
        // The high half of a byte goes first: 0xa7 gives "a7".
        out += hex[i % 2 ? byte & 15 : byte >> 4];
    }
    return out;
}

// Guests have empty names and are skipped, so an empty name finds nobody.
DevUser* AccountBook::byName(const std::string& name) {
    for (auto& entry : users)
        if (!entry.second.name.empty() && entry.second.name == name) return &entry.second;
    return nullptr;
}

DevUser* AccountBook::byId(uint32_t uid) {
    auto it = users.find(uid);
    return it == users.end() ? nullptr : &it->second;
}

// Nicknames are not kept unique here; if two players share one, the lower id is found.
DevUser* AccountBook::byNick(const std::string& nick) {
    for (auto& entry : users) {
        if (entry.second.name.empty()) continue;
        auto it = entry.second.profile.find("Nick");
        if (it != entry.second.profile.end() && it->second == nick) return &entry.second;
    }
    return nullptr;
}

uint32_t AccountBook::add(const std::string& name, const std::string& password, uint32_t uid) {
    // A player of the same name is dropped first, with his profile and session, so a name belongs
    // to one entry even when the id changes.
    if (DevUser* old = byName(name)) users.erase(old->uid);
    if (uid == 0) uid = nextPlayer;
    // Keeps the counter above every id given out here, so an explicit 20005 makes the next
    // automatic id 20006. A smaller explicit id leaves the counter alone.
    if (uid >= nextPlayer) nextPlayer = uid + 1;
    DevUser& u = users[uid];
    u = DevUser();
    u.name = name;
    u.password = password;
    u.uid = uid;
    u.profile["Nick"] = name;
    return uid;
}

// Keeps the requested id if it is below the player range, not reserved and not a registered
// player's. So 10005 stays 10005 even when unknown, while 25000 is swapped for the next free guest
// id.
uint32_t AccountBook::addGuest(uint32_t uid) {
    // A visit id naming another player's ranch is not this guest's.
    if (uid == 0 || uid >= kFirstPlayerId || reserved.count(uid) ||
        (users.count(uid) && !users[uid].name.empty())) {
        // A new guest must not walk into another player's ranch.
        while (users.count(nextGuest) || reserved.count(nextGuest)) ++nextGuest;
        uid = nextGuest++;
    }
    DevUser& u = users[uid];
    u.uid = uid;
    return uid;
}

// A path of this server ("/...") as a URL the client reaches it by: the
// address its request came to.
std::string AccountBook::absolute(const std::string& url, const RecordedRequest& request) {
    // Full URLs and empty ones pass through unchanged. Without a Host header the loopback address
    // stands in.
    if (url.empty() || url[0] != '/') return url;
    const std::string host = request.header("host");
    return "http://" + (host.empty() ? std::string("127.0.0.1") : host) + url;
}

std::string AccountBook::updateXml(const RecordedRequest& request) const {
    if (!offer) return "";
    // K is the client's digest of its resource list. A match answers source 10000 without a Url;
    // otherwise the reply carries outdatedSource and the list's Url.
    const bool current = request.value("K") == offer->listMd5;
    std::string up = "<Up" + attribute("Version", std::to_string(offer->version)) +
                     attribute("Source", std::to_string(current ? 10000 : offer->outdatedSource));
    if (!current) up += attribute("Url", absolute(offer->listUrl, request));
    if (!offer->baseUrl.empty()) up += attribute("BaseUrl", absolute(offer->baseUrl, request));
    return up + "/>";
}

Envelope AccountBook::loggedIn(int act, DevUser& user, const RecordedRequest& request) {
    // A user has one session at a time, so logging in again ends the earlier one.
    user.session = randomHex(32);
    user.sessionKey = randomHex(16);
    Envelope e(act);
    e.session(user.session, user.sessionKey).uid(user.uid);
    const std::string up = updateXml(request);
    if (!up.empty()) e.root(up);
    return e;
}

DevUser* AccountBook::caller(const RecordedRequest& request) {
    DevUser* u = byId(static_cast<uint32_t>(std::strtoul(request.value("UID").c_str(), nullptr, 10)));
    // A user who has never logged in has an empty session, which must not match a request that
    // carries none.
    if (!u || u->session.empty() || request.value("Session") != u->session || request.value("SKey") != u->sessionKey)
        return nullptr;
    return u;
}

} // namespace devserver
