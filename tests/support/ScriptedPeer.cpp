/*
 * Lets a test act as a scripted TCP server. The Script methods only append steps to a list, and
 * nothing is sent until a client connects. An acceptor thread takes each connection, copies out
 * the next queued script and starts a thread that runs it in play. These threads and the test
 * share the script queue, recorded requests and counters under m_mutex, and m_changed wakes the
 * test's waiting calls. The eventfd m_wake ends their polls at destruction. A script must be
 * queued with expect before its client connects, as a connection that comes too early is closed
 * without using one up.
 */
#include "tests/support/ScriptedPeer.h"

#include "tests/support/ServerProcess.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tillora::test {
namespace {
// Bound on any wait for the client inside a script.
const int kClientWaitMs = 20000;
} // namespace

ScriptedPeer::Script& ScriptedPeer::Script::readRequest() {
    m_steps.push_back({READ, {}, 0});
    return *this;
}
ScriptedPeer::Script& ScriptedPeer::Script::send(const std::string& bytes) {
    m_steps.push_back({SEND, bytes, 0});
    return *this;
}
// Queues ordinary send and pause steps, so play needs no special case. Ten bytes with cuts {3, 3,
// 7, 12} go out as pieces of 3, 4 and 3 bytes: the second 3 does not lie past from and 12 is
// beyond the end, so both are skipped. Cuts must ascend, since a lower one after a higher one is
// ignored.
ScriptedPeer::Script& ScriptedPeer::Script::sendInPieces(const std::string& bytes, const std::vector<size_t>& cuts,
                                                        int pauseMs) {
    size_t from = 0;
    for (size_t cut : cuts) {
        if (cut <= from || cut >= bytes.size()) continue;
        send(bytes.substr(from, cut - from));
        pause(pauseMs);
        from = cut;
    }
    return send(bytes.substr(from));
}
ScriptedPeer::Script& ScriptedPeer::Script::pause(int ms) {
    m_steps.push_back({PAUSE, {}, ms});
    return *this;
}
ScriptedPeer::Script& ScriptedPeer::Script::close() {
    m_steps.push_back({CLOSE, {}, 0});
    return *this;
}
ScriptedPeer::Script& ScriptedPeer::Script::reset() {
    m_steps.push_back({RESET, {}, 0});
    return *this;
}
ScriptedPeer::Script& ScriptedPeer::Script::silence() {
    m_steps.push_back({SILENCE, {}, 0});
    return *this;
}

ScriptedPeer::ScriptedPeer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_listen < 0 || m_wake < 0) throw std::runtime_error("ScriptedPeer: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is still zero, so the kernel picks a free one, and getsockname writes it
    // back for m_port.
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 16) != 0 ||
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("ScriptedPeer: cannot listen");
    m_port = ntohs(addr.sin_port);
    // Started last because the loop uses both descriptors at once. Clients may connect before it
    // runs, since listen already queues them.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

ScriptedPeer::~ScriptedPeer() {
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_stop = true;
    }
    uint64_t one = 1;
    // The eventfd is never read back, so it stays readable and each thread that polls it, now or
    // later, sees the stop.
    ssize_t rc = ::write(m_wake, &one, sizeof one);
    (void)rc;
    // Only the acceptor adds to m_connections, so it has to end before the vector is walked. The
    // descriptors are closed after that because the threads poll them until they finish.
    m_acceptor.join();
    for (auto& t : m_connections) t.join();
    ::close(m_listen);
    ::close(m_wake);
}

void ScriptedPeer::expect(const Script& script) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_scripts.push_back(script);
}

std::string ScriptedPeer::url(const std::string& path) const {
    return ServerProcess::loopbackUrl(m_port, path);
}

std::vector<std::string> ScriptedPeer::requests() {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_requests;
}

int ScriptedPeer::connectionsAccepted() {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_accepted;
}

int ScriptedPeer::connectionsClosedByClient() {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_clientCloses;
}

bool ScriptedPeer::waitForRequests(size_t n, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> l(m_mutex);
    // n counts from construction, not from this call, so a total already reached returns at once.
    return m_changed.wait_for(l, limit, [&] { return m_requests.size() >= n; });
}

bool ScriptedPeer::waitForClientCloses(int n, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> l(m_mutex);
    return m_changed.wait_for(l, limit, [&] { return m_clientCloses >= n; });
}

// extraFields must end each field with its own CRLF. A body of "hi" with "X: 1\r\n" gives
// Content-Length: 2, then X: 1, a blank line and hi. The reason phrase is OK whatever the status.
std::string ScriptedPeer::reply(const std::string& body, const std::string& extraFields, int status) {
    return "HTTP/1.1 " + std::to_string(status) + " OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
           extraFields + "\r\n" + body;
}

bool ScriptedPeer::stopping() {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_stop;
}

bool ScriptedPeer::waitReadable(int fd, int timeoutMs) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake, POLLIN, 0}};
    for (;;) {
        int rc = ::poll(fds, 2, timeoutMs);
        if (rc < 0 && errno == EINTR) continue;
        // The wake descriptor is tested first, so a stop wins over data that is waiting. A hang-up
        // or error on fd counts as readable and shows up in the recv that follows.
        if (rc <= 0 || fds[1].revents) return false;
        return true;
    }
}

void ScriptedPeer::acceptLoop() {
    for (;;) {
        if (!waitReadable(m_listen, -1)) return;
        int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        int one = 1;
        // Without this the kernel could hold back a small piece and join it to the next, undoing
        // the cuts of sendInPieces.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Script script;
        bool have = false;
        {
            std::lock_guard<std::mutex> l(m_mutex);
            ++m_accepted;
            if (m_nextScript < m_scripts.size()) {
                script = m_scripts[m_nextScript++];
                have = true;
            }
            m_changed.notify_all();
        }
        if (!have) {
            ::close(fd);
            continue;
        }
        std::lock_guard<std::mutex> l(m_mutex);
        m_connections.emplace_back([this, fd, script] { play(fd, script); });
    }
}

// Owns fd and closes it on each path, either in a close or reset step or after the hold at the
// end.
void ScriptedPeer::play(int fd, Script script) {
    std::string pending; // bytes read past the last request head
    bool open = true;
    bool clientClosed = false;
    // Reads what the client sends; false when it closed or the peer stops.
    auto readSome = [&](int timeoutMs) {
        if (!waitReadable(fd, timeoutMs)) return false;
        char buf[65536];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // Zero is an orderly close and a negative result an error such as a reset; both count as
        // the client closing. A time-out or a stop leaves clientClosed false.
        if (n <= 0) {
            clientClosed = true;
            return false;
        }
        pending.append(buf, static_cast<size_t>(n));
        return true;
    };
    for (const Script::Step& step : script.m_steps) {
        if (!open) break;
        switch (step.kind) {
        case Script::READ: {
            size_t end, from = 0;
            while ((end = pending.find("\r\n\r\n", from)) == std::string::npos) {
                // The blank line may be split between reads, so the next search starts three bytes
                // before the end. With 20 bytes pending it resumes at 17 and still finds a
                // terminator whose last byte arrives alone.
                from = pending.size() < 3 ? 0 : pending.size() - 3;
                if (!readSome(kClientWaitMs)) {
                    open = false;
                    break;
                }
            }
            if (!open) break;
            std::lock_guard<std::mutex> l(m_mutex);
            m_requests.push_back(pending.substr(0, end + 4));
            // Bytes after the head stay in pending, so a body or a pipelined request is where the
            // next read step starts looking.
            pending.erase(0, end + 4);
            m_changed.notify_all();
            break;
        }
        case Script::SEND: {
            size_t off = 0;
            while (off < step.bytes.size()) {
                // A write to a connection the client has closed would otherwise raise SIGPIPE and
                // end the whole test process.
                ssize_t n = ::send(fd, step.bytes.data() + off, step.bytes.size() - off, MSG_NOSIGNAL);
                if (n <= 0) {
                    if (n < 0 && errno == EINTR) continue;
                    open = false;
                    break;
                }
                off += static_cast<size_t>(n);
            }
            break;
        }
        case Script::PAUSE: {
            pollfd wake = {m_wake, POLLIN, 0};
            // Zero means the pause ran its full time; a positive result means the peer is being
            // destroyed, so the rest of the script is dropped.
            if (::poll(&wake, 1, step.ms) > 0) open = false;
            break;
        }
        case Script::CLOSE:
            ::close(fd);
            // Marks fd as gone, so the hold below neither reads nor closes a number that another
            // connection may have been given.
            fd = -1;
            open = false;
            break;
        case Script::RESET: {
            // Lingering switched on with zero seconds makes close drop unsent data and send RST in
            // place of FIN.
            linger hard = {1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            ::close(fd);
            fd = -1;
            open = false;
            break;
        }
        case Script::SILENCE:
            break; // the hold below does it
        }
    }
    if (fd >= 0) {
        // Hold the connection until the client lets go (or the peer stops).
        while (!clientClosed && readSome(-1)) pending.clear();
        ::close(fd);
    }
    std::lock_guard<std::mutex> l(m_mutex);
    if (clientClosed) ++m_clientCloses;
    m_changed.notify_all();
}

} // namespace tillora::test
