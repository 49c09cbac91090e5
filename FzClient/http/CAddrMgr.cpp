/*
 * Turns host names into IPv4 addresses for the whole process and remembers the answers.
 * getHostByName tries the cache first, then reads the text as a dotted address, and asks the
 * system resolver last; only a resolver answer is stored. One static lock covers both the instance
 * pointer and the set. It is released during the lookup, so two threads may resolve the same host
 * at once, and the later answer replaces the earlier.
 */
#include "FzClient/http/CAddrMgr.h"

#include "FzCore/base/CAutoLock.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace GEngine {

CCritSec CAddrMgr::s_critSec;
CAddrMgr* CAddrMgr::s_instance = nullptr;

CAddrMgr* CAddrMgr::getInstance() {
    CAutoLock lock(&s_critSec);
    if (!s_instance) s_instance = new CAddrMgr;
    return s_instance;
}

void CAddrMgr::destroyInstance() {
    CAutoLock lock(&s_critSec);
    // The destructor takes s_critSec again on this thread and nulls s_instance itself, so the lock
    // has to be re-entrant.
    delete s_instance;
}

CAddrMgr::~CAddrMgr() {
    CAutoLock lock(&s_critSec);
    m_addrs.clear();
    if (s_instance == this) s_instance = nullptr;
}

bool CAddrMgr::searchAddr(const std::string& host, in_addr& out) {
    CAutoLock lock(&s_critSec);
    inet_address key;
    key.host = host;
    auto it = m_addrs.find(key);
    // A stored address of 0 counts as a miss, so such a host is resolved again.
    if (it == m_addrs.end() || it->addr == 0) return false;
    out.s_addr = it->addr;
    return true;
}

size_t CAddrMgr::cacheSize() {
    CAutoLock lock(&s_critSec);
    return m_addrs.size();
}

int CAddrMgr::getHostByName(const std::string& host, in_addr& out) {
    if (searchAddr(host, out)) return ADDR_OK;
    in_addr direct{};
    if (inet_pton(AF_INET, host.c_str(), &direct) == 1) {
        out = direct;
        return ADDR_OK;
    }
    // getaddrinfo is re-entrant, so slow lookups of different hosts neither block
    // one another nor hold the cache lock.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) return ADDR_NOT_RESOLVED;
    const addrinfo* first = nullptr;
    for (const addrinfo* ai = list; ai; ai = ai->ai_next)
        if (ai->ai_family == AF_INET && ai->ai_addr && ai->ai_addrlen >= sizeof(sockaddr_in)) {
            first = ai;
            break;
        }
    if (!first) {
        freeaddrinfo(list);
        return ADDR_NO_LIST;
    }
    in_addr found = reinterpret_cast<const sockaddr_in*>(first->ai_addr)->sin_addr;
    freeaddrinfo(list);
    if (found.s_addr == INADDR_NONE) return ADDR_NONE;
    {
        CAutoLock lock(&s_critSec);
        inet_address entry;
        entry.host = host;
        entry.addr = found.s_addr;
        // insert keeps an element that compares equal, so without the erase an older address would
        // stay.
        m_addrs.erase(entry);
        m_addrs.insert(entry);
    }
    out = found;
    return ADDR_OK;
}

} // namespace GEngine
