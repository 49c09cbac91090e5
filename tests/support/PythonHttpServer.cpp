#include "tests/support/PythonHttpServer.h"

#include <filesystem>

namespace tillora::test {

PythonHttpServer::PythonHttpServer() {
    std::filesystem::create_directories(m_dir.path() + "/www");
    for (int tries = 0; tries < 5 && !m_started; ++tries) m_started = startOn(ServerProcess::freePort());
}

PythonHttpServer::~PythonHttpServer() { m_process.stop(); }

bool PythonHttpServer::startOn(uint16_t port) {
    if (!m_process.startListening({"/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", "--directory",
                                   m_dir.path() + "/www", std::to_string(port)},
                                  m_dir.path() + "/server.log", port))
        return false;
    m_port = port;
    return true;
}

std::string PythonHttpServer::url(const std::string& path) const {
    return ServerProcess::loopbackUrl(m_port, path);
}

void PythonHttpServer::put(const std::string& name, const std::string& bytes) {
    // http.server reads an absolute-form request target ("GET http://host:port/x")
    // as a path, folder by folder: "http:", "host:port", then the path. Serve the
    // file both there and at the plain path.
    m_dir.write("www/" + name, bytes);
    m_dir.write("www/http:/127.0.0.1:" + std::to_string(m_port) + "/" + name, bytes);
}

std::string PythonHttpServer::log() const { return readFile(m_dir.path() + "/server.log"); }

} // namespace tillora::test
