#pragma once
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>

namespace tillora::test {

// nginx (/usr/sbin/nginx) on a free 127.0.0.1 port with a config of its own in a
// temporary folder: its own pid file, logs and temp paths, in the foreground,
// stopped with the object. Files are served from root(); every reply carries
// "X-Conn" (nginx's connection number) and "X-Conn-Requests".
class NginxServer {
public:
    struct Options {
        int keepaliveTimeoutMs = 10000;
        int keepaliveRequests = 1000;
        bool gzip = true; // text/plain replies gzip-compressed (chunked) for clients that ask
    };

    NginxServer() : NginxServer(Options()) {}
    explicit NginxServer(const Options& options);
    ~NginxServer();

    // False when nginx would not start; log() says why.
    bool started() const { return m_started; }
    uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;
    // Writes a file under the web root; returns its path on disk.
    std::string put(const std::string& relativePath, const std::string& bytes);
    std::string root() const { return m_dir.path() + "/www"; }
    std::string log() const;
    // The request lines served so far, one access-log line each.
    std::string accessLog() const;

    static const char* kBinary;

private:
    bool startOn(uint16_t port, const Options& options);

    TempDir m_dir;
    ServerProcess m_process;
    uint16_t m_port = 0;
    bool m_started = false;
};

} // namespace tillora::test
