#pragma once
#include "FzClient/http/CRunObject.h"
#include "FzClient/http/HttpTypes.h"
#include "FzCore/base/CCritSec.h"

#include <chrono>
#include <list>
#include <netinet/in.h>
#include <string>

namespace GEngine {

class CHttpMethod;
class IConnectionOwner;

// One kept-alive TCP socket to a host and port and the queue of methods sent
// over it, one at a time, front first. Run by the manager's worker pool while
// its queue holds methods; its delegates are called on that worker with no
// connection lock held.
class Connection : public CRunObject {
public:
    Connection(IConnectionOwner* manager, const std::string& host, unsigned short port, unsigned int serial);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Queues the method and starts a run when none is going. A closed connection
    // takes no methods: the method (and its delegate) is deleted at once.
    void addMethod(CHttpMethod* method);
    // Shuts the connection: no more methods, no more reports to delegates, and a
    // wait in progress ends at once. The worker closes the socket itself.
    void closeConnection();
    bool isClosed();

    void Run() override;
    bool AutoDelete() override { return false; }

    const std::string& getHost() const { return m_strHost; }
    unsigned short getPort() const { return m_nPort; }
    void setHost(const std::string& host);
    unsigned int serial() const { return m_nSerial; }
    // Methods waiting, being served or being told how they ended, until each
    // is deleted.
    size_t queuedCount();
    // Sockets opened so far (for tests and diagnostics).
    unsigned int socketsOpened();

    // Bytes read per receive and written per body piece.
    static constexpr size_t kIoBytes = 8196;
    // How long a reply's reader tries again without waiting once bytes came
    // and the rest has not: a server that writes head and body apart sends the
    // rest microseconds later, while sleeping in poll and being woken costs
    // tens of microseconds here. Spent only while a reply is under way.
    static constexpr std::chrono::microseconds kReplySpin{50};

private:
    // OUTCOME_LAST: done, and the socket takes no further request; it is closed
    // once the method has gone, so its delegate does not wait for the close.
    enum eOutcome { OUTCOME_DONE, OUTCOME_LAST, OUTCOME_RETRY, OUTCOME_CLOSED };
    enum eWait { WAIT_READY, WAIT_TIMEOUT, WAIT_FAILED, WAIT_WOKEN, WAIT_NOT_READY };

    bool initSocket(eHttpError& error, std::string& text);
    int processHttpMethods();
    eOutcome serveMethod(CHttpMethod* method);
    // One attempt; 0 on success, else the error. keepSocket tells whether the
    // socket may carry the next request.
    int attempt(CHttpMethod* method, bool& keepSocket);
    eWait waitFor(short events, int timeoutMs);
    // Each wait for the socket has the method's connect time-out, cut short by
    // its deadline.
    int sendAll(const char* data, size_t length, const CHttpMethod* method);
    void closeSocket();
    void failAll(eHttpError error, const std::string& text);
    // With m_lock held: the run ends (the queue is empty or the connection closed).
    void endRunLocked();

    IConnectionOwner* m_pManager;
    std::string m_strHost;
    unsigned short m_nPort;
    int m_nSocket = -1;
    sockaddr_in m_addr{};
    bool m_bHaveAddr = false;
    bool m_bFreshSocket = false;
    std::list<CHttpMethod*> m_methods;
    // Methods taken off the queue whose failure is being reported.
    size_t m_nEnding = 0;
    unsigned char m_bClosed = 0;
    // True from the hand-over to the pool until the run finds the queue empty, so
    // exactly one worker serves the connection at a time.
    bool m_bScheduled = false;
    CCritSec m_lock;
    unsigned int m_nSerial;
    unsigned int m_nSocketsOpened = 0;
};

} // namespace GEngine
