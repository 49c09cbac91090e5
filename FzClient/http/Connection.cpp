#include "FzClient/http/Connection.h"

#include "FzClient/http/CAddrMgr.h"
#include "FzClient/http/CHttpBodyReader.h"
#include "FzClient/http/CHttpHeadReader.h"
#include "FzClient/http/CHttpMethod.h"
#include "FzClient/http/CpuPause.h"
#include "FzClient/http/IConnectionOwner.h"
#include "FzClient/http/IHttpBodySource.h"
#include "FzClient/http/IMethodDelegate.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"

#include <cerrno>
#include <chrono>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace GEngine {
namespace {

const int kWoken = -1; // the attempt ended because the connection was closed

std::string lowerText(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool hasToken(const std::string& list, const char* token) {
    size_t pos = 0;
    std::string t = token;
    while (pos <= list.size()) {
        size_t comma = list.find(',', pos);
        if (comma == std::string::npos) comma = list.size();
        std::string item = list.substr(pos, comma - pos);
        size_t b = item.find_first_not_of(" \t");
        size_t e = item.find_last_not_of(" \t");
        if (b != std::string::npos && item.compare(b, e - b + 1, t) == 0) return true;
        pos = comma + 1;
    }
    return false;
}

// Whether the server keeps the socket open after this reply.
bool replyKeepsAlive(const CHttpURLResponse& response) {
    std::string connection = lowerText(response.valueForHeader("connection"));
    if (hasToken(connection, "close")) return false;
    if (response.getVersion() == "HTTP/1.0") return hasToken(connection, "keep-alive");
    return true;
}

} // namespace

Connection::Connection(IConnectionOwner* manager, const std::string& host, unsigned short port, unsigned int serial)
    : m_pManager(manager), m_strHost(host), m_nPort(port), m_nSerial(serial) {}

Connection::~Connection() {
    closeSocket();
    // Methods still queued are dropped with the connection, unreported.
    for (CHttpMethod* method : m_methods) delete method;
}

void Connection::setHost(const std::string& host) {
    CAutoLock lock(&m_lock);
    m_strHost = host;
    m_bHaveAddr = false;
}

size_t Connection::queuedCount() {
    CAutoLock lock(&m_lock);
    return m_methods.size() + m_nEnding;
}

unsigned int Connection::socketsOpened() {
    CAutoLock lock(&m_lock);
    return m_nSocketsOpened;
}

bool Connection::isClosed() {
    CAutoLock lock(&m_lock);
    return m_bClosed != 0;
}

void Connection::addMethod(CHttpMethod* method) {
    if (!method) return;
    bool rejected = false;
    bool start = false;
    {
        CAutoLock lock(&m_lock);
        if (m_bClosed) {
            rejected = true;
        } else {
            m_methods.push_back(method);
            if (!m_bScheduled) m_bScheduled = start = true;
        }
    }
    if (rejected) {
        delete method;
        return;
    }
    // Handed to the pool without the connection lock: the manager's and the
    // pool's locks are never taken under it.
    if (start && !m_pManager->runConnection(this)) {
        CAutoLock lock(&m_lock);
        m_bScheduled = false;
    }
}

void Connection::closeConnection() {
    CAutoLock lock(&m_lock);
    m_bClosed = 1;
    // Ends any wait of the worker at once: poll reports the shut-down socket,
    // and the wait then finds the connection closed. Only shut down, never
    // closed here: the worker closes its own socket, so no descriptor is closed
    // under a thread that is still polling it. The socket is released under
    // this lock, so it is still the worker's.
    if (m_nSocket >= 0) ::shutdown(m_nSocket, SHUT_RDWR);
}

void Connection::endRunLocked() { m_bScheduled = false; }

void Connection::closeSocket() {
    int fd;
    {
        CAutoLock lock(&m_lock);
        fd = m_nSocket;
        m_nSocket = -1;
    }
    if (fd >= 0) ::close(fd);
}

bool Connection::initSocket(eHttpError& error, std::string& text) {
    std::string host;
    bool haveAddr;
    {
        CAutoLock lock(&m_lock);
        host = m_strHost;
        haveAddr = m_bHaveAddr;
    }
    if (!haveAddr) {
        in_addr addr{};
        int rc = CAddrMgr::getInstance()->getHostByName(host, addr);
        if (rc != CAddrMgr::ADDR_OK) {
            error = HTTP_ERROR_HOST;
            text = rc == CAddrMgr::ADDR_NO_LIST ? "addr list null error"
                   : rc == CAddrMgr::ADDR_NONE  ? "addr none error"
                                                : "get host error";
            return false;
        }
        m_addr = sockaddr_in{};
        m_addr.sin_family = AF_INET;
        m_addr.sin_port = htons(m_nPort);
        m_addr.sin_addr = addr;
        CAutoLock lock(&m_lock);
        m_bHaveAddr = true;
    }
    error = HTTP_ERROR_SOCKET;
    text.clear();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
    if (fd < 0) return false;
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&m_addr), sizeof m_addr) != 0 && errno != EINPROGRESS &&
        errno != EINTR) {
        ::close(fd);
        return false;
    }
    CAutoLock lock(&m_lock);
    m_nSocket = fd;
    m_bFreshSocket = true;
    ++m_nSocketsOpened;
    return true;
}

void Connection::failAll(eHttpError error, const std::string& text) {
    // The queue is taken under the lock and reported without it: delegates take
    // the game lock, which a thread waiting for this lock may hold.
    std::list<CHttpMethod*> failed;
    bool closed;
    {
        CAutoLock lock(&m_lock);
        failed.swap(m_methods);
        m_nEnding += failed.size();
        closed = m_bClosed != 0;
    }
    for (CHttpMethod* method : failed) {
        if (!closed && method->getDelegate()) method->getDelegate()->didFailWithError(method, error, text.c_str());
        delete method;
        CAutoLock lock(&m_lock);
        --m_nEnding;
    }
}

void Connection::Run() {
    for (;;) {
        bool needSocket;
        {
            CAutoLock lock(&m_lock);
            if (m_bClosed || m_methods.empty()) {
                endRunLocked();
                return;
            }
            needSocket = m_nSocket < 0;
        }
        if (needSocket) {
            eHttpError error;
            std::string text;
            if (!initSocket(error, text)) {
                failAll(error, text);
                continue; // methods queued meanwhile get their own try
            }
        }
        if (processHttpMethods() == 0) return;
    }
}

int Connection::processHttpMethods() {
    for (;;) {
        CHttpMethod* method;
        {
            CAutoLock lock(&m_lock);
            if (m_bClosed || m_methods.empty()) {
                endRunLocked();
                return 0;
            }
            if (m_nSocket < 0) return 1;
            method = m_methods.front();
        }
        eOutcome outcome = serveMethod(method);
        if (outcome == OUTCOME_RETRY) continue;
        if (outcome == OUTCOME_CLOSED) continue; // the check above ends the run
        // Deleted before it leaves the queue: its delegate's release is the last
        // of its work (a screen made for it may go there), so the method counts
        // as held until then.
        delete method;
        {
            CAutoLock lock(&m_lock);
            m_methods.pop_front(); // only this worker removes, so the front is ours
        }
        if (outcome == OUTCOME_LAST) closeSocket();
    }
}

Connection::eOutcome Connection::serveMethod(CHttpMethod* method) {
    bool keepSocket = false;
    method->startDeadlineClock();
    int error = attempt(method, keepSocket);
    if (error == 0) return keepSocket ? OUTCOME_DONE : OUTCOME_LAST;
    closeSocket();
    if (error == kWoken || isClosed()) return OUTCOME_CLOSED;
    IMethodDelegate* delegate = method->getDelegate();
    // The same reply would be too large again; a request past its deadline gets
    // no more attempts.
    if (method->isNeedReconect() && error != HTTP_ERROR_TOO_LARGE && !method->deadlinePassed()) {
        method->increaseReconnectTime();
        if (delegate) delegate->reConnectNotify(method);
        return OUTCOME_RETRY;
    }
    eHttpError code = static_cast<eHttpError>(error);
    if (delegate) delegate->didFailWithError(method, code, httpErrorText(code));
    return OUTCOME_DONE;
}

Connection::eWait Connection::waitFor(short events, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd fd = {m_nSocket, events, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 0) left = 0;
        int rc = ::poll(&fd, 1, static_cast<int>(left));
        // A shut-down ends the wait through the socket (see closeConnection);
        // what the socket then reports is not the peer's doing.
        if (rc != 0 && isClosed()) return WAIT_WOKEN;
        if (rc < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return WAIT_FAILED;
        }
        if (rc == 0) {
            if (Clock::now() >= deadline) return WAIT_TIMEOUT;
            continue;
        }
        if (fd.revents & events) return WAIT_READY;
        return WAIT_NOT_READY;
    }
}

int Connection::sendAll(const char* data, size_t length, const CHttpMethod* method) {
    size_t offset = 0;
    while (offset < length) {
        ssize_t n = ::send(m_nSocket, data + offset, length - offset, MSG_NOSIGNAL);
        if (n > 0) {
            offset += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            eWait w = waitFor(POLLOUT, method->clampToDeadline(method->connectTimeoutMs()));
            if (w == WAIT_WOKEN) return kWoken;
            if (w != WAIT_READY) return HTTP_ERROR_WRITE;
            continue;
        }
        return HTTP_ERROR_WRITE;
    }
    return 0;
}

int Connection::attempt(CHttpMethod* method, bool& keepSocket) {
    IMethodDelegate* delegate = method->getDelegate();
    keepSocket = false;

    // Every wait is cut short by the request's deadline: a wait that ends by it
    // reports the time-out of its phase. Only a fresh socket is waited for
    // before writing (its connect may still be under way); one that has
    // carried a request is written at once, and a full buffer there is waited
    // for by sendAll.
    if (m_bFreshSocket) {
        switch (waitFor(POLLOUT, method->clampToDeadline(method->connectTimeoutMs()))) {
        case WAIT_READY: break;
        case WAIT_TIMEOUT: return HTTP_ERROR_CONNECT_TIMEOUT;
        case WAIT_FAILED: return HTTP_ERROR_WRITE;
        case WAIT_WOKEN: return kWoken;
        case WAIT_NOT_READY: return HTTP_ERROR_CONNECT;
        }
        int soError = 0;
        socklen_t len = sizeof soError;
        if (getsockopt(m_nSocket, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0)
            return HTTP_ERROR_CONNECT;
        m_bFreshSocket = false;
    }

    if (!method->requestStarted()) {
        method->markRequestStarted();
        if (delegate) delegate->willSendData(method);
    }
    IHttpBodySource* body = method->getBodyStream();
    std::string head;
    method->generateHttpHeader(head);
    if (head.empty()) return HTTP_ERROR_WRITE;
    int rc = sendAll(head.data(), head.size(), method);
    // The head may carry credentials; the copy sent goes at once.
    wipeSecret(head);
    if (rc != 0) return rc;
    char buffer[kIoBytes];
    if (body) {
        for (;;) {
            int n = body->read(buffer, static_cast<int>(sizeof buffer));
            if (n < 0) break;
            if (n == 0 || n > static_cast<int>(sizeof buffer)) return HTTP_ERROR_WRITE;
            rc = sendAll(buffer, static_cast<size_t>(n), method);
            if (rc != 0) return rc;
        }
    }

    CHttpHeadReader headReader;
    CHttpBodyReader bodyReader;
    // After a read that got bytes the next ones have often arrived already (the
    // rest of a reply written in pieces): they are read without a wait first,
    // and tried for again for kReplySpin before the reader sleeps.
    using Clock = std::chrono::steady_clock;
    bool readFirst = false;
    Clock::time_point spinUntil;
    for (;;) {
        // Each wait has the receive time-out; the request as a whole has its
        // deadline, so a peer trickling bytes cannot hold it for ever.
        const int waitMs = method->clampToDeadline(method->receiveTimeoutMs());
        if (waitMs <= 0) return HTTP_ERROR_RECV_TIMEOUT;
        if (!readFirst) {
            switch (waitFor(POLLIN, waitMs)) {
            case WAIT_READY: break;
            case WAIT_TIMEOUT: return HTTP_ERROR_RECV_TIMEOUT;
            case WAIT_FAILED: return HTTP_ERROR_READ;
            case WAIT_WOKEN: return kWoken;
            case WAIT_NOT_READY: return HTTP_ERROR_CONNECT;
            }
        }
        ssize_t n = ::recv(m_nSocket, buffer, sizeof buffer, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return HTTP_ERROR_READ;
            readFirst = readFirst && Clock::now() < spinUntil;
            for (int i = 0; readFirst && i < 32; ++i) cpuPause();
            continue;
        }
        readFirst = true;
        spinUntil = Clock::now() + kReplySpin;
        if (n == 0) {
            // Our own shut-down between the wait and the read ends no reply.
            if (isClosed()) return kWoken;
            // The peer closed: fine only for a body that runs until close.
            if (!headReader.isComplete() || bodyReader.peerClosed() != CHttpBodyReader::BODY_COMPLETE)
                return HTTP_ERROR_READ;
            keepSocket = false;
            if (delegate) delegate->didFinishLoading(method);
            return 0;
        }
        size_t used = 0;
        size_t got = static_cast<size_t>(n);
        if (!headReader.isComplete()) {
            used = headReader.parseHttpHead(buffer, got);
            if (headReader.failed()) return HTTP_ERROR_READ;
            if (!headReader.isComplete()) continue;
            CHttpURLResponse& response = headReader.response();
            if (delegate) delegate->didReceiveResponse(method, response);
            if (!bodyReader.initHttpBodyReader(response, delegate, method)) return HTTP_ERROR_READ;
            if (bodyReader.tooLarge()) return HTTP_ERROR_TOO_LARGE;
            keepSocket = replyKeepsAlive(response) && bodyReader.isLengthKnown();
        }
        if (used < got) {
            if (bodyReader.parseHttpBody(buffer + used, got - used) == CHttpBodyReader::BODY_ERROR)
                return bodyReader.tooLarge() ? HTTP_ERROR_TOO_LARGE : HTTP_ERROR_READ;
        }
        if (bodyReader.isComplete()) {
            // Bytes past the end of the reply leave the socket out of step.
            if (bodyReader.hadExtraBytes()) keepSocket = false;
            if (delegate) delegate->didFinishLoading(method);
            return 0;
        }
    }
}

} // namespace GEngine
