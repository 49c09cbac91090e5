#pragma once
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tillora::test {

// python3's http.server on a free 127.0.0.1 port: HTTP/1.0, one reply per
// connection, bodies ended by closing, Range ignored (always 200).
// WithRoutes: its request handler with a few routes beside the files put there,
// every reply with its length, and every request written down:
//   /redirect/N/NAME   N redirects (302) before NAME is served
//   /gzip/NAME         NAME gzip-compressed ("Content-Encoding: gzip")
//   /deflate/NAME      NAME zlib-compressed ("Content-Encoding: deflate")
//   /charset/CS/NAME   NAME as "text/html; charset=CS"
//   /to?ADDRESS        one redirect to ADDRESS, whatever it is
//   /slow/NAME         NAME after five seconds
class PythonHttpServer {
public:
    enum Kind { Plain, WithRoutes };
    explicit PythonHttpServer(Kind kind = Plain);
    ~PythonHttpServer();

    bool started() const { return m_started; }
    uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;
    // Serves bytes at url("/" + name).
    void put(const std::string& name, const std::string& bytes);
    std::string log() const;
    // WithRoutes: the paths asked for, in order ("/a.html", "/redirect/2/a.html").
    std::vector<std::string> paths() const;
    // WithRoutes: the header lines of the last request for path ("Name: value\n" each).
    std::string headersOf(const std::string& path) const;

private:
    bool startOn(uint16_t port);

    Kind m_kind;
    TempDir m_dir;
    ServerProcess m_process;
    uint16_t m_port = 0;
    bool m_started = false;
};

} // namespace tillora::test
