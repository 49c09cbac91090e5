// The HTTP client's receive loop over a real loopback socket: a peer in this
// process plays the input's replies connection by connection (kept alive, with
// interim heads, extra bytes, early closes and resets) to plain requests or to a
// download that resumes from a side file. Whatever arrives, every request ends
// once, with callbacks in order and pieces within the buffer, and a download
// leaves a file and side file that agree.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FzClient/http/CHttpBodyReader.h"
#include "FzClient/http/CHttpMethod.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/http/HttpDownload.h"
#include "FzClient/http/IHttpBodySource.h"
#include "FzClient/http/IMethodDelegate.h"
#include "FzCore/base/CByteWriter.h"
#include "fuzz/FuzzSeeds.h"
#include "fuzz/FuzzTempFolder.h"
#include "tests/support/ZlibPack.h"

using namespace GEngine;

namespace {

// Between two replies of one connection, and between two connections.
const std::string kNextReply = "~~~\n";
const std::string kNextConnection = "~~~!";
const std::string kPostBody = "a=1&b=2";
// Long enough for a loopback peer, short enough that a reply cut short costs little.
constexpr int kReceiveMs = 25;
constexpr int kConnectMs = 2000;

struct Plan {
    size_t piece = 0; // bytes per send; 0: each reply in one send
    int requests = 1;
    bool post = false;
    bool reset = false;   // connections end with RST instead of FIN
    int download = 0;     // 0: plain requests; else the download type
    int budget = 0;       // reconnects
    bool http10 = false;
    bool sideFile = false;
    std::string sideBytes;
    size_t targetBytes = 0;
    std::vector<std::vector<std::string>> connections;
};

std::vector<std::string> split(const std::string& s, const std::string& mark) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = s.find(mark, from)) != std::string::npos; from = at + mark.size())
        out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

bool readPlan(const uint8_t* data, size_t size, Plan& plan) {
    if (size < 4) return false;
    plan.piece = data[0] == 0 ? 0 : 1 + data[0] % 97;
    const uint8_t flags = data[1];
    plan.download = (flags >> 4) & 3;
    plan.requests = 1 + (flags & 3) % 3;
    plan.post = !plan.download && (flags & 4);
    plan.reset = flags & 8;
    plan.budget = (flags & 0x40) ? 1 : 0;
    plan.http10 = flags & 0x80;
    const size_t side = data[2] % 10; // 9: no side file
    size_t at = 3;
    if (side < 9) {
        if (size < at + side + 1) return false;
        plan.sideFile = true;
        plan.sideBytes.assign(reinterpret_cast<const char*>(data + at), side);
        at += side;
    }
    plan.targetBytes = data[at++];
    const std::string script(reinterpret_cast<const char*>(data + at), size - at);
    // A download sends one request per connection, and waits ten seconds for a
    // reply cut short: its connections hold one reply each.
    for (const std::string& connection : split(script, kNextConnection))
        plan.connections.push_back(plan.download ? std::vector<std::string>{connection} : split(connection, kNextReply));
    return true;
}

int listener() {
    static const int fd = [] {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(s, 64) != 0)
            __builtin_trap();
        return s;
    }();
    return fd;
}

uint16_t listenerPort() {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    getsockname(listener(), reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// Plays the plan until told to stop.
class Peer {
public:
    explicit Peer(const Plan& plan) : m_plan(plan), m_wake(eventfd(0, EFD_CLOEXEC)), m_thread([this] { serve(); }) {
        if (m_wake < 0) __builtin_trap();
    }
    ~Peer() {
        const uint64_t one = 1;
        if (::write(m_wake, &one, sizeof one) != sizeof one) __builtin_trap();
        m_thread.join();
        ::close(m_wake);
    }

private:
    // Until fd is readable; false once the peer is told to stop.
    bool waitReadable(int fd) {
        for (;;) {
            pollfd p[2] = {{fd, POLLIN, 0}, {m_wake, POLLIN, 0}};
            const int rc = ::poll(p, 2, -1);
            if (rc < 0 && errno == EINTR) continue;
            if (rc < 0 || p[1].revents) return false;
            if (p[0].revents) return true;
        }
    }
    // Reads one request head (and a POST's body); false once the client is gone.
    bool readRequest(int fd, std::string& pending) {
        size_t end;
        while ((end = pending.find("\r\n\r\n")) == std::string::npos || pending.size() < end + 4 + bodyBytes()) {
            if (!waitReadable(fd)) return false;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            pending.append(buffer, static_cast<size_t>(n));
        }
        pending.erase(0, end + 4 + bodyBytes());
        return true;
    }
    size_t bodyBytes() const { return m_plan.post ? kPostBody.size() : 0; }
    void sendAll(int fd, const std::string& bytes) {
        const size_t piece = m_plan.piece ? m_plan.piece : bytes.size();
        for (size_t off = 0; off < bytes.size(); off += piece) {
            const size_t n = bytes.size() - off < piece ? bytes.size() - off : piece;
            if (::send(fd, bytes.data() + off, n, MSG_NOSIGNAL) != static_cast<ssize_t>(n)) return;
        }
    }
    void serve() {
        size_t next = 0;
        for (;;) {
            if (!waitReadable(listener())) break;
            const int fd = ::accept4(listener(), nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            if (next < m_plan.connections.size()) {
                std::string pending;
                for (const std::string& reply : m_plan.connections[next]) {
                    if (!readRequest(fd, pending)) break;
                    sendAll(fd, reply);
                }
            }
            ++next;
            if (m_plan.reset) {
                linger l{1, 0};
                setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            }
            ::close(fd);
        }
    }

    const Plan& m_plan;
    const int m_wake;
    std::thread m_thread;
};

// Delegates report into this and count themselves gone.
struct Outcome {
    std::mutex mutex;
    std::condition_variable changed;
    int gone = 0;
    // A download's end: finished, with the total it named.
    bool finished = false;
    int total = 0;
    bool waitGone(int n) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return gone >= n; });
    }
    void leave() {
        std::lock_guard<std::mutex> lock(mutex);
        ++gone;
        changed.notify_all();
    }
};

class StringBody : public IHttpBodySource {
public:
    int length() override { return static_cast<int>(kPostBody.size()); }
    int read(char* buffer, int size) override {
        if (m_at >= kPostBody.size()) return -1;
        const size_t n = kPostBody.size() - m_at < static_cast<size_t>(size) ? kPostBody.size() - m_at : size;
        kPostBody.copy(buffer, n, m_at);
        m_at += n;
        return static_cast<int>(n);
    }

private:
    size_t m_at = 0;
};

// Checks the order of one method's callbacks.
class OrderChecker : public IMethodDelegate {
public:
    explicit OrderChecker(Outcome& outcome) : m_outcome(outcome) {}
    ~OrderChecker() override {
        if (!m_ended) __builtin_trap(); // every queued method is told how it ended
        m_outcome.leave();
    }
    void willSendData(CHttpMethod*) override {
        if (m_sent || m_ended) __builtin_trap();
        m_sent = true;
    }
    void didReceiveResponse(const CHttpMethod*, CHttpURLResponse& response) override {
        if (!m_sent || m_ended || m_response) __builtin_trap();
        if (response.getStatusCode() < 100 || response.getStatusCode() > 999) __builtin_trap();
        m_response = true;
    }
    void didReceiveData(const CHttpMethod*, char* data, unsigned int length) override {
        if (!m_response || m_ended || length == 0 || length > CHttpBodyReader::kOutputBytes) __builtin_trap();
        volatile char last = data[length - 1];
        (void)last;
    }
    void didFinishLoading(const CHttpMethod*) override {
        if (!m_response || m_ended) __builtin_trap();
        m_ended = true;
    }
    void didFailWithError(const CHttpMethod*, eHttpError error, const char*) override {
        if (m_ended || error < HTTP_ERROR_HOST || error > HTTP_ERROR_CONNECT) __builtin_trap();
        m_ended = true;
    }
    void reConnectNotify(CHttpMethod*) override {
        if (m_ended) __builtin_trap();
        m_response = false;
    }

private:
    Outcome& m_outcome;
    bool m_sent = false;
    bool m_response = false;
    bool m_ended = false;
};

class DownloadChecker : public DownloadDelegate {
public:
    explicit DownloadChecker(Outcome& outcome) : m_outcome(outcome) {}
    ~DownloadChecker() override { m_outcome.leave(); }
    void didDownloading(int length, int written, int) override {
        if (m_ended || length <= 0 || written < length) __builtin_trap();
    }
    void didFinishDownload(int total) override {
        if (m_ended) __builtin_trap();
        m_ended = true;
        std::lock_guard<std::mutex> lock(m_outcome.mutex);
        m_outcome.finished = true;
        m_outcome.total = total;
    }
    void didFaildDownload(int, int, e_down_error) override {
        if (m_ended) __builtin_trap();
        m_ended = true;
    }
private:
    Outcome& m_outcome;
    bool m_ended = false;
};

long long fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

void runPlain(const Plan& plan, const std::string& base) {
    Outcome outcome;
    for (int i = 0; i < plan.requests; ++i) {
        auto* m = new CHttpMethod(plan.post ? METHOD_POST : METHOD_GET, CUrl(base + std::to_string(i)),
                                  plan.http10 ? HTTP_VERSION_1_0 : HTTP_VERSION_1_1);
        m->setTimeOutMs(kConnectMs, kReceiveMs);
        m->setReconnectTimes(plan.budget);
        if (plan.post) m->setBodyStream(new StringBody);
        m->executeMethod(new OrderChecker(outcome));
    }
    if (!outcome.waitGone(plan.requests)) __builtin_trap(); // a request that never ends
}

void runDownload(const Plan& plan, const std::string& base) {
    static const tillora::fuzz::FuzzTempFolder folder;
    const std::string target = folder.path("down/file.bin");
    const std::string side = HttpDownload::sideFilePath(target);
    std::remove(side.c_str());
    if (folder.write("down/file.bin", std::string(plan.targetBytes, 'x')).empty()) return;
    if (plan.sideFile && folder.write("down/file.bin.tmp", plan.sideBytes).empty()) return;

    Outcome outcome;
    auto* checker = new DownloadChecker(outcome);
    auto* download = new HttpDownload(static_cast<e_down_type>(plan.download));
    download->setDelegate(checker);
    if (!download->startDownload((base + "file").c_str(), target.c_str())) {
        delete download;
        return;
    }
    if (!outcome.waitGone(1)) __builtin_trap(); // a download that never ends
    const long long size = fileSize(target);
    std::lock_guard<std::mutex> lock(outcome.mutex);
    // A finished download with a known total holds exactly that many bytes.
    if (outcome.finished && outcome.total > 0 && size != outcome.total) __builtin_trap();
    // The side file, where the mode keeps one, names exactly what is on disk: it
    // goes with a finished download and stays with a failed one.
    if (plan.download == DOWN_TYPE_RESUME || plan.download == DOWN_TYPE_FRESH_RANGE) {
        const long long kept = fileSize(side);
        if (outcome.finished ? kept >= 0 : kept != 4 || HttpDownload::readSideFile(target) != size) __builtin_trap();
    }
}

} // namespace

// Bytes: piece size, flags (requests, POST, RST, download type, reconnects,
// HTTP/1.0), side file length (9: none) and that many bytes, the target's length,
// then the replies ("~~~\n" before the next reply of a connection, "~~~!" before
// the next connection).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Plan plan;
    if (!readPlan(data, size, plan)) return 0;
    const std::string base = "http://127.0.0.1:" + std::to_string(listenerPort()) + "/";
    {
        Peer peer(plan);
        if (plan.download)
            runDownload(plan, base);
        else
            runPlain(plan, base);
        ConnectionMgr::destroyInstance();
    }
    return 0;
}

namespace {

std::string head(int status, const std::string& fields) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\n" + fields + "\r\n";
}

std::string withLength(const std::string& body, const std::string& fields = "") {
    return head(200, "Content-Length: " + std::to_string(body.size()) + "\r\n" + fields) + body;
}

std::string chunked(const std::string& body) {
    char size[16];
    std::snprintf(size, sizeof size, "%zx", body.size());
    return head(200, "Transfer-Encoding: chunked\r\n") + size + ";x=1\r\n" + body + "\r\n0\r\n\r\n";
}

std::string sideCount(int32_t n) {
    CByteWriter w;
    w.i32le(n);
    return w.take();
}

// Plan bytes in front of a script: piece, flags, side file, target length.
std::string plan(uint8_t piece, uint8_t flags, const std::string* side, uint8_t target, const std::string& script) {
    std::string s;
    s += static_cast<char>(piece);
    s += static_cast<char>(flags);
    if (side) {
        s += static_cast<char>(side->size());
        s += *side;
    } else {
        s += static_cast<char>(9);
    }
    s += static_cast<char>(target);
    return s + script;
}

} // namespace

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    const std::string text = "ranch " + std::string(300, 'r');
    const std::string gz = tillora::test::zlibPack(text, 31);
    const std::string cont = "HTTP/1.1 100 Continue\r\n\r\n";
    const std::string n = kNextReply, c = kNextConnection;
    // Three requests kept alive on one socket.
    out->push_back(plan(0, 2, nullptr, 0, withLength("one") + n + chunked("two") + n + withLength("three")));
    // Interim replies, then gzip inside chunks, in small pieces.
    out->push_back(plan(7, 1, nullptr, 0,
                        cont + head(200, "Transfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n") +
                            std::to_string(0) + "\r\n\r\n" + n + cont + cont + withLength(gz, "Content-Encoding: gzip\r\n")));
    // Bytes past the end of the reply, then a second request on a new socket.
    out->push_back(plan(0, 1, nullptr, 0, withLength("abc") + "EXTRA" + c + withLength("def")));
    // Closed mid-body, retried on a new connection.
    out->push_back(plan(3, 0x40, nullptr, 0, withLength("abcdefgh").substr(0, 40) + c + withLength("abcdefgh")));
    // Reset mid-head; an HTTP/1.0 reply that runs until close.
    out->push_back(plan(1, 0x48, nullptr, 0, "HTTP/1.1 200 OK\r\nContent-Le" + c + "HTTP/1.0 200 OK\r\n\r\nuntil close"));
    out->push_back(plan(1, 0x40, nullptr, 0, "HTTP/1.1 200 OK\r\nContent-Le" + c + "HTTP/1.0 200 OK\r\n\r\nuntil close"));
    // A POST answered on a kept socket, then one answered after a close.
    out->push_back(plan(0, 5, nullptr, 0, withLength("posted", "Connection: keep-alive\r\n") + n + withLength("again")));
    // Downloads: resume with a side file that matches the target and a 206.
    const std::string four = sideCount(4);
    out->push_back(plan(0, 0x20, &four, 4,
                        head(206, "Content-Range: bytes 4-9/10\r\nContent-Length: 6\r\n") + "456789"));
    // Resume that is already whole (416), a side file that disagrees, a short 200.
    const std::string ten = sideCount(10);
    out->push_back(plan(0, 0x20, &ten, 10, head(416, "Content-Range: bytes */10\r\nContent-Length: 0\r\n")));
    const std::string odd = sideCount(3);
    out->push_back(plan(5, 0x60, &odd, 8, withLength("0123456789").substr(0, 42) + c + withLength("0123456789")));
    // A fresh download with a range from 0, answered with a part that does not fit.
    out->push_back(plan(0, 0x30, nullptr, 20, head(206, "Content-Range: bytes 5-9/10\r\nContent-Length: 5\r\n") + "56789"));
    // Plain download, chunked.
    out->push_back(plan(2, 0x10, nullptr, 0, chunked(text)));
}
