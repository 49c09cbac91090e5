// A login round trip against the local game server (in this process, playing the
// ranch scenario, the save folder on disk): the client's own request stack
// (OSInputRequest through its HTTP workers, the reply applied to the data pool,
// the account file saved) beside a minimal libcurl + TinyXML client sending the
// very query the client sent and parsing the reply.
// Target: the client's round trip within 1.0 x the minimal client's.
//
// Cases:
//   BM_ClientLogin      one login of the demo player per iteration
//   BM_MinimalLogin     the same exchange with libcurl (one kept-alive handle)
//                       and a TinyXML parse of the reply
#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <tinyxml.h>

#include <cstdlib>
#include <string>

#include "FzCore/base/AppPath.h"
#include "FzCore/base/CSettings.h"
#include "bench/support/BenchDir.h"
#include "bench/support/DemoSettings.h"
#include "startup/DemoLogin.h"
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Scenario.h"

using namespace GEngine;

namespace {

class LoginServer {
public:
    static LoginServer* get() {
        static LoginServer* s = new LoginServer();
        return s->m_error.empty() ? s : nullptr;
    }
    static const std::string& error() {
        static std::string none = "the server did not start";
        get();
        return s_error.empty() ? none : s_error;
    }
    bool clientLogin(std::string* why) { return DemoLogin::login(m_settings, why); }
    const std::string& loginUrl() const { return m_loginUrl; }

private:
    static inline std::string s_error;

    LoginServer() { m_error = s_error = setUp(); }

    std::string setUp() {
        setenv("TILLORA_BUNDLE", m_dir.path().c_str(), 1);
        setenv("TILLORA_SAVE", m_dir.path().c_str(), 1);
        resetAppPathsForTest();
        if (!m_scenario.load(TILLORA_RANCH_SCENARIO)) return "scenario: " + m_scenario.error();
        devserver::SignatureRule rule;
        rule.prefix = tillora::bench::kSaltPrefix;
        rule.suffix = tillora::bench::kSaltSuffix;
        m_server.setSignatureRule(m_scenario.signatureRule(rule));
        devserver::installActHandlers(m_server, m_scenario);
        if (!m_server.start(0)) return "the local game server did not start";
        const std::string url = m_server.url("/index.php");
        tillora::bench::setDemoLoginSettings(m_settings, url);
        std::string why;
        if (!clientLogin(&why)) return "login: " + why;
        // The query the client sent for it, for the minimal client to send.
        const auto requests = m_server.requests();
        if (requests.empty()) return "the server recorded no request";
        m_loginUrl = m_server.url(requests.back().path) + "?" + requests.back().query;
        return std::string();
    }

    tillora::bench::BenchDir m_dir;
    devserver::Scenario m_scenario;
    devserver::DevServer m_server;
    CSettings m_settings;
    std::string m_loginUrl;
    std::string m_error;
};

void BM_ClientLogin(benchmark::State& state) {
    LoginServer* server = LoginServer::get();
    if (!server) {
        state.SkipWithError(LoginServer::error().c_str());
        return;
    }
    std::string why;
    for (auto _ : state)
        if (!server->clientLogin(&why)) {
            state.SkipWithError(why.c_str());
            return;
        }
}
BENCHMARK(BM_ClientLogin)->UseRealTime()->Unit(benchmark::kMicrosecond);

size_t collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

void BM_MinimalLogin(benchmark::State& state) {
    LoginServer* server = LoginServer::get();
    if (!server) {
        state.SkipWithError(LoginServer::error().c_str());
        return;
    }
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, server->loginUrl().c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(curl) != CURLE_OK) {
            state.SkipWithError("the minimal client's request failed");
            break;
        }
        TiXmlDocument doc;
        doc.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (doc.Error() || !doc.RootElement()) {
            state.SkipWithError("the minimal client got no XML reply");
            break;
        }
        benchmark::DoNotOptimize(doc.RootElement());
    }
    curl_easy_cleanup(curl);
}
BENCHMARK(BM_MinimalLogin)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
