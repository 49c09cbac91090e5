/*
 * Splits a URL into host, port, path and query, and converts text to and from form encoding. The
 * constructors that take text and setUrl store it and run parseURL, which fills the other fields
 * from it. The encoders and decoders are static and touch no object state.
 */
#include "FzClient/http/CUrl.h"

#include "FzClient/http/ZBase64.h"

#include <cstring>

namespace GEngine {

CUrl::CUrl() = default;

CUrl::CUrl(const std::string& url) : m_strUrl(url) { parseURL(); }

CUrl::CUrl(const char* url) {
    if (!url) return;
    m_strUrl = url;
    parseURL();
}

int CUrl::setUrl(const std::string& url) {
    if (url == m_strUrl) return 0;
    m_strUrl = url;
    parseURL();
    return 0;
}

void CUrl::parseURL() {
    const std::string& u = m_strUrl;
    if (u.empty()) return;
    m_strQuery.clear();
    size_t hostStart = u.compare(0, 7, "http://") == 0 ? 7 : 0;
    size_t pathStart = u.find('/', hostStart);
    if (pathStart == std::string::npos) pathStart = u.size();
    size_t colon = u.find(':', hostStart);
    size_t hostEnd = pathStart;
    m_nPort = 80;
    // A colon after the path has begun belongs to the path or query and names no port.
    if (colon != std::string::npos && colon < pathStart) {
        hostEnd = colon;
        // Leading digits only; a number past the port range names no port.
        unsigned long port = 0;
        for (size_t i = colon + 1; i < pathStart && u[i] >= '0' && u[i] <= '9'; ++i) {
            port = port * 10 + static_cast<unsigned long>(u[i] - '0');
            // Tested after every digit, so a long number cannot overflow: 70000 ends here with
            // port 0.
            if (port > 65535) {
                port = 0;
                break;
            }
        }
        m_nPort = static_cast<unsigned short>(port);
    }
    m_strHost = u.substr(hostStart, hostEnd - hostStart);
    size_t q = u.find('?', pathStart);
    size_t pathEnd = u.size();
    if (q != std::string::npos) {
        m_strQuery = u.substr(q + 1);
        pathEnd = q;
    }
    m_strPath = u.substr(pathStart, pathEnd - pathStart);
    // A request needs a path, so a URL that ends after its host gets the root.
    if (m_strPath.empty()) m_strPath = "/";
}

namespace {
bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}
const char kHex[] = "0123456789ABCDEF";
} // namespace

// With size 5, "a&b" gives "a%26" and returns 4: the escape just fits with its NUL, and "b" would
// need a sixth byte. A null in gives an empty string.
int CUrl::urlEncode(const char* in, int length, char* out, int size) {
    if (!out || size <= 0) return 0;
    int written = 0;
    for (int i = 0; in && i < length; ++i) {
        // Unsigned, so that a byte above 127 gives a table index from 0 to 15 and not a negative
        // one.
        unsigned char c = static_cast<unsigned char>(in[i]);
        int need = (c == ' ' || keptAsIs(c)) ? 1 : 3;
        // Room for the whole encoded character and the NUL, or stop here.
        if (written + need + 1 > size) break;
        if (c == ' ') {
            out[written++] = '+';
        } else if (need == 1) {
            out[written++] = static_cast<char>(c);
        } else {
            out[written++] = '%';
            out[written++] = kHex[c >> 4];
            out[written++] = kHex[c & 0x0F];
        }
    }
    out[written] = '\0';
    return written;
}

std::string CUrl::urlEncode(const std::string& in) {
    std::string out;
    // Three characters per byte is the longest result, so the string does not grow again.
    out.reserve(in.size() * 3);
    for (unsigned char c : in) {
        if (c == ' ') {
            out += '+';
        } else if (keptAsIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

int CUrl::hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string CUrl::urlDecode(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            // Output is not read again, so "%2B" gives a plain "+" and "%252B" gives "%2B".
            out += ' ';
        } else if (c == '%' && i + 2 < in.size() && hexValue(in[i + 1]) >= 0 && hexValue(in[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

void CUrl::base64encode(const char* text, std::string& out) {
    if (!text || !*text) return;
    // The length comes from strlen, so the text ends at its first NUL byte.
    ZBase64::Encode(reinterpret_cast<const unsigned char*>(text), std::strlen(text), out);
}

} // namespace GEngine
