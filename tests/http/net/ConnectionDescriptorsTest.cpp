// Descriptors the HTTP client holds: a connection holds its socket and nothing
// else, running or idle, so contacting many hosts leaves nothing behind; the
// shut-down wakes a waiting worker through its socket; a socket the reply ends is
// closed only after the request has been handed back.
#include "FzClient/http/CAddrMgr.h"
#include "FzClient/http/ConnectionMgr.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/ScriptedPeer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <dirent.h>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace GEngine;
using httptest::outcome;
using httptest::quickGet;
using httptest::Recorder;
using httptest::RecordingDelegate;
using tillora::test::ScriptedPeer;
using Events = std::vector<std::string>;

namespace {

// Open descriptors of this process, and how many of them are eventfds.
struct FdCount {
    int all = 0;
    int eventFds = 0;
};

FdCount countFds() {
    FdCount c;
    DIR* d = opendir("/proc/self/fd");
    if (!d) return c;
    const int own = dirfd(d);
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.' || std::atoi(e->d_name) == own) continue;
        ++c.all;
        char target[64] = {};
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<size_t>(n)) == "anon_inode:[eventfd]") ++c.eventFds;
    }
    closedir(d);
    return c;
}

// Waits, bounded, until check() holds; the client closes what it holds just after
// the last delegate goes.
template <class Check>
bool eventually(Check check) {
    for (int i = 0; i < 1000; ++i) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return check();
}

int listenOnLoopback(int backlog) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

uint16_t portOf(int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// Many loopback ports, each answering every request with a short reply and a
// close; one thread serves them all.
class ManyPortServer {
public:
    explicit ManyPortServer(int ports) {
        for (int i = 0; i < ports; ++i) {
            const int fd = listenOnLoopback(16);
            if (fd < 0) throw std::runtime_error("ManyPortServer: no socket");
            m_listeners.push_back(fd);
            m_ports.push_back(portOf(fd));
        }
        m_thread = std::thread([this] { serve(); });
    }
    ~ManyPortServer() {
        m_stop = true;
        m_thread.join();
        for (int fd : m_listeners) ::close(fd);
    }
    const std::vector<uint16_t>& ports() const { return m_ports; }
    int served() const { return m_served.load(); }

private:
    void serve() {
        std::vector<pollfd> fds;
        for (int fd : m_listeners) fds.push_back({fd, POLLIN, 0});
        while (!m_stop) {
            if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
            for (const pollfd& p : fds) {
                if (!(p.revents & POLLIN)) continue;
                const int c = ::accept4(p.fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (c < 0) continue;
                answer(c);
                ::close(c);
            }
        }
    }
    void answer(int c) {
        std::string head;
        char buf[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) return;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            head.append(buf, static_cast<size_t>(n));
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        if (::send(c, reply.data(), reply.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(reply.size())) ++m_served;
    }

    std::vector<int> m_listeners;
    std::vector<uint16_t> m_ports;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_served{0};
};

class ConnectionDescriptors : public ::testing::Test {
protected:
    void TearDown() override {
        ConnectionMgr::destroyInstance();
        CAddrMgr::destroyInstance();
        EXPECT_EQ(ConnectionMgr::liveManagers(), 0);
    }
};

} // namespace

// Two hundred hosts contacted, every request ended: the client holds no more
// descriptors than before.
TEST_F(ConnectionDescriptors, ManyHostsContactedLeaveNoDescriptorsOnceIdle) {
    const int kHosts = 200;
    ManyPortServer server(kHosts);
    ConnectionMgr::getInstance();
    const FdCount before = countFds();

    std::vector<Recorder> recorders(kHosts);
    for (int i = 0; i < kHosts; ++i)
        quickGet("http://127.0.0.1:" + std::to_string(server.ports()[i]) + "/r", 0)
            ->executeMethod(new RecordingDelegate(recorders[i]));
    for (int i = 0; i < kHosts; ++i) {
        ASSERT_TRUE(recorders[i].waitGone()) << i;
        EXPECT_EQ(outcome(recorders[i]), (Events{"will", "response 200", "finish"})) << i;
    }
    // The server counts a reply once send() returns, which can be after the
    // client has read it.
    EXPECT_TRUE(eventually([&] { return server.served() == kHosts; })) << server.served();
    EXPECT_EQ(ConnectionMgr::getInstance()->connectionCount(), static_cast<size_t>(kHosts));
    EXPECT_TRUE(eventually([&] { return countFds().all <= before.all; }))
        << countFds().all << " descriptors open, " << before.all << " before; eventfds now "
        << countFds().eventFds << ", before " << before.eventFds;
}

// A kept-alive socket stays between requests, and is all the connection holds,
// also while a request on it waits; that request still ends at shut-down at once.
TEST_F(ConnectionDescriptors, AnIdleKeptAliveConnectionHoldsOnlyItsSocket) {
    ScriptedPeer peer;
    peer.expect(ScriptedPeer::Script()
                    .readRequest()
                    .send(ScriptedPeer::reply("first", "Connection: keep-alive\r\n"))
                    .readRequest()
                    .silence());
    ConnectionMgr::getInstance();
    const FdCount before = countFds();
    Recorder first, second;
    quickGet(peer.url("/first"), 0)->executeMethod(new RecordingDelegate(first));
    ASSERT_TRUE(first.waitGone());
    EXPECT_EQ(outcome(first), (Events{"will", "response 200", "finish"}));
    // The client's socket and the peer's end of it, nothing more.
    EXPECT_TRUE(eventually([&] {
        const FdCount now = countFds();
        return now.eventFds == before.eventFds && now.all == before.all + 2;
    })) << "eventfds " << countFds().eventFds << " (before " << before.eventFds << "), all " << countFds().all
        << " (before " << before.all << ")";

    quickGet(peer.url("/second"), 0, 60000)->executeMethod(new RecordingDelegate(second));
    ASSERT_TRUE(peer.waitForRequests(2));
    EXPECT_EQ(peer.connectionsAccepted(), 1);
    const FdCount waiting = countFds();
    EXPECT_EQ(waiting.eventFds, before.eventFds);
    EXPECT_EQ(waiting.all, before.all + 2) << "a waiting request holds more than its socket";
    ConnectionMgr::destroyInstance();
    ASSERT_TRUE(second.waitGone());
    EXPECT_EQ(outcome(second), (Events{"will"}));
}

namespace {

// While alive, this process can open exactly one more descriptor.
class OneFreeDescriptor {
public:
    OneFreeDescriptor() {
        getrlimit(RLIMIT_NOFILE, &m_old);
        int highest = 0;
        if (DIR* d = opendir("/proc/self/fd")) {
            while (const dirent* e = readdir(d)) highest = std::max(highest, std::atoi(e->d_name));
            closedir(d);
        }
        rlimit l = m_old;
        l.rlim_cur = static_cast<rlim_t>(highest) + 2;
        if (setrlimit(RLIMIT_NOFILE, &l) != 0) return;
        // Fill every free number below the limit, then give one back.
        for (;;) {
            const int fd = ::dup(0);
            if (fd < 0) break;
            m_fillers.push_back(fd);
        }
        if (m_fillers.empty()) return;
        ::close(m_fillers.back());
        m_fillers.pop_back();
        m_ok = true;
    }
    ~OneFreeDescriptor() { release(); }
    void release() {
        for (int fd : m_fillers) ::close(fd);
        m_fillers.clear();
        setrlimit(RLIMIT_NOFILE, &m_old);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    std::vector<int> m_fillers;
    bool m_ok = false;
};

} // namespace

// The socket takes the last free descriptor, so nothing else could be made for
// the wait: shutting down must still end the worker's wait at once, not after
// the minute the request would wait for its reply.
TEST_F(ConnectionDescriptors, AConnectionWithoutAWakeUpDescriptorIsStillWokenAtShutDown) {
    // Never accepts: the handshake completes in the backlog and the request is
    // taken into the socket buffer, so the client waits for a reply.
    const int listener = listenOnLoopback(4);
    ASSERT_GE(listener, 0);
    const uint16_t port = portOf(listener);
    {
        // The same path once with descriptors to spare: the sanitizers' type
        // checks then hit their cache instead of opening a pipe in the window.
        ScriptedPeer peer;
        peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("warm")).close());
        Recorder warm;
        quickGet(peer.url("/warm"), 0)->executeMethod(new RecordingDelegate(warm));
        ASSERT_TRUE(warm.waitGone());
        ASSERT_EQ(outcome(warm), (Events{"will", "response 200", "finish"}));
    }
    const int eventFdsBefore = countFds().eventFds;
    Recorder r;
    CHttpMethod* method = quickGet("http://127.0.0.1:" + std::to_string(port) + "/wait", 0, 60000);
    auto* delegate = new RecordingDelegate(r);
    {
        OneFreeDescriptor limit;
        ASSERT_TRUE(limit.ok());
        method->executeMethod(delegate);
        ASSERT_TRUE(r.waitEvent("will", std::chrono::seconds(20)));
        pollfd p{listener, POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 20000), 1) << "the client never connected";
    }
    EXPECT_EQ(countFds().eventFds, eventFdsBefore) << "the connection has a wake-up descriptor after all";
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // into its wait, most likely

    auto shutDown = std::async(std::launch::async, [] { ConnectionMgr::destroyInstance(); });
    EXPECT_EQ(shutDown.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the worker's wait did not end";
    shutDown.wait();
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will"}));
    ::close(listener);
}

namespace {

// Counts the descriptors open when the request lets go of its delegate.
class CountingAtRelease : public RecordingDelegate {
public:
    CountingAtRelease(Recorder& r, int& atFinish, int& atRelease)
        : RecordingDelegate(r), m_atFinish(atFinish), m_atRelease(atRelease) {
        onFinish = [this](RecordingDelegate&) { m_atFinish = countFds().all; };
    }
    ~CountingAtRelease() override { m_atRelease = countFds().all; }

private:
    int& m_atFinish;
    int& m_atRelease;
};

} // namespace

// A reply that ends its socket ("Connection: close") is handed back before the
// socket is closed: the close is no part of the round trip. The peer keeps its end
// until the client closes, so the count changes only by the client's close.
TEST_F(ConnectionDescriptors, ASocketsLastReplyIsHandedBackBeforeTheSocketCloses) {
    ScriptedPeer peer;
    peer.expect(ScriptedPeer::Script()
                    .readRequest()
                    .send(ScriptedPeer::reply("last", "Connection: close\r\n"))
                    .silence());
    ConnectionMgr::getInstance();
    const FdCount before = countFds();
    Recorder r;
    int atFinish = -1, atRelease = -1;
    quickGet(peer.url("/last"), 0)->executeMethod(new CountingAtRelease(r, atFinish, atRelease));
    ASSERT_TRUE(r.waitGone());
    EXPECT_EQ(outcome(r), (Events{"will", "response 200", "finish"}));
    EXPECT_EQ(atFinish, before.all + 2);
    EXPECT_EQ(atRelease, atFinish) << "the socket was closed before the request was handed back";
    EXPECT_TRUE(eventually([&] { return countFds().all == before.all; })) << countFds().all;
}
