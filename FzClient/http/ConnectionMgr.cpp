#include "FzClient/http/ConnectionMgr.h"

#include "FzClient/http/Connection.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/ThreadName.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

namespace GEngine {

CCritSec ConnectionMgr::s_critSec;
ConnectionMgr* ConnectionMgr::s_instance = nullptr;

namespace {
std::atomic<int> g_live{0};
// Managers shutting down whose workers may still run callbacks; under s_critSec.
// Never destroyed: a shut-down finishing on a detached thread may outlast main.
std::vector<ConnectionMgr*>& g_closing = *new std::vector<ConnectionMgr*>;
// The manager this worker shut down itself: it asked for the shut-down, so the
// next getInstance on it builds a fresh manager as on any other thread.
thread_local const ConnectionMgr* t_shutHere = nullptr;

void forgetClosing(ConnectionMgr* manager) {
    g_closing.erase(std::remove(g_closing.begin(), g_closing.end(), manager), g_closing.end());
}
} // namespace

ConnectionMgr::ConnectionMgr() : m_pool(1, 4, "tl-http") {
    ++g_live;
    m_pool.setSpinAfterRun(kWorkerSpin);
    m_pool.CreatePool();
}

int ConnectionMgr::liveManagers() { return g_live.load(); }

ConnectionMgr* ConnectionMgr::getInstance() {
    CAutoLock lock(&s_critSec);
    if (!s_instance) {
        // A handler on a worker of a manager being shut down gets that manager,
        // whose closed connections take no methods: a fresh manager started
        // behind the shut-down would outlive it.
        for (ConnectionMgr* closing : g_closing)
            if (closing != t_shutHere && closing->m_pool.isCurrentThreadWorker()) return closing;
        // Writing to a socket the peer closed must fail, not end the process.
        std::signal(SIGPIPE, SIG_IGN);
        s_instance = new ConnectionMgr;
    }
    return s_instance;
}

size_t ConnectionMgr::heldMethods() {
    // The connection locks are taken under the manager's, never the other way.
    CAutoLock lock(&s_critSec);
    if (!s_instance) return 0;
    size_t held = 0;
    for (Connection* c : s_instance->m_connections) held += c->queuedCount();
    return held;
}

void ConnectionMgr::wakeWorker() {
    CAutoLock lock(&s_critSec);
    if (s_instance && !s_instance->m_bClosing) s_instance->m_pool.wakeIdle();
}

bool ConnectionMgr::hasInstance() {
    CAutoLock lock(&s_critSec);
    return s_instance != nullptr;
}

void ConnectionMgr::destroyInstance() {
    ConnectionMgr* manager;
    {
        CAutoLock lock(&s_critSec);
        manager = s_instance;
        s_instance = nullptr;
        // Closing from the moment it is no longer the instance: a handler on one
        // of its workers asking for the manager in between must get this one,
        // not a fresh one that would outlive the shut-down.
        if (manager) {
            manager->m_bClosing = true;
            forgetClosing(manager);
            g_closing.push_back(manager);
        }
    }
    if (!manager) return;
    if (manager->m_pool.isCurrentThreadWorker()) {
        // A worker cannot join itself: close everything now so no further
        // callback arrives, and let another thread wait for the workers.
        std::vector<Connection*> connections;
        {
            CAutoLock lock(&s_critSec);
            t_shutHere = manager;
            connections.assign(manager->m_connections.begin(), manager->m_connections.end());
        }
        for (Connection* c : connections) c->closeConnection();
        std::thread([manager] {
            setCurrentThreadName("tl-http-close");
            delete manager;
        }).detach();
        return;
    }
    delete manager;
}

ConnectionMgr::~ConnectionMgr() {
    closeConnection();
    --g_live;
}

Connection* ConnectionMgr::createConnection(const std::string& host, unsigned short port) {
    CAutoLock lock(&s_critSec);
    for (Connection* c : m_connections)
        if (c->getPort() == port && c->getHost() == host) return c;
    auto* connection = new Connection(this, host, port, m_nCount++);
    // A manager that is shutting down still answers, with a closed connection
    // that takes no methods.
    if (m_bClosing) connection->closeConnection();
    m_connections.push_back(connection);
    return connection;
}

void ConnectionMgr::addMethod(const std::string& host, unsigned short port, CHttpMethod* method) {
    Connection* connection;
    {
        CAutoLock lock(&s_critSec);
        connection = createConnection(host, port);
        // A shutting-down manager takes no methods, also on a connection that
        // the shut-down has not reached yet: it is closed here already.
        if (m_bClosing) connection->closeConnection();
    }
    connection->addMethod(method);
}

bool ConnectionMgr::runConnection(Connection* connection) {
    CAutoLock lock(&s_critSec);
    return m_pool.Run(connection);
}

size_t ConnectionMgr::connectionCount() {
    CAutoLock lock(&s_critSec);
    return m_connections.size();
}

void ConnectionMgr::closeConnection() {
    std::vector<Connection*> connections;
    {
        CAutoLock lock(&s_critSec);
        if (s_instance == this) s_instance = nullptr;
        if (m_bClosed) return;
        m_bClosing = true;
        forgetClosing(this);
        g_closing.push_back(this);
        connections.assign(m_connections.begin(), m_connections.end());
    }
    // Without the manager lock: a worker that queues a method, or one being
    // joined, may need it.
    for (Connection* c : connections) c->closeConnection();
    m_pool.DestroyPool();
    std::list<Connection*> doomed;
    {
        CAutoLock lock(&s_critSec);
        doomed.swap(m_connections);
        m_bClosed = true;
        // Every worker has been joined: no callback can ask for this manager now.
        forgetClosing(this);
    }
    // No worker runs any more: deleting cannot pull a connection from under one.
    for (Connection* c : doomed) delete c;
}

} // namespace GEngine
