#pragma once
#include <string>

namespace GEngine {

// The system's HTTP proxy, as the http_proxy environment variable gives it
// ("http://host:port/", "host:port" or "host"; user and password are ignored:
// the client speaks no proxy authentication).
class CSystemProxy {
public:
    // Reads http_proxy; false (host emptied, port 0) when it is unset or unusable.
    static bool fromEnvironment(std::string& host, unsigned int& port);
    static bool parse(const char* text, std::string& host, unsigned int& port);
};

} // namespace GEngine
