#pragma once
#include <set>
#include <string>

namespace devserver {

// What the server expects of a request's signature "Qv": the lower-case hex MD5
// of (the hex MD5 of the query text before "&Qv=") followed by the salt. The salt
// is prefix + the game's parameter 19 written "%04d" + suffix. Login acts are
// signed before the client has loaded its scene parameters, so they carry the
// parameter's start value; every other act carries the loaded one.
struct SignatureRule {
    std::string prefix;
    std::string suffix;
    int loginParam = 30;
    int gameParam = 2030;
    std::set<int> loginActs{1000, 1001, 1002, 1101, 1102, 1103};
    // Refuse queries without "Qv".
    bool required = false;

    int paramFor(int act) const { return loginActs.count(act) ? loginParam : gameParam; }
    std::string saltFor(int act) const;
    // The signature the client must send for this query text and act.
    std::string signatureOf(const std::string& query, int act) const;
    // Whether signature is one the client may send for the query: a login act
    // sent from inside the game (a guest registering from the trial ranch) is
    // signed with the loaded parameter, so either value is taken for those.
    bool accepts(const std::string& query, int act, const std::string& signature) const;
};

// Lower-case hexadecimal MD5 (through OpenSSL, independent of the client's own).
std::string md5Hex(const std::string& bytes);

} // namespace devserver
