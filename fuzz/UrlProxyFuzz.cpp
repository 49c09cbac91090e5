// URLs come from server replies and the proxy from the environment: any text
// splits into a host, a port and a path, gives a request head whose lines it
// cannot add to, encodes within the room given, and is a usable proxy or none.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FzClient/http/CHttpMethod.h"
#include "FzClient/http/CSystemProxy.h"
#include "FzClient/http/CUrl.h"
#include "fuzz/FuzzSeeds.h"

using namespace GEngine;

namespace {

void checkUrl(const CUrl& url, const std::string& text) {
    if (text.empty()) return;
    if (url.getUrl() != text || url.getPort() == 0xFFFF) __builtin_trap();
    const std::string& path = url.getPath();
    if (path.empty() || path[0] != '/' || path.find('?') != std::string::npos) __builtin_trap();
    if (url.getHost().find('/') != std::string::npos || text.find(url.getHost()) == std::string::npos) __builtin_trap();
}

// One request line, one line per header, the blank line: nothing in the URL or
// the header values may break a line or end the head early.
void checkHead(const CHttpMethod& method) {
    std::string head;
    method.generateHttpHeader(head);
    if (head.size() < 4 || head.compare(head.size() - 4, 4, "\r\n\r\n") != 0) __builtin_trap();
    size_t lines = 0;
    for (size_t i = 0; i < head.size(); ++i) {
        if (head[i] == '\n' && (i == 0 || head[i - 1] != '\r')) __builtin_trap();
        if (head[i] == '\r' && (i + 1 == head.size() || head[i + 1] != '\n')) __builtin_trap();
        if (head[i] == '\0') __builtin_trap();
        if (head[i] == '\n') ++lines;
    }
    if (lines != method.requestHeaders().size() + 2) __builtin_trap();
    const std::string requestLine = head.substr(0, head.find("\r\n"));
    size_t spaces = 0;
    for (char c : requestLine) spaces += c == ' ';
    if (spaces != 2) __builtin_trap();
}

void checkEncoders(const std::string& text, size_t room) {
    const std::string whole = CUrl::urlEncode(text);
    std::vector<char> out(room);
    const int written = CUrl::urlEncode(text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(room));
    if (written < 0 || static_cast<size_t>(written) >= room || out[static_cast<size_t>(written)] != '\0') __builtin_trap();
    if (whole.compare(0, static_cast<size_t>(written), out.data(), static_cast<size_t>(written)) != 0) __builtin_trap();
    if (whole.size() < room && static_cast<size_t>(written) != whole.size()) __builtin_trap();

    std::string base64 = "kept";
    CUrl::base64encode(text.c_str(), base64);
    const size_t n = std::strlen(text.c_str());
    if (n == 0 ? base64 != "kept" : base64.size() != (n + 2) / 3 * 4) __builtin_trap();
}

void checkProxy(const std::string& text) {
    std::string host = "stale";
    unsigned int port = 99;
    if (CSystemProxy::parse(text.c_str(), host, port)) {
        if (host.empty() || host.find_first_of(" \t[]/?#@") != std::string::npos || port == 0 || port > 65535)
            __builtin_trap();
    } else if (!host.empty() || port != 0) {
        __builtin_trap();
    }
}

} // namespace

// The first byte: the room for the bounded encoder, the method and the version;
// the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    CUrl url(text);
    checkUrl(url, text);
    CUrl again;
    again.setUrl(text);
    checkUrl(again, text);
    if (again.getHost() != url.getHost() || again.getPath() != url.getPath() || again.getQuery() != url.getQuery() ||
        again.getPort() != url.getPort())
        __builtin_trap();

    CHttpMethod method(data[0] & 0x40 ? METHOD_POST : METHOD_GET, url,
                       data[0] & 0x80 ? HTTP_VERSION_1_0 : HTTP_VERSION_1_1);
    method.addRequestHeader("Range", text.c_str());
    method.setProxy(text.c_str(), url.getPort());
    checkHead(method);

    checkEncoders(text, 1 + (data[0] & 0x3F));
    checkProxy(text);
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    const char* texts[] = {
        "http://127.0.0.1:8080/game/login.do?user=a&pw=b",
        "http://example.com/",
        "example.com:99999/x",
        "http://host:/path?",
        "http://h/p a\r\nX-Injected: 1\r\n\r\n",
        "http://user:pw@proxy.local:3128/",
        "proxy.local",
        "HTTP://[::1]:8080",
        "  http://spaced:81/  \n",
        "ftp://wrong:21/",
    };
    for (const char* t : texts) {
        out->push_back(std::string("\x10", 1) + t);
        out->push_back(std::string("\xC3", 1) + t);
    }
}
