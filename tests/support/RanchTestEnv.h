#pragma once
#include "FzClient/protocol/RanchInfoRequest.h"
#include "tests/support/LoggingRanchDelegate.h"
#include "tests/support/ProtocolTestEnv.h"
#include "tests/support/RanchPool.h"

#include <functional>
#include <string>
#include <vector>

namespace tillora::test {

// A protocol environment for ranch pulls: a RanchPool, and the local game
// server answering 1088 from a scenario (the demo one unless another is given
// as text).
class RanchTestEnv {
public:
    explicit RanchTestEnv(const std::string& scenarioText = "");
    RanchTestEnv(const RanchTestEnv&) = delete;
    RanchTestEnv& operator=(const RanchTestEnv&) = delete;

    ProtocolTestEnv& protocol() { return m_protocol; }
    devserver::DevServer& server() { return m_protocol.server().server(); }
    RanchPool& pool() { return m_pool; }
    ActorBook& actors() { return m_pool.actors(); }

    // Starts a request for the ranch (start calls one of its start methods) with
    // a logging delegate and waits until it is gone; false on a time-out.
    bool run(unsigned farmId, GEngine::RanchUpdateMode mode, GEngine::e_whose_ranch whose,
             const std::function<void(GEngine::RanchInfoRequest&)>& start, std::vector<std::string>* events = nullptr,
             const std::string& throwAt = "");
    // run with startRequest(sections).
    bool pull(unsigned farmId, GEngine::RanchUpdateMode mode, GEngine::e_whose_ranch whose, unsigned sections,
              std::vector<std::string>* events = nullptr);
    // Entering the own ranch with every section, and a neighbour's with the
    // visit's sections (LScene, VScene, Anml).
    bool loadHome(std::vector<std::string>* events = nullptr);
    bool visit(unsigned farmId, std::vector<std::string>* events = nullptr);

    // The last request the server saw.
    devserver::RecordedRequest lastRequest();

private:
    ProtocolTestEnv m_protocol;
    RanchPool m_pool;
};

} // namespace tillora::test
