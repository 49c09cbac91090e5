#pragma once
#include "FzClient/http/CThreadPool.h"
#include "FzClient/http/IConnectionOwner.h"
#include "FzCore/base/CCritSec.h"

#include <chrono>
#include <list>
#include <string>

namespace GEngine {

class CHttpMethod;
class Connection;

// The process's HTTP client: one Connection per host and port, served by a pool
// of one to four workers.
class ConnectionMgr final : public IConnectionOwner {
public:
    // The manager, made on first use (which also makes the process ignore SIGPIPE).
    // On a worker of a manager that another thread is shutting down: that
    // manager, which takes no more methods.
    static ConnectionMgr* getInstance();
    // Shuts the manager down (closeConnection) and deletes it; the next
    // getInstance makes a fresh one. Safe from any thread, also from inside a
    // delegate callback, where the shut-down finishes on a thread of its own.
    static void destroyInstance();
    // Whether a manager exists at the moment.
    static bool hasInstance();
    // Managers not yet deleted (a shut-down from a worker finishes later).
    static int liveManagers();
    // Methods the current manager's connections hold, the one being served
    // included: a method leaves once its delegate has been told how it ended
    // and released.
    // 0 without a manager.
    static size_t heldMethods();
    // A request is about to be built: the worker that will send it is woken
    // now, so its wake-up (tens of microseconds when it has parked) overlaps
    // the build instead of following the hand-off. Nothing without a manager.
    static void wakeWorker();

    // How long a worker that has just served a connection waits spinning for
    // the next before it parks: a request sent within that time of the last
    // reply starts without the kernel waking a worker (20 to 50 microseconds
    // of a loopback round trip of about 300 here); one sent later pays the
    // wake-up as before. The next request mostly comes from the thread the
    // reply woke, which itself takes about 45 microseconds to run again here,
    // and 10 to 20 more to build it: a window shorter than that catches none.
    static constexpr std::chrono::microseconds kWorkerSpin{100};

    ~ConnectionMgr();
    ConnectionMgr(const ConnectionMgr&) = delete;
    ConnectionMgr& operator=(const ConnectionMgr&) = delete;

    // The connection with this host text and port, made when missing.
    Connection* createConnection(const std::string& host, unsigned short port);
    // Queues the method on the connection for host and port (made when missing);
    // a closed connection, or a manager shutting down, deletes it at once. The
    // manager lock is let go before the connection takes its own.
    void addMethod(const std::string& host, unsigned short port, CHttpMethod* method);
    // Hands a connection to the pool; false once the pool is stopped.
    bool runConnection(Connection* connection) override;
    // Closes every connection, ends every wait, joins the workers, deletes the
    // connections with the methods still queued (unreported) and clears the
    // instance. Must not run on one of this manager's workers (destroyInstance
    // takes care of that case).
    void closeConnection();

    size_t connectionCount();
    CThreadPool& pool() { return m_pool; }

    static CCritSec s_critSec;

private:
    ConnectionMgr();

    std::list<Connection*> m_connections;
    CThreadPool m_pool;
    unsigned int m_nCount = 0;
    bool m_bClosing = false;
    bool m_bClosed = false;
    static ConnectionMgr* s_instance;
};

} // namespace GEngine
