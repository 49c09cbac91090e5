#include "tests/support/HttpClientReset.h"

#include "FzClient/http/CAddrMgr.h"
#include "FzClient/http/ConnectionMgr.h"

#include <chrono>
#include <thread>

namespace tillora::test {

bool shutDownHttpClient() {
    GEngine::ConnectionMgr::destroyInstance();
    GEngine::CAddrMgr::destroyInstance();
    for (int i = 0; i < 500 && GEngine::ConnectionMgr::liveManagers() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return GEngine::ConnectionMgr::liveManagers() == 0;
}

} // namespace tillora::test
