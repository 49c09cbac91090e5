/*
 * Runs an HTTP listener on a loopback address in a thread of its own and takes each request along
 * one path: handle() parses and records it, gets a reply from a path handler or from choose(),
 * waits out its delay, hands the body to the library, then logs it and marks it answered. m_mutex
 * guards the rules, handlers, scripts, log and records shared by the library's workers and the
 * owner's calls. m_handlerMutex makes handlers take turns and is locked only while m_mutex is
 * free. m_changed wakes both the waitFor calls and the delayed replies, which stop() needs before
 * it can join the thread.
 */
#include "tools/devserver/lib/DevServer.h"

#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace devserver {
namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isLoopback(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr addr{};
    return inet_pton(AF_INET, host.c_str(), &addr) == 1 && (ntohl(addr.s_addr) >> 24) == 127;
}

// The key is in lower case because handle() stores header names that way; the value is lowered
// too, so "deflate, GZIP" counts as asking.
bool asksForGzip(const RecordedRequest& rec) {
    const std::string accept = lower(rec.header("accept-encoding"));
    return accept.find("gzip") != std::string::npos;
}

// choose() calls this only with a problem set, so None does not reach the default branch.
ServerTexts::Id refusalOf(QueryProblem problem) {
    switch (problem) {
    case QueryProblem::NoAct: return ServerTexts::QueryNoAct;
    case QueryProblem::KeysOutOfOrder: return ServerTexts::QueryKeysOutOfOrder;
    case QueryProblem::BadSignature: return ServerTexts::QueryBadSignature;
    default: return ServerTexts::QueryUnsigned;
    }
}

// The -1 for other socket families can never equal m_port, which is above 0 once bound, so
// shutdownAccepted() passes such sockets over.
int portOf(const sockaddr_storage& ss) {
    if (ss.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(ss).sin_port);
    if (ss.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(ss).sin6_port);
    return -1;
}

} // namespace

DevServer::DevServer() = default;

// Destroying a std::thread that is still joinable ends the process, so the thread has to be joined
// here.
DevServer::~DevServer() { stop(); }

// Binds on the caller's thread, so the port is known and a failed bind is reported before anything
// runs in the background. After stop() it may be called again.
bool DevServer::start(int port, const std::string& host) {
    if (m_server || !isLoopback(host)) return false;
    // A peer that goes away mid-reply must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // An earlier stop() left this true; pause() would then return at once and no delay would be
    // kept.
    m_stopping = false;
    m_server.reset(new httplib::Server());
    m_server->set_keep_alive_timeout(m_keepAliveSeconds);
    // Head and body leave in two writes: without this every kept-alive reply's body
    // waits for the client's delayed ACK.
    m_server->set_tcp_nodelay(true);
    // Everything but a POST is answered here, before routing, so no route has to match the target.
    m_server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The library reads a body only on the way to a route: a POST takes the one below.
        if (req.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
        handle(req, res);
        return httplib::Server::HandlerResponse::Handled;
    });
    m_server->Post(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    // Stays -1 when the fixed port cannot be bound, so the one test below covers both ways of
    // binding.
    int bound = -1;
    if (port == 0)
        bound = m_server->bind_to_any_port(host);
    else if (m_server->bind_to_port(host, port))
        bound = port;
    // A set m_server means "already started", so it is cleared to let a later start() try again.
    if (bound <= 0) {
        m_server.reset();
        return false;
    }
    m_host = host;
    m_port = bound;
    // The thread works with this plain pointer; stop() joins the thread before it releases the
    // server, so the pointer stays valid for the whole loop.
    httplib::Server* server = m_server.get();
    m_thread = std::thread([server] { server->listen_after_bind(); });
    // Up to 2000 sleeps of 1 ms, about two seconds, for the accept loop to come up, so that a
    // caller can connect or call stop() right after the return.
    for (int i = 0; i < 2000 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Does nothing when no server is set, so a second call, or the destructor after an explicit stop,
// is harmless.
void DevServer::stop() {
    if (!m_server) return;
    m_stopping = true;
    {
        // A pause() that has tested the flag but not yet gone to sleep still holds this mutex.
        // Taking it here keeps the notice from falling into that gap, where the sleeper would miss
        // it and wait out its full delay.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_changed.notify_all();
    }
    m_server->stop();
    // Workers that wait on kept-alive connections see them end now, not after
    // the keep-alive time.
    shutdownAccepted(-1);
    // The listen loop ends only after its workers have finished, and they use both this object and
    // the server, so the join comes before the reset.
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}

bool DevServer::running() const { return m_server && m_server->is_running(); }

// Uses the host and port of the last successful start(); before one the port is 0.
std::string DevServer::url(const std::string& path) const {
    return "http://" + m_host + ":" + std::to_string(m_port) + path;
}

// Takes effect for requests parsed from now on: handle() fetches a copy of the rule for each one.
void DevServer::setSignatureRule(const SignatureRule& rule) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rule = rule;
}

SignatureRule DevServer::signatureRule() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rule;
}

void DevServer::setRefuseBadQueries(bool refuse) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refuse = refuse;
}

// Zero and negative values become 1. The value is kept for the next start() as well as given to a
// server that exists.
void DevServer::setKeepAliveSeconds(int seconds) {
    m_keepAliveSeconds = seconds > 0 ? seconds : 1;
    if (m_server) m_server->set_keep_alive_timeout(m_keepAliveSeconds);
}

void DevServer::setHandler(int act, Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers[act] = std::move(handler);
}

void DevServer::removeHandler(int act) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers.erase(act);
}

bool DevServer::hasHandler(int act) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handlers.count(act) != 0;
}

// Hands out a copy, so the caller can run it, or register a wrapper around it, without holding the
// lock.
DevServer::Handler DevServer::handler(int act) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_handlers.find(act);
    return it == m_handlers.end() ? Handler() : it->second;
}

void DevServer::setFallback(Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fallback = std::move(handler);
}

void DevServer::setReplyFilter(ReplyFilter filter) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filter = std::move(filter);
}

void DevServer::setPathHandler(const std::string& prefix, Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pathHandlers[prefix] = std::move(handler);
}

// With "/res/" and "/res/list" registered, "/res/list.xml" matches both, and length 9 beats length
// 5. The !best test lets an empty prefix, of length 0, serve as a catch-all. The copy is called
// after the lock is released.
DevServer::Handler DevServer::pathHandler(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Handler* best = nullptr;
    size_t bestLength = 0;
    for (const auto& entry : m_pathHandlers)
        if (path.compare(0, entry.first.size(), entry.first) == 0 && (!best || entry.first.size() > bestLength)) {
            best = &entry.second;
            bestLength = entry.first.size();
        }
    return best ? *best : Handler();
}

void DevServer::script(int act, Reply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[act].push_back(std::move(reply));
}

void DevServer::scriptNext(Reply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_anyScripts.push_back(std::move(reply));
}

// Counts only replies queued for this act, not those from scriptNext(), which may serve it too.
size_t DevServer::scriptedLeft(int act) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_scripts.find(act);
    return it == m_scripts.end() ? 0 : it->second.size();
}

void DevServer::clearScripts() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.clear();
    m_anyScripts.clear();
}

void DevServer::setLogger(Logger logger) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logger = std::move(logger);
}

std::vector<std::string> DevServer::logLines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

// A copy made under the lock, since workers keep adding to the list and filling in results.
std::vector<RecordedRequest> DevServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<RecordedRequest> DevServer::requestsFor(int act) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& r : m_requests)
        if (r.act == act) out.push_back(r);
    return out;
}

size_t DevServer::requestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

// n is the total since the last clearRequests(), not a number of further requests. Other notices
// on m_changed only cause the test to be made again.
bool DevServer::waitForRequests(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_requests.size() >= n; });
}

// An answer counts once handle() has reached its end; a body sent in pieces may still be on its
// way to the client then.
bool DevServer::waitForAnswers(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_answered >= n; });
}

void DevServer::clearRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
    m_answered = 0;
}

// The logger is copied and called after the lock is released, so it may itself call into the
// server, for example logLines().
void DevServer::log(const std::string& line) {
    Logger logger;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(line);
        logger = m_logger;
    }
    if (logger) logger(line);
}

// wait_for() returns the value of the test, true when stopping, hence the negation. An arriving
// request wakes the wait too, which then goes on for the rest of the same limit.
bool DevServer::pause(int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping(); });
}

// Finds the connections among the process's open descriptors. Shutting a socket ends its traffic
// but leaves the descriptor open, so closing it remains the library's task.
void DevServer::shutdownAccepted(int peerPort) {
    // The accepted sockets are the ones whose local port is ours and that have a
    // peer (the listening socket has none).
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    std::vector<int> fds;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Entries such as "." and ".." have no digits to read, so end stays at the start of the
        // name and they are left out.
        if (end != entry->d_name && *end == '\0') fds.push_back(static_cast<int>(fd));
    }
    closedir(dir);
    for (int fd : fds) {
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
        // A client socket in this same process has our port as its peer and not as its own, so it
        // is passed over here.
        if (portOf(local) != m_port) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
        if (peerPort >= 0 && portOf(peer) != peerPort) continue;
        ::shutdown(fd, SHUT_RDWR);
    }
}

// Works in two stages: under m_mutex it takes a refusal or a queued reply, or copies the handler
// and filter; then it calls the copies without that lock, so a handler may call setHandler() or
// script() without a deadlock.
Reply DevServer::choose(const RecordedRequest& rec) {
    Handler handler;
    ReplyFilter filter;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        filter = m_filter;
        // Comes before the scripts, so a refused query uses up no queued reply. A missing act is
        // negative and goes into the envelope as 0.
        if (rec.problemKind != QueryProblem::None && m_refuse)
            return Envelope(rec.act < 0 ? 0 : rec.act, ServerTexts::say(refusalOf(rec.problemKind))).reply();
        auto scripted = m_scripts.find(rec.act);
        if (scripted != m_scripts.end() && !scripted->second.empty()) {
            Reply r = std::move(scripted->second.front());
            scripted->second.pop_front();
            return r;
        }
        if (!m_anyScripts.empty()) {
            Reply r = std::move(m_anyScripts.front());
            m_anyScripts.pop_front();
            return r;
        }
        // The fallback serves only acts that have no entry in the map.
        auto it = m_handlers.find(rec.act);
        if (it != m_handlers.end())
            handler = it->second;
        else
            handler = m_fallback;
    }
    if (handler) {
        // Held over the filter as well, so the filter can touch the state the handlers keep.
        std::lock_guard<std::mutex> one(m_handlerMutex);
        Reply reply = handler(rec);
        if (filter) filter(rec, reply);
        return reply;
    }
    return Envelope(rec.act, ServerTexts::say(ServerTexts::NoHandler, rec.act)).reply();
}

void DevServer::answered(size_t index, const Reply& reply) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // clearRequests() may have emptied the list while this request was being served.
        if (index < m_requests.size()) {
            m_requests[index].status = reply.status;
            m_requests[index].resultCode = reply.resultCode;
        }
        ++m_answered;
        m_changed.notify_all();
    }
}

// Runs on the library's worker threads, so several calls can be under way at once for different
// connections.
void DevServer::handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    rec.method = req.method;
    rec.body = req.body;
    for (const auto& h : req.headers) rec.headers.emplace(lower(h.first), h.second);
    rec.parseTarget(req.target, signatureRule());
    // The receipt upload comes from the shell's URL loading, unsigned and in its own key order.
    if (rec.method == "POST" && rec.act == 1202) rec.problemKind = QueryProblem::None, rec.problem.clear();
    // The shell's reachability probe asks for the root: it is answered, not refused as a game request.
    const bool rootProbe = rec.path == "/" && rec.query.empty() && !pathHandler("/");
    // An empty forPath marks a game request, which choose() answers below.
    const Handler forPath = rootProbe ? Handler([](const RecordedRequest&) { return Reply::raw("ok\n"); })
                                      : pathHandler(rec.path);
    if (forPath) {
        // Not a game request: nothing to refuse. The handler applies any range
        // itself, so the library must not cut the body once more.
        rec.problem.clear();
        rec.problemKind = QueryProblem::None;
        const_cast<httplib::Request&>(req).ranges.clear();
    }
    // Recorded before a reply is chosen, so waitForRequests() sees a request whose reply is still
    // delayed. The index lets answered() fill in the outcome later.
    size_t index;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        index = m_requests.size();
        m_requests.push_back(rec);
        m_changed.notify_all();
    }
    // The body is encoded here as the reply asks; the library must not compress
    // it once more on its own.
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");

    Reply reply;
    if (forPath) {
        // The same lock as in choose(), so path handlers and act handlers never overlap.
        std::lock_guard<std::mutex> one(m_handlerMutex);
        reply = forPath(rec);
    } else {
        reply = choose(rec);
    }
    std::string note;
    // The handler's turn is over by now, so a delayed reply does not hold up other requests. A
    // stop cuts the delay short and the reply goes on from here.
    if (reply.delayMs > 0 && !pause(reply.delayMs)) note = " (stopped while delaying)";

    std::string body = reply.body;
    // Gzip is sent whatever the client accepts, while AsAsked goes by the header, read from rec
    // because it has just been erased from req.
    const bool gzip =
        reply.encoding == BodyEncoding::Gzip || (reply.encoding == BodyEncoding::AsAsked && asksForGzip(rec));
    if (gzip) {
        body = gzipBytes(body);
        res.set_header("Content-Encoding", "gzip");
    }
    for (const auto& h : reply.headers) res.set_header(h.first.c_str(), h.second);
    res.status = reply.status;

    // The socket is shut before the library writes anything, so the client gets no status line.
    // The request is still logged and counted as answered.
    if (reply.drop == Drop::BeforeHead) {
        note += " dropped before the head";
        shutdownAccepted(req.remote_port);
    } else if (reply.drop == Drop::MidBody) {
        note += " dropped after " + std::to_string(reply.dropAfterBytes) + " body bytes";
    }
    if (gzip) note += " gzip";
    if (reply.chunked || reply.trickleMs > 0) note += " chunked";
    if (reply.trickleMs > 0) note += " trickled";
    if (!reply.logNote.empty()) note += " " + reply.logNote;

    // The content providers run after handle() has returned, so they share ownership of the body
    // instead of pointing at a local.
    auto shared = std::make_shared<std::string>(std::move(body));
    // Counts bytes as they are sent, after any gzip. With a body of 100 bytes, a drop after 30
    // cuts at 30 and one after 500 at 100.
    const size_t cut = reply.drop == Drop::MidBody ? std::min(reply.dropAfterBytes, shared->size()) : shared->size();
    const bool cutShort = reply.drop == Drop::MidBody;
    if (reply.trickleMs > 0) {
        const int interval = reply.trickleMs;
        // Sends one byte a call and waits before each but the first: 5 bytes at 10 ms take four
        // waits, 40 ms. Returning false breaks the connection without the closing chunk, so the
        // client can tell that the body is cut; done() ends it properly.
        res.set_chunked_content_provider(reply.contentType, [this, shared, interval, cut, cutShort](size_t offset, httplib::DataSink& sink) {
            if (offset >= cut) {
                if (cutShort) return false;
                sink.done();
                return true;
            }
            if (offset > 0 && !pause(interval)) return false;
            return sink.write(shared->data() + offset, 1);
        });
    } else if (reply.chunked) {
        // A piece of zero bytes would never move the offset, so 0 becomes 1. Ten bytes in pieces
        // of 4 go out as 4, 4 and 2.
        const size_t piece = reply.chunkBytes ? reply.chunkBytes : 1;
        res.set_chunked_content_provider(reply.contentType, [shared, piece, cut, cutShort](size_t offset, httplib::DataSink& sink) {
            if (offset >= cut) {
                if (cutShort) return false;
                sink.done();
                return true;
            }
            return sink.write(shared->data() + offset, std::min(piece, cut - offset));
        });
    } else if (cutShort) {
        // The full length is announced though only cut bytes follow: the client is told 100, gets
        // 30 and then loses the connection.
        res.set_content_provider(shared->size(), reply.contentType, [shared, cut](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset >= cut) return false;
            return sink.write(shared->data() + offset, cut - offset);
        });
    } else {
        res.set_content(*shared, reply.contentType.c_str());
    }

    // A negative result code means that the reply carries none, and is logged as "-".
    std::string line = (forPath ? "devserver: path=" + rec.path : "devserver: act=" + std::to_string(rec.act)) +
                       " status=" + std::to_string(reply.status) +
                       " code=" + (reply.resultCode >= 0 ? std::to_string(reply.resultCode) : std::string("-"));
    if (!rec.problem.empty()) line += " refused query: " + rec.problem;
    // Logged before it is counted, so whoever waitForAnswers() wakes finds this line in
    // logLines().
    log(line + note);
    answered(index, reply);
}

} // namespace devserver
