#pragma once
#include "FzCore/base/CSettings.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"

#include <string>

namespace tillora::test {

// The local game server started in-process for a test: on a free loopback port,
// with the client's settings (CSettings::instance) pointing every server base
// URL at it and carrying the signature salt parts it checks. Script replies and
// read back recorded queries through server() or ->.
//
// Stop the client's connections (ConnectionMgr::destroyInstance) before the
// fixture goes: its settings are what the client reads. The previous settings
// instance comes back when it goes.
// The shared demo scenario of the local game server (the run command plays it).
std::string demoScenarioPath();

class FixtureServer {
public:
    // Test salt parts; the real ones are settings that never appear in source.
    static constexpr const char* kSaltPrefix = "Tq7#zP";
    static constexpr const char* kSaltSuffix = "k2!W";

    FixtureServer();
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    // Whether the server listens.
    bool ok() const { return m_ok; }
    devserver::DevServer& server() { return m_server; }
    devserver::DevServer* operator->() { return &m_server; }
    int port() const { return m_server.port(); }
    std::string url(const std::string& path = "/index.php") const { return m_server.url(path); }
    // The settings the client reads while the fixture lives; change them only
    // while no request runs.
    GEngine::CSettings& settings() { return m_settings; }
    // The parameter 19 value the server expects of acts other than the logins.
    void setGameParam(int value);
    // Answers the acts as the local server's handlers do for a scenario: the XML
    // text given, or the demo scenario when it is empty. False with the
    // scenario's error when it does not load.
    bool play(const std::string& scenarioXml = std::string(), std::string* error = nullptr);
    // Stops the server early (the destructor does it otherwise).
    void stop() { m_server.stop(); }

private:
    devserver::DevServer m_server;
    GEngine::CSettings m_settings;
    const GEngine::CSettings* m_previous = nullptr;
    bool m_ok = false;
};

} // namespace tillora::test
