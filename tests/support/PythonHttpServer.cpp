/*
 * Runs python3's http.server on a loopback port, either as it is or with a handler script that
 * adds routes and a request log. The constructor prepares the folder and the script, then tries
 * ports until a start succeeds. put() writes files into the served folder, and with routes the
 * handler appends each GET to requests.log, which paths() and headersOf() read afresh on every
 * call. Files are put after the start, since one of the two places they go to contains the port.
 */
#include "tests/support/PythonHttpServer.h"

#include <filesystem>
#include <sstream>

namespace tillora::test {

namespace {

// Requests are written down before they are answered, one block each: the path
// on a line of its own after "@@ ", then the header lines.
const char* const kHandler = R"PY(
import gzip, http.server, os, sys, time, zlib

root, log = sys.argv[1], sys.argv[2]

class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)

    def record(self):
        with open(log, 'a', encoding='utf-8') as f:
            f.write('@@ ' + self.path + '\n')
            for k, v in self.headers.items():
                f.write(k + ': ' + v + '\n')

    def body(self, name):
        with open(os.path.join(root, name), 'rb') as f:
            return f.read()

    def send(self, status, data, headers=(), kind='text/html'):
        self.send_response(status)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(data)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        self.record()
        parts = self.path.split('/')
        try:
            if self.path.startswith('/to?'):
                self.send(302, b'', [('Location', self.path[4:])])
            elif parts[1] == 'redirect':
                n, name = int(parts[2]), '/'.join(parts[3:])
                if n > 0:
                    self.send(302, b'', [('Location', '/redirect/%d/%s' % (n - 1, name))])
                else:
                    self.send(200, self.body(name))
            elif parts[1] == 'gzip':
                self.send(200, gzip.compress(self.body('/'.join(parts[2:]))), [('Content-Encoding', 'gzip')])
            elif parts[1] == 'deflate':
                self.send(200, zlib.compress(self.body('/'.join(parts[2:]))), [('Content-Encoding', 'deflate')])
            elif parts[1] == 'charset':
                self.send(200, self.body('/'.join(parts[3:])), kind='text/html; charset=' + parts[2])
            elif parts[1] == 'slow':
                time.sleep(5)
                self.send(200, self.body('/'.join(parts[2:])))
            else:
                super().do_GET()
        except (BrokenPipeError, ConnectionResetError):
            pass
        except OSError:
            self.send(404, b'not here')

    def log_message(self, *args):
        pass

http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[3])), Handler).serve_forever()
)PY";


} // namespace

PythonHttpServer::PythonHttpServer(Kind kind) : m_kind(kind) {
    std::filesystem::create_directories(m_dir.path() + "/www");
    if (m_kind == WithRoutes) {
        // Python takes the script by its path, so it is written out first. Its redirect route
        // counts down in the address: /redirect/2/a.html leads to /redirect/1/a.html, then to
        // /redirect/0/a.html, which serves the file, so a client that follows leaves three paths
        // in the log.
        m_dir.write("handler.py", kHandler);
        // An empty log lets paths() and headersOf() read a file before the first request has come
        // in.
        m_dir.write("requests.log", "");
    }
    // A port is only known to be free when it is picked, so a failed start takes a new one, five
    // times at most; started() tells how it ended.
    for (int tries = 0; tries < 5 && !m_started; ++tries) m_started = startOn(ServerProcess::freePort());
}

// Stops python while m_dir, which holds its files, is still a live member.
PythonHttpServer::~PythonHttpServer() { m_process.stop(); }

bool PythonHttpServer::startOn(uint16_t port) {
    // The handler reads its arguments by position: served folder, request log, port. Changing the
    // order here means changing the script's sys.argv indexes as well.
    const std::vector<std::string> argv =
        m_kind == WithRoutes
            ? std::vector<std::string>{"/usr/bin/python3", m_dir.file("handler.py"), m_dir.path() + "/www",
                                       m_dir.file("requests.log"), std::to_string(port)}
            : std::vector<std::string>{"/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", "--directory",
                                       m_dir.path() + "/www", std::to_string(port)};
    if (!m_process.startListening(argv, m_dir.path() + "/server.log", port)) return false;
    // Stored only after the server listens, so a failed attempt leaves no port behind for url()
    // and put().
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

// One entry for each recorded request, so a path asked for twice appears twice. The entry is what
// follows the three characters of the marker, query included.
std::vector<std::string> PythonHttpServer::paths() const {
    std::vector<std::string> paths;
    std::istringstream in(readFile(m_dir.file("requests.log")));
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 3, "@@ ") == 0) paths.push_back(line.substr(3));
    return paths;
}

// Walks the log block by block: a marker line decides whether the header lines after it are
// wanted, until the next marker. The path has to match exactly, query included; one that was never
// asked for gives an empty string.
std::string PythonHttpServer::headersOf(const std::string& path) const {
    std::istringstream in(readFile(m_dir.file("requests.log")));
    std::string found;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, 3, "@@ ") == 0) {
            inside = line.substr(3) == path;
            // Starting over at each match leaves the last request's headers: after /a, /b, /a the
            // lines of the first block are dropped when the third begins.
            if (inside) found.clear();
        } else if (inside) {
            found += line + "\n";
        }
    }
    return found;
}

// With routes the handler's log_message does nothing, so no request lines appear here; those are
// in requests.log.
std::string PythonHttpServer::log() const { return readFile(m_dir.path() + "/server.log"); }

} // namespace tillora::test
