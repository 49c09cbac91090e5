#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace devserver {

// Registered players get ids from here up; guests below 20000.
constexpr uint32_t kFirstPlayerId = 20001;
constexpr uint32_t kFirstGuestId = 10001;

// A player the local game server knows.
struct DevUser {
    std::string name;
    std::string password;
    uint32_t uid = 0;
    // Profile values by the keys of the settings act ("Nick", "Sig1", "Sex", ...).
    std::map<std::string, std::string> profile;
    std::string session;
    std::string sessionKey;
};

// What the login replies say about the client's resources ("Up").
struct UpdateOffer {
    int version = 10000;
    // "Url" and "BaseUrl"; a path ("/...") goes out at the address the login came to.
    std::string listUrl;
    std::string baseUrl;  // not sent when empty
    // The digest of the resource list served: a login whose "K" differs is told
    // source outdatedSource with the list URL, one that matches source 10000.
    std::string listMd5;
    int outdatedSource = 20030;
};

// A billing item of act 1203: name, product id, price, sort.
struct BillItem {
    std::string name, id;
    int price = 0, sort = 0;
};

} // namespace devserver
