/*
 * Takes the proxy text from http_proxy, null when unset, and leaves the splitting into host and
 * port to parseProxyAddress.
 */
#include "FzClient/http/CSystemProxy.h"

#include <cstdlib>

#include "FzCore/base/ProxyAddress.h"

namespace GEngine {

bool CSystemProxy::fromEnvironment(std::string& host, unsigned int& port) {
    return parse(std::getenv("http_proxy"), host, port);
}

bool CSystemProxy::parse(const char* text, std::string& host, unsigned int& port) {
    return parseProxyAddress(text, host, port);
}

} // namespace GEngine
