#pragma once
#include "tools/devserver/lib/AccountRecords.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/Reply.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

struct RecordedRequest;

// The players, guests and links the account acts share: one lock, held for a
// whole act. The acts of each family (logins, binding, profile) read and change
// it under that lock.
struct AccountBook {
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
    // Who the microblog service knows (name -> password), bound to a game
    // account or not.
    std::map<std::string, std::string> microblogUsers;
    std::optional<UpdateOffer> offer;
    std::vector<BillItem> bills;
    std::vector<std::string> messages;
    int orders = 0;
    // Told when a player's nickname changed, so the ranch shows it.
    std::function<void(uint32_t uid, const std::string& nick)> nickChanged;

    DevUser* byName(const std::string& name);
    DevUser* byId(uint32_t uid);
    // The player (not guest) whose nickname that is, or null.
    DevUser* byNick(const std::string& nick);
    uint32_t add(const std::string& name, const std::string& password, uint32_t uid);
    uint32_t addGuest(uint32_t uid);
    // A fresh session for the user, and the login reply's common part.
    Envelope loggedIn(int act, DevUser& user, const RecordedRequest& request);
    // The "Up" element of a login reply, empty without an update offer.
    std::string updateXml(const RecordedRequest& request) const;
    // The player a game act comes from, when its UID, Session and SKey are a login's.
    DevUser* caller(const RecordedRequest& request);

    static std::string randomHex(size_t digits);
    static std::string absolute(const std::string& url, const RecordedRequest& request);
};

} // namespace devserver
