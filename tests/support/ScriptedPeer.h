#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tillora::test {

// A TCP peer on 127.0.0.1 that plays byte scripts, one script per accepted
// connection in the order they were given. For HTTP clients that must survive
// servers that split heads, frame bodies oddly, close early or fall silent.
class ScriptedPeer {
public:
    class Script {
    public:
        // Waits for a whole request head (up to the blank line) and records it.
        Script& readRequest();
        // Writes bytes.
        Script& send(const std::string& bytes);
        // Writes the bytes in pieces cut at the given offsets, pausing between
        // pieces so that they tend to arrive in separate reads.
        Script& sendInPieces(const std::string& bytes, const std::vector<size_t>& cuts, int pauseMs = 2);
        Script& pause(int ms);
        // Closes the connection (FIN); the script ends.
        Script& close();
        // Resets the connection (RST); the script ends.
        Script& reset();
        // Says nothing more: reads and drops until the client goes away.
        Script& silence();

    private:
        friend class ScriptedPeer;
        enum Kind { READ, SEND, PAUSE, CLOSE, RESET, SILENCE };
        struct Step {
            Kind kind;
            std::string bytes;
            int ms = 0;
        };
        std::vector<Step> m_steps;
    };

    ScriptedPeer();
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    // The script for the next connection accepted. A connection without a script
    // is closed at once. A script that ends without close or reset holds the
    // connection open (reading and dropping) until the client closes it.
    void expect(const Script& script);

    uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;

    // Request heads received, in order, over all connections.
    std::vector<std::string> requests();
    int connectionsAccepted();
    // Connections that the client has closed.
    int connectionsClosedByClient();
    bool waitForRequests(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(20));
    bool waitForClientCloses(int n, std::chrono::milliseconds limit = std::chrono::seconds(20));

    // A reply with Content-Length.
    static std::string reply(const std::string& body, const std::string& extraFields = "", int status = 200);

private:
    void acceptLoop();
    void play(int fd, Script script);
    // Waits until fd is readable or the peer stops; false on stop or time-out.
    bool waitReadable(int fd, int timeoutMs);
    bool stopping();

    int m_listen = -1;
    int m_wake = -1;
    uint16_t m_port = 0;
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Script> m_scripts;
    size_t m_nextScript = 0;
    std::vector<std::thread> m_connections;
    std::vector<std::string> m_requests;
    int m_accepted = 0;
    int m_clientCloses = 0;
    bool m_stop = false;
};

} // namespace tillora::test
