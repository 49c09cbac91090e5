// The HTTP client: the reply head reader and body reader over bytes in memory
// (plain, chunked, gzip inside chunks, deflate), fed in receive-sized pieces as a
// connection feeds them, and whole requests over one kept-alive loopback socket.
// Heap use per reply and per request is reported as counters.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <zlib.h>

#include "FzClient/http/CGetMethod.h"
#include "FzClient/http/CHttpBodyReader.h"
#include "FzClient/http/CHttpHeadReader.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzClient/http/Connection.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/http/IMethodDelegate.h"
#include "bench/support/AllocCounter.h"
#include "tests/support/ZlibPack.h"

using namespace GEngine;
using tillora::bench::AllocMeter;
using tillora::bench::AllocStats;
using tillora::bench::allocStats;

namespace {

// ---- reply bytes ------------------------------------------------------------------------

// A reply body that looks like the game server's: XML records with varying numbers
// and texts, which compresses about as well as the real ones.
std::string xmlBody(size_t n) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><result code=\"0\"/><animals>";
    unsigned x = 12345;
    char line[160];
    while (s.size() < n) {
        x = x * 1103515245u + 12345u;
        snprintf(line, sizeof line, "<animal id=\"%u\" kind=\"%u\" level=\"%u\" hunger=\"%u\" name=\"a%06x\" born=\"%u\"/>\n",
                 x % 100000, (x >> 8) % 64, (x >> 4) % 60, (x >> 12) % 100, x & 0xFFFFFF, 1300000000u + (x % 9999999));
        s += line;
    }
    s.resize(n);
    return s;
}

using tillora::test::zlibPack;

// Chunks of chunkSize bytes, each size line with an extension, then a trailer.
std::string chunked(const std::string& body, size_t chunkSize) {
    std::string out;
    char line[48];
    for (size_t off = 0; off < body.size(); off += chunkSize) {
        const size_t n = std::min(chunkSize, body.size() - off);
        snprintf(line, sizeof line, "%zx;seq=%zu\r\n", n, off / chunkSize);
        out += line;
        out.append(body, off, n);
        out += "\r\n";
    }
    out += "0\r\nX-Trailer: done\r\n\r\n";
    return out;
}

enum ReplyKind { kPlain = 0, kChunked = 1, kGzipChunked = 2, kDeflate = 3 };
const char* const kKindNames[] = {"plain", "chunked", "gzip_in_chunked", "deflate"};

struct Reply {
    std::string head;
    std::string body;  // as sent
    size_t decoded = 0;
    std::string bytes() const { return head + body; }
};

// A reply as nginx would send it, with a decoded body of n bytes.
Reply makeReply(ReplyKind kind, size_t n) {
    const std::string clear = xmlBody(n);
    Reply r;
    r.decoded = clear.size();
    std::string framing;
    switch (kind) {
    case kPlain:
        r.body = clear;
        framing = "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
        break;
    case kChunked:
        r.body = chunked(clear, 4096);
        framing = "Transfer-Encoding: chunked\r\n";
        break;
    case kGzipChunked:
        r.body = chunked(zlibPack(clear, 31), 4096);
        framing = "Transfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n";
        break;
    case kDeflate:
        r.body = zlibPack(clear, 15);
        framing = "Content-Length: " + std::to_string(r.body.size()) + "\r\nContent-Encoding: deflate\r\n";
        break;
    }
    r.head = "HTTP/1.1 200 OK\r\n"
             "Server: nginx/1.22.1\r\n"
             "Date: Sun, 21 Dec 2026 14:00:00 GMT\r\n"
             "Content-Type: text/xml; charset=utf-8\r\n" +
             framing +
             "Connection: keep-alive\r\n"
             "Keep-Alive: timeout=60\r\n"
             "Cache-Control: no-cache\r\n"
             "Vary: Accept-Encoding\r\n"
             "\r\n";
    return r;
}

class Sink : public IMethodDelegate {
public:
    void didReceiveResponse(const CHttpMethod*, CHttpURLResponse&) override {}
    void didReceiveData(const CHttpMethod*, char* data, unsigned int length) override {
        benchmark::DoNotOptimize(data[length - 1]);
        total += length;
    }
    void didFinishLoading(const CHttpMethod*) override {}
    void didFailWithError(const CHttpMethod*, eHttpError, const char*) override {}
    size_t total = 0;
};

// ---- in memory ------------------------------------------------------------------------------

// The head reader over a typical reply head, whole or in small pieces.
void BM_HttpHeadReader(benchmark::State& state) {
    const std::string head = makeReply(kPlain, 16).head;
    const size_t piece = state.range(0) ? static_cast<size_t>(state.range(0)) : head.size();
    AllocMeter meter;
    for (auto _ : state) {
        CHttpHeadReader reader;
        for (size_t off = 0; off < head.size() && !reader.isComplete(); off += piece)
            reader.parseHttpHead(head.data() + off, std::min(piece, head.size() - off));
        if (!reader.isComplete()) state.SkipWithError("head not complete");
        benchmark::DoNotOptimize(reader.response().getStatusCode());
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * head.size()));
    state.SetLabel(state.range(0) ? "pieces of " + std::to_string(piece) : "whole");
}
BENCHMARK(BM_HttpHeadReader)->Arg(0)->Arg(16);

// The body reader over a body already in memory, fed in receive-sized pieces
// (8196 bytes). Throughput is decoded bytes; the heap use is that of one reply.
void BM_HttpBodyReader(benchmark::State& state) {
    const auto kind = static_cast<ReplyKind>(state.range(0));
    const Reply reply = makeReply(kind, static_cast<size_t>(state.range(1)));
    CHttpURLResponse response;
    response.setResponseHead(reply.head);
    const size_t piece = Connection::kIoBytes;
    AllocMeter meter;
    for (auto _ : state) {
        Sink sink;
        CHttpBodyReader reader;
        reader.initHttpBodyReader(response, &sink, nullptr);
        CHttpBodyReader::eResult r = CHttpBodyReader::BODY_MORE;
        for (size_t off = 0; off < reply.body.size() && r == CHttpBodyReader::BODY_MORE; off += piece)
            r = reader.parseHttpBody(reply.body.data() + off, std::min(piece, reply.body.size() - off));
        if (r != CHttpBodyReader::BODY_COMPLETE || sink.total != reply.decoded) {
            state.SkipWithError("body not decoded");
            break;
        }
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.decoded));
    state.counters["wire_bytes"] = static_cast<double>(reply.body.size());
    state.SetLabel(kKindNames[kind]);
}
BENCHMARK(BM_HttpBodyReader)
    ->ArgsProduct({{kPlain, kChunked, kGzipChunked, kDeflate}, {64 << 10}})
    ->Args({kGzipChunked, 1 << 20})
    ->Args({kGzipChunked, 512});

// For comparison: zlib alone inflating the same gzip stream into an 8192-byte
// buffer, without framing or delegate.
void BM_ZlibInflateBaseline(benchmark::State& state) {
    const std::string clear = xmlBody(static_cast<size_t>(state.range(0)));
    const std::string packed = zlibPack(clear, 31);
    char out[CHttpBodyReader::kOutputBytes];
    AllocMeter meter;
    for (auto _ : state) {
        z_stream z{};
        inflateInit2(&z, 47);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        z.avail_in = static_cast<uInt>(packed.size());
        size_t total = 0;
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            rc = inflate(&z, Z_NO_FLUSH);
            total += sizeof out - z.avail_out;
            benchmark::DoNotOptimize(out[0]);
        }
        inflateEnd(&z);
        if (total != clear.size()) {
            state.SkipWithError("not inflated");
            break;
        }
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * clear.size()));
}
BENCHMARK(BM_ZlibInflateBaseline)->Arg(64 << 10)->Arg(1 << 20);

// A whole reply as a connection reads it: head, then body, from 8196-byte receive
// buffers. The heap use is what one reply costs on top of the delegate.
void BM_HttpReplyInMemory(benchmark::State& state) {
    const auto kind = static_cast<ReplyKind>(state.range(0));
    const Reply reply = makeReply(kind, static_cast<size_t>(state.range(1)));
    const std::string wire = reply.bytes();
    AllocMeter meter;
    for (auto _ : state) {
        Sink sink;
        CHttpHeadReader head;
        CHttpBodyReader body;
        CHttpBodyReader::eResult r = CHttpBodyReader::BODY_MORE;
        for (size_t off = 0; off < wire.size() && r == CHttpBodyReader::BODY_MORE; off += Connection::kIoBytes) {
            const size_t got = std::min(Connection::kIoBytes, wire.size() - off);
            size_t used = 0;
            if (!head.isComplete()) {
                used = head.parseHttpHead(wire.data() + off, got);
                if (!head.isComplete()) continue;
                body.initHttpBodyReader(head.response(), &sink, nullptr);
            }
            if (used < got) r = body.parseHttpBody(wire.data() + off + used, got - used);
        }
        if (r != CHttpBodyReader::BODY_COMPLETE || sink.total != reply.decoded) {
            state.SkipWithError("reply not decoded");
            break;
        }
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.decoded));
    state.SetLabel(kKindNames[kind]);
}
BENCHMARK(BM_HttpReplyInMemory)->ArgsProduct({{kPlain, kChunked, kGzipChunked, kDeflate}, {2048, 64 << 10}});

// ---- over a loopback socket ---------------------------------------------------------------

// A keep-alive HTTP peer on 127.0.0.1 that answers every request head with the
// same reply. It serves one client socket at a time, from fixed buffers, so it
// adds nothing to the heap counts while the benchmark runs.
class LoopbackPeer {
public:
    explicit LoopbackPeer(std::string reply) : m_reply(std::move(reply)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackPeer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listen >= 0) ::close(m_listen);
    }
    unsigned short port() const { return m_port; }
    unsigned accepted() const { return m_accepted; }

private:
    void serve() {
        int client = -1;
        int matched = 0; // bytes of "\r\n\r\n" seen at the end of the input
        static const char kEnd[] = "\r\n\r\n";
        char buf[16384];
        while (!m_stop) {
            pollfd p{client >= 0 ? client : m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            if (client < 0) {
                client = ::accept(m_listen, nullptr, nullptr);
                if (client >= 0) ++m_accepted;
                matched = 0;
                continue;
            }
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) {
                ::close(client);
                client = -1;
                continue;
            }
            for (ssize_t i = 0; i < n; ++i) {
                matched = buf[i] == kEnd[matched] ? matched + 1 : (buf[i] == '\r' ? 1 : 0);
                if (matched == 4) {
                    matched = 0;
                    sendAll(client);
                }
            }
        }
        if (client >= 0) ::close(client);
    }
    void sendAll(int fd) {
        size_t off = 0;
        while (off < m_reply.size()) {
            const ssize_t n = ::send(fd, m_reply.data() + off, m_reply.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<size_t>(n);
        }
    }

    std::string m_reply;
    int m_listen = -1;
    unsigned short m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<unsigned> m_accepted{0};
    std::thread m_thread;
};

// Told by the delegates of the requests; outlives them.
struct Outcome {
    std::mutex lock;
    std::condition_variable cv;
    bool gone = false;
    bool ok = false;
    size_t bytes = 0;

    void reset() {
        std::lock_guard<std::mutex> l(lock);
        gone = ok = false;
        bytes = 0;
    }
    bool wait() {
        std::unique_lock<std::mutex> l(lock);
        cv.wait_for(l, std::chrono::seconds(20), [this] { return gone; });
        return gone && ok;
    }
};

class WaitingDelegate : public IMethodDelegate {
public:
    explicit WaitingDelegate(Outcome& o) : m_o(o) {}
    // The method deletes its delegate after the last callback: the request is over.
    ~WaitingDelegate() override {
        std::lock_guard<std::mutex> l(m_o.lock);
        m_o.ok = m_ok;
        m_o.bytes = m_bytes;
        m_o.gone = true;
        m_o.cv.notify_all();
    }
    void didReceiveResponse(const CHttpMethod*, CHttpURLResponse&) override {}
    void didReceiveData(const CHttpMethod*, char*, unsigned int length) override { m_bytes += length; }
    void didFinishLoading(const CHttpMethod*) override { m_ok = true; }
    void didFailWithError(const CHttpMethod*, eHttpError, const char*) override { m_ok = false; }
    void reConnectNotify(CHttpMethod*) override { m_bytes = 0; }

private:
    Outcome& m_o;
    bool m_ok = false;
    size_t m_bytes = 0;
};

// Whole GET requests through the connection manager, one after the other to one
// host and port: every request after the first reuses the socket. The heap use
// per request includes the method, its URL and headers, the bench's delegate
// (one small allocation), the worker hand-over and the reply decoding.
void BM_HttpRequestKeepAlive(benchmark::State& state) {
    const auto kind = static_cast<ReplyKind>(state.range(0));
    const Reply reply = makeReply(kind, static_cast<size_t>(state.range(1)));
    LoopbackPeer peer(reply.bytes());
    if (!peer.port()) {
        state.SkipWithError("no loopback socket");
        return;
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(peer.port()) + "/ranch/info.php?uid=1001&sid=abc";
    Outcome outcome;
    auto request = [&] {
        outcome.reset();
        auto* method = new CGetMethod(url);
        method->setReconnectTimes(0);
        method->executeMethod(new WaitingDelegate(outcome));
        return outcome.wait() && outcome.bytes == reply.decoded;
    };
    // The first request opens the socket and resolves the address.
    if (!request()) {
        state.SkipWithError("first request failed");
        ConnectionMgr::destroyInstance();
        return;
    }
    AllocMeter meter;
    for (auto _ : state) {
        if (!request()) {
            state.SkipWithError("request failed");
            break;
        }
    }
    meter.report(state);
    Connection* c = ConnectionMgr::getInstance()->createConnection("127.0.0.1", peer.port());
    state.counters["sockets"] = c->socketsOpened();
    state.counters["peer_accepts"] = peer.accepted();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.decoded));
    state.SetLabel(kKindNames[kind]);
    ConnectionMgr::destroyInstance();
}
BENCHMARK(BM_HttpRequestKeepAlive)
    ->Args({kPlain, 1024})
    ->Args({kGzipChunked, 64 << 10})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// For comparison: the same request and reply over a plain blocking socket, kept
// open, without the client library (what loopback and the peer cost here).
void BM_LoopbackRoundTripBaseline(benchmark::State& state) {
    const Reply reply = makeReply(kPlain, static_cast<size_t>(state.range(0)));
    const std::string wire = reply.bytes();
    LoopbackPeer peer(wire);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(peer.port());
    if (!peer.port() || fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        state.SkipWithError("no loopback socket");
        if (fd >= 0) ::close(fd);
        return;
    }
    const std::string request = "GET /ranch/info.php?uid=1001&sid=abc HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Cache-Control: no-cache\r\nConnection: Keep-Alive\r\n\r\n";
    char buf[Connection::kIoBytes];
    for (auto _ : state) {
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
            state.SkipWithError("send failed");
            break;
        }
        size_t got = 0;
        while (got < wire.size()) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != wire.size()) {
            state.SkipWithError("short reply");
            break;
        }
    }
    ::close(fd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.decoded));
}
BENCHMARK(BM_LoopbackRoundTripBaseline)->Arg(1024)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
