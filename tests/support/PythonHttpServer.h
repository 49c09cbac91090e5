#pragma once
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>

namespace tillora::test {

// python3's http.server on a free 127.0.0.1 port: HTTP/1.0, one reply per
// connection, bodies ended by closing, Range ignored (always 200).
class PythonHttpServer {
public:
    PythonHttpServer();
    ~PythonHttpServer();

    bool started() const { return m_started; }
    uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;
    // Serves bytes at url("/" + name).
    void put(const std::string& name, const std::string& bytes);
    std::string log() const;

private:
    bool startOn(uint16_t port);

    TempDir m_dir;
    ServerProcess m_process;
    uint16_t m_port = 0;
    bool m_started = false;
};

} // namespace tillora::test
