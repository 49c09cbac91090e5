/*
 * Splits a proxy setting into host and port by trimming one working copy step by step: blanks,
 * scheme, path, credentials, then port. The outputs are cleared first and filled only after the
 * last check, so a failure at any step leaves no half-parsed result.
 */
#include "FzCore/base/ProxyAddress.h"

#include <cstdlib>

namespace GEngine {

bool parseProxyAddress(const char* text, std::string& host, unsigned int& port) {
    host.clear();
    port = 0;
    if (!text) return false;
    std::string s(text);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
    size_t start = s.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    s.erase(0, start);
    size_t scheme = s.find("://");
    if (scheme != std::string::npos) {
        std::string name = s.substr(0, scheme);
        for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (name != "http") return false;
        s.erase(0, scheme + 3);
    }
    size_t end = s.find_first_of("/?#");
    if (end != std::string::npos) s.erase(end);
    // The last '@' ends the credentials, so a password holding '@' goes too: "u:p@q@host:81"
    // leaves "host:81". The path must already be cut, since it may hold '@' itself.
    size_t at = s.rfind('@');
    if (at != std::string::npos) s.erase(0, at + 1);
    unsigned long value = 80;
    size_t colon = s.rfind(':');
    if (colon != std::string::npos && s.find(']') == std::string::npos) {
        std::string digits = s.substr(colon + 1);
        // Five digits at most keep strtoul far from overflow; "host:" with no digits is refused.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::strtoul(digits.c_str(), nullptr, 10);
        if (value == 0 || value > 65535) return false;
        s.erase(colon);
    }
    if (s.empty() || s.find_first_of(" \t[]") != std::string::npos) return false;
    host = s;
    port = static_cast<unsigned int>(value);
    return true;
}

} // namespace GEngine
