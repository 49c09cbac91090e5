// Login and harvest round trips against the local game server (in this process,
// playing the ranch scenario, the save folder on disk): the client's own request
// stack (OSInputRequest or RanchActRequest through its HTTP workers, the reply
// applied to the data pool, the account file saved) beside a minimal libcurl +
// TinyXML client sending the very request the client sent (for the login, that
// of a login after the first, which carries the session as every later one
// does): the same request line (the client writes the whole URL there), the
// same header fields and encoding asked for (gzip: the server then does the
// same work for both), and parsing the reply.
// Target: the client's round trip within 1.0 x the minimal client's.
//
// Timing (by hand, for both sides alike): the client's round trip runs from the
// call that makes the request to the moment the request lets go of its delegate
// on the HTTP worker, after its last callback: the reply checked and applied to
// the data pool under the game lock, the delegate told, the account file
// written. That is when the frame loop finds the reply at its next look. The
// benchmark thread then still has to wake up from its condition variable; that
// wake-up is this program's way of waiting, not the client's work (the frame
// loop does not sleep on the reply), so it is left out. The minimal client runs
// on the benchmark thread: from before its request to after its parse.
//
// Cases:
//   BM_ClientLogin      one login of the demo player per iteration
//   BM_MinimalLogin     the same exchange with libcurl (one kept-alive handle)
//                       and a TinyXML parse of the reply
//   BM_ClientHarvest    one harvest of the own ranch per iteration, its reply's
//                       ranch sections applied; the first collects what the
//                       scenario's animals hold, every later one gets the
//                       server's "nothing to harvest" envelope
//   BM_MinimalHarvest   the same exchange with libcurl and TinyXML
//   BM_PairedLogin      both logins in turn, the order swapped each time: the
//                       client's HTTP worker has parked before each of its
//                       requests (as between the game's sparse requests), so
//                       its hand-off pays the worker's wake-up, which a burst
//                       of requests does not (counters: minimal_us, ratio)
//   BM_PairedHarvest    the same for the harvest
// bench/request_ratio.py runs them all a few times and prints the ratios.
#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FzCore/base/AppPath.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/base/FileMemo.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/protocol/LoginWaiter.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzClient/protocol/RanchActRequest.h"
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
    using Clock = std::chrono::steady_clock;

    // One login through the client's request stack; took is its round trip.
    bool clientLogin(std::string* why, Clock::duration* took) {
        std::string password = m_settings.get(DemoLogin::kPasswordKey);
        const Clock::time_point start = Clock::now();
        Clock::time_point ended;
        if (!LoginWaiter::login(m_settings.get(DemoLogin::kAccountKey), password,
                                std::chrono::seconds(DemoLogin::kTimeoutSeconds), why, &ended))
            return false;
        *took = ended - start;
        return true;
    }
    // What the client sent, for the minimal client to send again.
    struct Sent {
        std::string url;      // where to connect, and the URL
        std::string target;   // the request line's target as the client wrote it
        std::string encoding; // asked for through libcurl, which then decodes
        std::vector<std::string> fields; // the client's other header fields
    };
    const Sent& login() const { return m_login; }

    // One harvest through the client's request stack; true once its reply was
    // applied (an envelope that refuses the harvest counts: it was a round trip).
    bool clientHarvest(std::string* why, Clock::duration* took) {
        auto outcome = std::make_shared<Outcome>();
        const Clock::time_point start = Clock::now();
        auto* request = new RanchActRequest(WHOSE_OWN_RANCH, CDataPool::getInsance()->getLoginUserId());
        request->setDelegate(new HarvestDelegate(outcome));
        request->harvestMyAnimal();
        std::unique_lock<std::mutex> lock(outcome->mutex);
        if (!outcome->done.wait_for(lock, std::chrono::seconds(10), [&] { return outcome->finished; })) {
            if (why) *why = "no harvest reply within 10 s";
            return false;
        }
        if (!outcome->answered && why) *why = "the harvest request ended without a reply";
        *took = outcome->releasedAt - start;
        return outcome->answered;
    }
    // The harvest the client sent, once it harvested.
    const Sent& harvest() {
        if (m_harvest.url.empty()) {
            std::string why;
            Clock::duration took;
            if (clientHarvest(&why, &took)) {
                const auto requests = m_server.requests();
                if (!requests.empty()) m_harvest = sent(requests.back());
            }
        }
        return m_harvest;
    }

private:
    static inline std::string s_error;

    struct Outcome {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool answered = false;
        Clock::time_point releasedAt;
    };
    // The request deletes its delegate when it ends, reply or not.
    class HarvestDelegate : public RanchActDelegate {
    public:
        explicit HarvestDelegate(std::shared_ptr<Outcome> outcome) : m_outcome(std::move(outcome)) {}
        ~HarvestDelegate() override {
            std::lock_guard<std::mutex> lock(m_outcome->mutex);
            m_outcome->releasedAt = Clock::now();
            m_outcome->finished = true;
            m_outcome->done.notify_all();
        }
        void didUpdata() override { answer(); }
        void didActFail() override { answer(); }

    private:
        void answer() {
            std::lock_guard<std::mutex> lock(m_outcome->mutex);
            m_outcome->answered = true;
        }
        std::shared_ptr<Outcome> m_outcome;
    };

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
        Clock::duration took;
        // Twice: from the second login on the query carries the session the
        // first one got, as every login of a running client does.
        for (int i = 0; i < 2; ++i)
            if (!clientLogin(&why, &took)) return "login: " + why;
        // A running client's account file last changed long before its next
        // login; one written just now is read again by every save until it is
        // FileMemo::kRacyMargin old. The login after that remembers it.
        std::this_thread::sleep_for(FileMemo::kRacyMargin + std::chrono::milliseconds(100));
        if (!clientLogin(&why, &took)) return "login: " + why;
        // The query the client sent for it, for the minimal client to send.
        const auto requests = m_server.requests();
        if (requests.empty()) return "the server recorded no request";
        m_login = sent(requests.back());
        return std::string();
    }

    Sent sent(const devserver::RecordedRequest& r) const {
        Sent s;
        s.url = m_server.url(r.path) + "?" + r.query;
        s.target = r.target;
        s.encoding = r.header("accept-encoding");
        // The server library adds the two ends' addresses as fields of its own.
        static const char* const kNotSent[] = {"host", "accept-encoding", "local_addr", "local_port",
                                               "remote_addr", "remote_port"};
        for (const auto& field : r.headers)
            if (std::find(std::begin(kNotSent), std::end(kNotSent), field.first) == std::end(kNotSent))
                s.fields.push_back(field.first + ": " + field.second);
        // libcurl's own "Accept" would be a field the client never sent.
        if (!r.headers.count("accept")) s.fields.push_back("Accept:");
        return s;
    }

    tillora::bench::BenchDir m_dir;
    devserver::Scenario m_scenario;
    devserver::DevServer m_server;
    CSettings m_settings;
    Sent m_login;
    Sent m_harvest;
    std::string m_error;
};

using Seconds = std::chrono::duration<double>;

// The figures depend on how long an HTTP worker spins after work: said with them.
const bool g_spinNamed = [] {
    benchmark::AddCustomContext("http_worker_spin_us", std::to_string(ConnectionMgr::kWorkerSpin.count()));
    return true;
}();

// The client's own round trips, one a call of exchange on the server.
void clientExchange(benchmark::State& state, bool (LoginServer::*exchange)(std::string*, LoginServer::Clock::duration*)) {
    LoginServer* server = LoginServer::get();
    if (!server) {
        state.SkipWithError(LoginServer::error().c_str());
        return;
    }
    std::string why;
    for (auto _ : state) {
        LoginServer::Clock::duration took{};
        if (!(server->*exchange)(&why, &took)) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration_cast<Seconds>(took).count());
    }
}

void BM_ClientLogin(benchmark::State& state) { clientExchange(state, &LoginServer::clientLogin); }
BENCHMARK(BM_ClientLogin)->UseManualTime()->Unit(benchmark::kMicrosecond);

size_t collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// The minimal client: one kept-alive libcurl handle sending the client's request
// line and header fields and asking for its encoding (libcurl decodes it), the
// reply parsed by TinyXML.
class MinimalClient {
public:
    explicit MinimalClient(const LoginServer::Sent& sent) : m_curl(curl_easy_init()) {
        for (const std::string& f : sent.fields) m_fields = curl_slist_append(m_fields, f.c_str());
        curl_easy_setopt(m_curl, CURLOPT_URL, sent.url.c_str());
        curl_easy_setopt(m_curl, CURLOPT_REQUEST_TARGET, sent.target.c_str());
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_fields);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_body);
        if (!sent.encoding.empty()) curl_easy_setopt(m_curl, CURLOPT_ACCEPT_ENCODING, sent.encoding.c_str());
    }
    ~MinimalClient() {
        curl_easy_cleanup(m_curl);
        curl_slist_free_all(m_fields);
    }
    MinimalClient(const MinimalClient&) = delete;
    MinimalClient& operator=(const MinimalClient&) = delete;

    // One exchange; took is its round trip, from before the request to after the parse.
    bool exchange(std::string* why, LoginServer::Clock::duration* took) {
        const auto start = LoginServer::Clock::now();
        m_body.clear();
        if (curl_easy_perform(m_curl) != CURLE_OK) {
            *why = "the minimal client's request failed";
            return false;
        }
        TiXmlDocument doc;
        doc.Parse(m_body.c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (doc.Error() || !doc.RootElement()) {
            *why = "the minimal client got no XML reply";
            return false;
        }
        benchmark::DoNotOptimize(doc.RootElement());
        *took = LoginServer::Clock::now() - start;
        return true;
    }

private:
    CURL* m_curl;
    curl_slist* m_fields = nullptr;
    std::string m_body;
};

void minimalExchange(benchmark::State& state, const LoginServer::Sent& sent) {
    MinimalClient client(sent);
    std::string why;
    for (auto _ : state) {
        LoginServer::Clock::duration took{};
        if (!client.exchange(&why, &took)) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration_cast<Seconds>(took).count());
    }
}

void BM_MinimalLogin(benchmark::State& state) {
    LoginServer* server = LoginServer::get();
    if (!server) {
        state.SkipWithError(LoginServer::error().c_str());
        return;
    }
    minimalExchange(state, server->login());
}
BENCHMARK(BM_MinimalLogin)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ClientHarvest(benchmark::State& state) { clientExchange(state, &LoginServer::clientHarvest); }
BENCHMARK(BM_ClientHarvest)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MinimalHarvest(benchmark::State& state) {
    LoginServer* server = LoginServer::get();
    if (!server || server->harvest().url.empty()) {
        state.SkipWithError(server ? "the client's harvest did not reach the server" : LoginServer::error().c_str());
        return;
    }
    minimalExchange(state, server->harvest());
}
BENCHMARK(BM_MinimalHarvest)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both clients in turn on one server, the order swapped every iteration: a load
// that comes and goes on the machine then falls on both alike, and the client's
// worker has parked by the time its next request comes. The iteration's time is
// the client's; minimal_us is the minimal client's mean and ratio the client's
// total over the minimal client's.
using Exchange = bool (LoginServer::*)(std::string*, LoginServer::Clock::duration*);
void pairedExchange(benchmark::State& state, Exchange exchange, const LoginServer::Sent& sent) {
    LoginServer* server = LoginServer::get();
    MinimalClient minimal(sent);
    std::string why;
    LoginServer::Clock::duration clientTotal{}, minimalTotal{};
    bool clientFirst = true;
    for (auto _ : state) {
        LoginServer::Clock::duration client{}, other{};
        const bool ok = clientFirst ? (server->*exchange)(&why, &client) && minimal.exchange(&why, &other)
                                    : minimal.exchange(&why, &other) && (server->*exchange)(&why, &client);
        if (!ok) {
            state.SkipWithError(why.c_str());
            return;
        }
        clientFirst = !clientFirst;
        clientTotal += client;
        minimalTotal += other;
        state.SetIterationTime(std::chrono::duration_cast<Seconds>(client).count());
    }
    if (minimalTotal.count() == 0) return;
    state.counters["minimal_us"] = benchmark::Counter(
        std::chrono::duration_cast<std::chrono::duration<double, std::micro>>(minimalTotal).count(),
        benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = std::chrono::duration<double>(clientTotal) / std::chrono::duration<double>(minimalTotal);
}

void BM_PairedLogin(benchmark::State& state) {
    LoginServer* server = LoginServer::get();
    if (!server) {
        state.SkipWithError(LoginServer::error().c_str());
        return;
    }
    pairedExchange(state, &LoginServer::clientLogin, server->login());
}
BENCHMARK(BM_PairedLogin)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PairedHarvest(benchmark::State& state) {
    LoginServer* server = LoginServer::get();
    if (!server || server->harvest().url.empty()) {
        state.SkipWithError(server ? "the client's harvest did not reach the server" : LoginServer::error().c_str());
        return;
    }
    pairedExchange(state, &LoginServer::clientHarvest, server->harvest());
}
BENCHMARK(BM_PairedHarvest)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
