#include "FzClient/http/CHttpHeadReader.h"

namespace GEngine {

size_t CHttpHeadReader::parseHttpHead(const char* data, size_t length) {
    if (m_bComplete || m_bFailed) return 0;
    for (size_t i = 0; i < length; ++i) {
        char c = data[i];
        ++m_nCount;
        m_strHead += c;
        if (m_strHead.size() > kMaxHeadBytes) {
            m_bFailed = true;
            return i + 1;
        }
        if (c != '\n') continue;
        size_t n = m_strHead.size();
        if (n < 2 || m_strHead[n - 2] != '\r') continue; // a bare line feed ends nothing
        if (n == 2) {
            // Stray blank lines before a status line carry nothing.
            m_strHead.clear();
            continue;
        }
        if (n < 4 || m_strHead.compare(n - 4, 4, "\r\n\r\n") != 0) continue;
        m_response.setResponseHead(m_strHead);
        int status = m_response.getStatusCode();
        if (status >= 100 && status < 200 && status != 101) {
            m_strHead.clear();
            continue;
        }
        // Anything but "HTTP/x.y NNN ..." is not a reply we can read.
        if (status < 100 || status > 999 || m_response.getVersion().compare(0, 5, "HTTP/") != 0)
            m_bFailed = true;
        else
            m_bComplete = true;
        return i + 1;
    }
    return length;
}

} // namespace GEngine
