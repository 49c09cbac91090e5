#pragma once
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tillora::test {

// python3's http.server on a free 127.0.0.1 port with a handler of a few routes
// for web page suites, beside the files put there:
//   /redirect/N/NAME   N redirects (302) before NAME is served
//   /gzip/NAME         NAME gzip-compressed ("Content-Encoding: gzip")
//   /deflate/NAME      NAME zlib-compressed ("Content-Encoding: deflate")
//   /charset/CS/NAME   NAME as "text/html; charset=CS"
//   /to?ADDRESS        one redirect to ADDRESS, whatever it is
//   /slow/NAME         NAME after five seconds
// Every request's path and header lines are recorded.
class PythonWebServer {
public:
    PythonWebServer();
    ~PythonWebServer();

    bool started() const { return m_started; }
    uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;
    void put(const std::string& name, const std::string& bytes);
    // The paths asked for, in order ("/a.html", "/redirect/2/a.html", ...).
    std::vector<std::string> paths() const;
    // The header lines of the last request for path ("Name: value\n" each).
    std::string headersOf(const std::string& path) const;
    std::string log() const;

private:
    bool startOn(uint16_t port);

    TempDir m_dir;
    ServerProcess m_process;
    uint16_t m_port = 0;
    bool m_started = false;
};

} // namespace tillora::test
