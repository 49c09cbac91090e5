/*
 * Brings the process-wide client state, singletons and plain globals alike, back to a known start
 * between tests.
 */
#include "tests/support/HttpClientReset.h"

#include "FzClient/ExitCode.h"
#include "FzClient/http/CAddrMgr.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzClient/protocol/ServerConfig.h"

#include <chrono>
#include <thread>

namespace tillora::test {

bool shutDownHttpClient() {
    GEngine::ConnectionMgr::destroyInstance();
    GEngine::CAddrMgr::destroyInstance();
    // 500 rounds of 10 ms bound the wait at about five seconds. A count that is already zero ends
    // the loop before the first sleep.
    for (int i = 0; i < 500 && GEngine::ConnectionMgr::liveManagers() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return GEngine::ConnectionMgr::liveManagers() == 0;
}

bool httpClientIdle() { return GEngine::ConnectionMgr::heldMethods() == 0; }

bool stopReplies() {
    // Has to come before the client goes down, since replies still being handled there reach these
    // pollers.
    GEngine::CRanchStateMgr::destroyInstance();
    return shutDownHttpClient();
}

void resetServerSelection() {
    GEngine::g_urlID = 1;
    GEngine::g_gzip = 1;
    GEngine::g_encrypt = 0;
    GEngine::ExitCode::s_RetCode = 0;
}

} // namespace tillora::test
