#pragma once
#include "FzClient/http/inet_address.h"
#include "FzCore/base/CCritSec.h"

#include <netinet/in.h>
#include <set>
#include <string>

namespace GEngine {

// The process-wide cache from host names to IPv4 addresses. Entries are never
// aged: the game talks to a handful of fixed hosts for its whole run.
class CAddrMgr {
public:
    enum eResult { ADDR_OK = 0, ADDR_NOT_RESOLVED = 1, ADDR_NO_LIST = 2, ADDR_NONE = 3 };

    static CAddrMgr* getInstance();
    // Deletes the instance (the next getInstance makes a new, empty one).
    static void destroyInstance();
    ~CAddrMgr();

    // 0 with out filled; 1 when the name cannot be resolved, 2 when the answer
    // carries no address, 3 when the address is 255.255.255.255. Dotted IPv4 texts
    // are converted directly and never cached.
    int getHostByName(const std::string& host, in_addr& out);
    // Cache lookup only: true when an entry with a non-zero address exists.
    bool searchAddr(const std::string& host, in_addr& out);
    size_t cacheSize();

    static CCritSec s_critSec;

private:
    CAddrMgr() = default;

    std::set<inet_address> m_addrs;
    static CAddrMgr* s_instance;
};

} // namespace GEngine
