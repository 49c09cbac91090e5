#pragma once
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Reply.h"
#include "tools/devserver/lib/SignatureRule.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace devserver {

// The local game server: HTTP on a loopback address, answering the game's GET
// requests (absolute-form targets such as "GET http://127.0.0.1:port/index.php?
// Act=1001&..." as the client sends them) per "Act" with replies in the game's
// envelope. Every request is recorded with the checks it passed: keys in byte
// order, the signature against the configured salt.
//
// Which reply a request gets, first match wins:
//   0. a request whose path a path handler takes (setPathHandler): not a game
//      request, so no query checks and no act; the root "/" without a query
//      (the shell's reachability probe) gets 200 "ok" unless a handler takes "/";
//   1. a refused query (no Act, keys out of order, a wrong or a required but
//      missing signature) gets code 90001 with the reason, unless refusing is off;
//   2. the next reply scripted for its act (script), then for any act (scriptNext);
//   3. the handler registered for its act (setHandler);
//   4. the fallback handler (setFallback);
//   5. code 90001 "no handler for act N".
// Handlers are called one at a time, so the state they keep needs no lock of its
// own. The log has one line per request with its act, status and result code,
// never a query value (sessions, keys and passwords stay out of it).
class DevServer {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;
    using Logger = std::function<void(const std::string&)>;

    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Listens on host (a loopback address only) at port, 0 for a free one, on a
    // thread of its own. False when the host is not loopback, the bind fails, or
    // it runs already.
    bool start(int port = 0, const std::string& host = "127.0.0.1");
    // Ends waits and open connections, stops listening, joins the thread.
    void stop();
    bool running() const;
    int port() const { return m_port; }
    const std::string& host() const { return m_host; }
    // "http://host:port" + path
    std::string url(const std::string& path = "/index.php") const;

    void setSignatureRule(const SignatureRule& rule);
    SignatureRule signatureRule() const;
    // Answer refused queries with code 90001 (on by default); off, they are
    // still recorded as refused and then answered like any other.
    void setRefuseBadQueries(bool refuse);
    // Seconds an idle kept-alive connection stays open (2 by default).
    void setKeepAliveSeconds(int seconds);

    void setHandler(int act, Handler handler);
    void removeHandler(int act);
    bool hasHandler(int act) const;
    // The handler registered for the act, or an empty one (a wrapper chains to it).
    Handler handler(int act) const;
    void setFallback(Handler handler);
    // Sees every reply a handler (or the fallback) made, before it goes out, and
    // may add to it (what the game server adds to every reply of some players).
    // Runs in the handlers' turn; scripted replies and refusals skip it.
    using ReplyFilter = std::function<void(const RecordedRequest&, Reply&)>;
    void setReplyFilter(ReplyFilter filter);
    // Requests whose path starts with prefix are not game requests (the
    // resource list, resource files): they skip the query checks and go to this
    // handler; the longest prefix wins. Its reply goes out as it is, so a Range
    // the request asks for is the handler's to apply.
    void setPathHandler(const std::string& prefix, Handler handler);
    // One reply for the next request of the act; several queue up in order.
    void script(int act, Reply reply);
    // One reply for the next request of any act without a reply scripted for it.
    void scriptNext(Reply reply);
    size_t scriptedLeft(int act) const;
    void clearScripts();

    // Where log lines go besides logLines() (stderr in the executable).
    void setLogger(Logger logger);
    std::vector<std::string> logLines() const;

    // Requests in the order they arrived; status and result code are set once a
    // request has been answered.
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsFor(int act) const;
    size_t requestCount() const;
    // Until n requests have arrived, or answered; false after the limit.
    bool waitForRequests(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    bool waitForAnswers(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    void clearRequests();

private:
    void handle(const httplib::Request& req, httplib::Response& res);
    Reply choose(const RecordedRequest& rec);
    // The path handler for a path, or an empty one.
    Handler pathHandler(const std::string& path) const;
    void answered(size_t index, const Reply& reply);
    void log(const std::string& line);
    // Waits up to ms unless the server stops first; false when it stops.
    bool pause(int ms);
    bool stopping() const { return m_stopping.load(); }
    // Shuts the accepted sockets of this server; with a peer port, only that one.
    void shutdownAccepted(int peerPort);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::string m_host = "127.0.0.1";
    int m_port = 0;
    int m_keepAliveSeconds = 2;
    std::atomic<bool> m_stopping{false};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    SignatureRule m_rule;
    bool m_refuse = true;
    std::map<int, std::deque<Reply>> m_scripts;
    std::deque<Reply> m_anyScripts;
    std::map<int, Handler> m_handlers;
    Handler m_fallback;
    ReplyFilter m_filter;
    std::map<std::string, Handler> m_pathHandlers;
    Logger m_logger;
    std::vector<std::string> m_log;
    std::vector<RecordedRequest> m_requests;
    size_t m_answered = 0;
    // Handlers run one at a time under this lock (never under m_mutex).
    std::mutex m_handlerMutex;
};

} // namespace devserver
