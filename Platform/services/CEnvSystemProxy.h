#pragma once
#include "Platform/services/ISystemProxy.h"

namespace GEngine {

// The proxy of the environment, read at every call: http_proxy (the form
// parseProxyAddress takes; the upper-case name is not read, as curl does not for
// plain HTTP) and no_proxy or NO_PROXY, a list of host names and domains
// separated by commas or blanks ("*" exempts every host, ".example.com" and
// "example.com" both exempt example.com and its sub-domains; a ":port" on an
// entry is ignored; no address ranges).
class CEnvSystemProxy : public ISystemProxy {
public:
    bool proxyFor(const std::string& host, std::string& proxyHost, unsigned int& proxyPort) const override;

    // Whether host is exempted by a no_proxy list (null or empty: none is).
    static bool exempted(const char* noProxy, const std::string& host);
};

} // namespace GEngine
