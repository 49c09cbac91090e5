#pragma once
#include <string>

namespace GEngine {

// The system's HTTP proxy setting, as the shell hands it to the game's HTTP
// layer.
class ISystemProxy {
public:
    virtual ~ISystemProxy() = default;
    // The proxy that requests to host go through: false, with proxyHost emptied
    // and proxyPort 0, when none is set or host is exempted from it.
    virtual bool proxyFor(const std::string& host, std::string& proxyHost, unsigned int& proxyPort) const = 0;
};

} // namespace GEngine
