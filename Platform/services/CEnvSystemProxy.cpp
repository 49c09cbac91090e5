/*
 * Takes the proxy from the environment and matches the host against the exemption list. proxyFor()
 * parses http_proxy first and looks at the list only when that gave an address. exempted() then
 * cuts the list into entries and compares each with the host, after bareHost() has brought both to
 * the same form.
 */
#include "Platform/services/CEnvSystemProxy.h"

#include <cstdlib>

#include "FzCore/base/ProxyAddress.h"

namespace GEngine {
namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// A host name without a trailing dot and brackets, in lower case.
std::string bareHost(std::string host) {
    host = lowered(std::move(host));
    // "[::1]" becomes "::1", so bracketed and plain addresses compare equal.
    if (host.size() > 1 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    while (!host.empty() && host.back() == '.') host.pop_back();
    return host;
}

} // namespace

bool CEnvSystemProxy::exempted(const char* noProxy, const std::string& host) {
    if (!noProxy || host.empty()) return false;
    const std::string name = bareHost(host);
    const std::string list = noProxy;
    size_t i = 0;
    while (i < list.size()) {
        const size_t end = list.find_first_of(", \t", i);
        std::string entry = list.substr(i, end == std::string::npos ? std::string::npos : end - i);
        // Steps over one separator; the ", " in "a, b" therefore yields an empty entry, which is
        // skipped below.
        i = end == std::string::npos ? list.size() : end + 1;
        if (entry == "*") return true;
        // A port names no host: "host:8080" exempts the host (not for bracketed addresses).
        if (entry.find(']') == std::string::npos) {
            const size_t colon = entry.find(':');
            // Only a lone colon starts a port: "host:8080" becomes "host", while "::1" has two and
            // stays whole.
            if (colon != std::string::npos && entry.find(':', colon + 1) == std::string::npos) entry.erase(colon);
        }
        while (!entry.empty() && entry.front() == '.') entry.erase(0, 1);
        entry = bareHost(entry);
        if (entry.empty()) continue;
        if (name == entry) return true;
        if (name.size() > entry.size() && name.compare(name.size() - entry.size(), entry.size(), entry) == 0 &&
            name[name.size() - entry.size() - 1] == '.')
            return true;
    }
    return false;
}

bool CEnvSystemProxy::proxyFor(const std::string& host, std::string& proxyHost, unsigned int& proxyPort) const {
    if (!parseProxyAddress(std::getenv("http_proxy"), proxyHost, proxyPort)) return false;
    const char* noProxy = std::getenv("no_proxy");
    if (!noProxy || !*noProxy) noProxy = std::getenv("NO_PROXY");
    if (exempted(noProxy, host)) {
        // parseProxyAddress() has already filled both outputs, so they are reset for an exempted
        // host.
        proxyHost.clear();
        proxyPort = 0;
        return false;
    }
    return true;
}

} // namespace GEngine
