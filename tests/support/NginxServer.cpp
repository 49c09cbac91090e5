/*
 * Writes a private nginx configuration into a temporary folder and runs nginx on it for as long as
 * the object lives. The constructor makes the folders, then tries ports until one start succeeds,
 * and only a successful start stores the port that url() builds on. put() adds files to the served
 * folder, and the log readers return what has been written up to the moment of the call.
 */
#include "tests/support/NginxServer.h"

#include <filesystem>
#include <fstream>

namespace tillora::test {

const char* NginxServer::kBinary = "/usr/sbin/nginx";

NginxServer::NginxServer(const Options& options) {
    std::filesystem::create_directories(root());
    // nginx does not create the folder of its log files, so "logs" has to be there before the
    // start; the "tmp" folders are the ones the configuration names.
    for (const char* sub : {"tmp/body", "tmp/proxy", "tmp/fastcgi", "tmp/uwsgi", "tmp/scgi", "logs"})
        std::filesystem::create_directories(m_dir.path() + "/" + sub);
    // The port is free when picked; another process may take it first, so retry.
    for (int tries = 0; tries < 5 && !m_started; ++tries) m_started = startOn(ServerProcess::freePort(), options);
}

// The body runs before the members are destroyed, so nginx is stopped while m_dir still exists.
NginxServer::~NginxServer() { m_process.stop(); }

// One attempt on one port. The configuration is written anew each time because the port is part of
// it; on any false return m_port keeps its old value.
bool NginxServer::startOn(uint16_t port, const Options& options) {
    if (!port) return false;
    const std::string d = m_dir.path();
    std::ofstream conf(d + "/nginx.conf", std::ios::trunc);
    // With no daemon and no master, the process started is the server itself, so stopping it stops
    // everything. A gzip minimum of 1 compresses even tiny bodies, version 1.0 includes HTTP/1.0
    // clients, and "always" puts the X- headers on error replies such as 404 too.
    conf << "daemon off;\n"
            "master_process off;\n"
            "worker_processes 1;\n"
            "pid "
         << d << "/nginx.pid;\n"
         << "error_log " << d << "/logs/error.log info;\n"
         << "events { worker_connections 64; }\n"
            "http {\n"
            "  access_log "
         << d << "/logs/access.log;\n"
         << "  client_body_temp_path " << d << "/tmp/body;\n"
         << "  proxy_temp_path " << d << "/tmp/proxy;\n"
         << "  fastcgi_temp_path " << d << "/tmp/fastcgi;\n"
         << "  uwsgi_temp_path " << d << "/tmp/uwsgi;\n"
         << "  scgi_temp_path " << d << "/tmp/scgi;\n"
         << "  types { text/plain txt; text/html html; application/octet-stream bin; }\n"
            "  default_type application/octet-stream;\n"
            "  sendfile off;\n"
            "  keepalive_timeout "
         << options.keepaliveTimeoutMs << "ms;\n"
         << "  keepalive_requests " << options.keepaliveRequests << ";\n"
         << "  gzip " << (options.gzip ? "on" : "off") << ";\n"
         << "  gzip_min_length 1;\n"
            "  gzip_types text/plain;\n"
            "  gzip_http_version 1.0;\n"
            "  server {\n"
            "    listen 127.0.0.1:"
         << port << ";\n"
         << "    server_name localhost;\n"
            "    root "
         << root() << ";\n"
         << "    add_header X-Conn $connection always;\n"
            "    add_header X-Conn-Requests $connection_requests always;\n"
            "  }\n"
            "}\n";
    conf.close();
    // Checked after close(), so a failed open, write or final flush all end up here.
    if (!conf) return false;
    // "-e" names the error log for the time before the configuration is read, so complaints about
    // the configuration itself also reach log().
    if (!m_process.startListening({kBinary, "-p", d, "-c", d + "/nginx.conf", "-e", d + "/logs/error.log"},
                                  d + "/logs/stdout.log", port))
        return false;
    m_port = port;
    return true;
}

std::string NginxServer::url(const std::string& path) const {
    return ServerProcess::loopbackUrl(m_port, path);
}

std::string NginxServer::put(const std::string& relativePath, const std::string& bytes) {
    return m_dir.write("www/" + relativePath, bytes);
}

std::string NginxServer::log() const {
    return readFile(m_dir.path() + "/logs/error.log") + readFile(m_dir.path() + "/logs/stdout.log");
}

std::string NginxServer::accessLog() const { return readFile(m_dir.path() + "/logs/access.log"); }

} // namespace tillora::test
