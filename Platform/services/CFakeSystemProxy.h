#pragma once
#include <set>
#include <string>
#include <vector>

#include "Platform/services/ISystemProxy.h"

namespace GEngine {

// A proxy setting for tests: one proxy (or none), hosts it does not apply to,
// and the hosts asked about.
class CFakeSystemProxy : public ISystemProxy {
public:
    void set(const std::string& host, unsigned int port) {
        m_host = host;
        m_port = port;
    }
    void exempt(const std::string& host) { m_exempt.insert(host); }

    bool proxyFor(const std::string& host, std::string& proxyHost, unsigned int& proxyPort) const override {
        m_asked.push_back(host);
        const bool use = !m_host.empty() && m_exempt.count(host) == 0;
        proxyHost = use ? m_host : std::string();
        proxyPort = use ? m_port : 0;
        return use;
    }

    const std::vector<std::string>& asked() const { return m_asked; }

private:
    std::string m_host;
    unsigned int m_port = 0;
    std::set<std::string> m_exempt;
    mutable std::vector<std::string> m_asked;
};

} // namespace GEngine
