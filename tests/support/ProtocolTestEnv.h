#pragma once
#include "FzClient/protocol/IRanchRequest.h"
#include "tests/support/ClientWorld.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/TestLanguage.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace GEngine {
class CUIManager;
} // namespace GEngine

namespace tillora::test {

// What a request tells the test, shared between the worker that handles the
// reply and the test thread.
class RequestProbe {
public:
    void parsed(const std::string& resultXml, unsigned int uid, const std::string& session);
    void finished(size_t bufferBytes);
    void releasedUnderGameLock(bool held) { m_releasedLocked = held; }
    // Set before finished(), so read it after waitDone().
    bool wasReleasedUnderGameLock() const { return m_releasedLocked; }
    // Until the request has been deleted (after its last callback).
    bool waitDone(std::chrono::milliseconds limit = std::chrono::seconds(30));
    int parseCount();
    std::string resultXml();
    unsigned int uid();
    std::string session();
    size_t bufferBytes();

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_parsed = 0;
    bool m_done = false;
    std::string m_resultXml;
    unsigned int m_uid = 0;
    std::string m_session;
    size_t m_bufferBytes = 0;
    std::atomic<bool> m_releasedLocked{false};
};

// A request family for tests: sends its act with the parameters given and
// records what reaches didParseXml; onParse runs there too (under the game lock).
class ProbeRequest : public GEngine::IRanchRequest {
public:
    ProbeRequest(GEngine::e_act_code act, std::shared_ptr<RequestProbe> probe);
    ~ProbeRequest() override;
    void didParseXml(TiXmlElement* result, GEngine::e_act_code act, unsigned int uid, std::string& session) override;

    std::function<void(TiXmlElement* result, ProbeRequest& self)> onParse;
    int* myRetFlag() { return m_pMyRetFlag; }
    int* friendRetFlag() { return m_pFridRetFlag; }

private:
    std::shared_ptr<RequestProbe> m_probe;
};

// Everything a game-server request needs, fresh for one test: a client world
// (a data pool with its own save folder, the test text table with the
// envelope's texts plus extra, the UI singletons with the common views and a
// message box) and the local game server with the client's settings pointing at
// it. Server selection starts as without "/res/user.xml" (index 1, gzip, unsigned).
class ProtocolTestEnv {
public:
    // without: ids left out of the table.
    explicit ProtocolTestEnv(const TestLanguage::Texts& extraTexts = {}, const std::set<unsigned>& without = {});
    ~ProtocolTestEnv();
    ProtocolTestEnv(const ProtocolTestEnv&) = delete;
    ProtocolTestEnv& operator=(const ProtocolTestEnv&) = delete;

    // The envelope's own texts in the test table.
    static TestLanguage::Texts envelopeTexts();

    FixtureServer& server() { return m_server; }
    DataPoolEnv& folders() { return m_world->folders(); }
    ClientWorld& world() { return *m_world; }

    // Starts a probe request of the act (parameters set by fill) and waits for it
    // to be deleted; false when it did not finish in time.
    bool run(GEngine::e_act_code act, const std::function<void(ProbeRequest&)>& fill = nullptr,
             std::shared_ptr<RequestProbe>* probeOut = nullptr);

    // Read under the game lock.
    std::vector<std::string> toasts() { return m_world->toasts(); }
    bool waitingShown() { return m_world->waitingShown(); }
    bool messageBoxShown() { return m_world->boxShown(); }
    std::string messageBoxTitle() { return m_world->boxTitle(); }
    std::string messageBoxText() { return m_world->boxText(); }
    // Taps the message box's positive button (its listener's click).
    void clickMessageBoxButton() { m_world->clickBoxButton(); }
    GEngine::CUIManager* ui() { return m_world->ui(); }

private:
    // Before the world: the pool is made with the server's settings in place.
    FixtureServer m_server;
    std::unique_ptr<ClientWorld> m_world;
};

} // namespace tillora::test
