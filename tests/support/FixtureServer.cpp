/*
 * Starts the game server inside the test process and swaps in client settings that lead to it. The
 * constructor's order matters: the signature rule is set before the server starts, and the URLs
 * are made after it, since they need the port it got. Acts are answered from a scenario once play
 * has loaded one.
 */
#include "tests/support/FixtureServer.h"

#include <cstdio>
#include <cstdlib>

#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/Scenario.h"

namespace tillora::test {
namespace {

// The path each server index uses, as the client's defaults have them.
const char* const kPaths[GEngine::CSettings::kServerUrlCount] = {
    "/game/index.php", "/index.php", "/tillora/index.php", "/index.php", "/test.php", "/index.php",
};

} // namespace

std::string demoScenarioPath() { return TILLORA_DEMO_SCENARIO; }

FixtureServer::FixtureServer() {
    devserver::SignatureRule rule;
    rule.prefix = kSaltPrefix;
    rule.suffix = kSaltSuffix;
    m_server.setSignatureRule(rule);
    // TILLORA_DEVSERVER_LOG=1 shows the server's log lines while a test runs.
    const char* show = std::getenv("TILLORA_DEVSERVER_LOG");
    if (show && *show == '1') m_server.setLogger([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    // Port 0 lets the system pick a free port. A failed start does not throw, so a test has to
    // check ok() first.
    m_ok = m_server.start(0);
    for (int i = 0; i < GEngine::CSettings::kServerUrlCount; ++i)
        m_settings.set(GEngine::CSettings::serverUrlKey(i), m_server.url(kPaths[i]));
    m_settings.set(GEngine::CSettings::kSaltPrefix, kSaltPrefix);
    m_settings.set(GEngine::CSettings::kSaltSuffix, kSaltSuffix);
    // Fixtures that overlap must go in reverse order, as each puts back the instance it found
    // here.
    m_previous = GEngine::CSettings::instance();
    GEngine::CSettings::setInstance(&m_settings);
}

FixtureServer::~FixtureServer() {
    m_server.stop();
    GEngine::CSettings::setInstance(m_previous);
}

bool FixtureServer::play(const std::string& scenarioXml, std::string* error) {
    devserver::Scenario scenario;
    // When loading fails no handlers are installed, so the server keeps answering as it did before
    // the call.
    if (!(scenarioXml.empty() ? scenario.load(demoScenarioPath()) : scenario.parse(scenarioXml))) {
        if (error) *error = scenario.error();
        return false;
    }
    devserver::installActHandlers(m_server, scenario);
    return true;
}

void FixtureServer::setGameParam(int value) {
    // Starting from the current rule keeps the salt parts set by the constructor.
    devserver::SignatureRule rule = m_server.signatureRule();
    rule.gameParam = value;
    m_server.setSignatureRule(rule);
}

} // namespace tillora::test
