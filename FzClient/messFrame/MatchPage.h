#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

// The match service's web pages: an address with the session values appended,
// handed to the shell's web screen (exit code 11). Under the game lock.
class MatchPage {
public:
    // page + "&Session=..&UID=..&SKey=..", nothing encoded, the user id unsigned.
    static std::string url(const std::string& page, const std::string& session, uint32_t uid, const std::string& key);
    // The data pool's web-page address := the page with the login's session
    // values; the shell is asked for the web screen.
    static void open(const std::string& page);
};

} // namespace GEngine
