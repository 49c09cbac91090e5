/*
 * Splits the text of a reply head into version, status code, reason and a map of header fields.
 * setResponseHead clears the results of an earlier reply, then runs parseStateLine, whose returned
 * offset tells parseResponseHeaderField where the first field line starts. valueForHeader looks
 * names up in the map, which holds them in lower case.
 */
#include "FzClient/http/CHttpURLResponse.h"

namespace GEngine {

void CHttpURLResponse::setResponseHead(const std::string& head) {
    m_nStatusCode = 0;
    m_strReason.clear();
    m_strVersion.clear();
    m_fields.clear();
    size_t end = parseStateLine(head);
    // With a code of 0 (no leading digit in the second field) or 100, the field map stays empty.
    if (m_nStatusCode != 0 && m_nStatusCode != 100) parseResponseHeaderField(head, end);
}

size_t CHttpURLResponse::parseStateLine(const std::string& head) {
    size_t i = 0;
    int field = 0;
    bool inField = false;
    bool stopped = false;
    std::string status;
    for (; i < head.size(); ++i) {
        char c = head[i];
        if (c == '\n') {
            ++i;
            break;
        }
        if (stopped) continue;
        if (c == '\r') {
            stopped = true;
            continue;
        }
        if (c == ' ') {
            inField = false;
            continue;
        }
        // A field starts at the first character after a space, so a run of spaces counts as one
        // separator.
        if (!inField) {
            inField = true;
            ++field;
        }
        if (field == 1) {
            if (m_strVersion.size() < 31) m_strVersion += c;
        } else if (field == 2) {
            if (status.size() < 31) status += c;
        } else if (field == 3) {
            m_strReason += c;
        }
    }
    int code = 0;
    // The bound is tested before each digit is added, so code stays below 1000000 and cannot
    // overflow.
    for (size_t k = 0; k < status.size() && status[k] >= '0' && status[k] <= '9' && code < 100000; ++k)
        code = code * 10 + (status[k] - '0');
    m_nStatusCode = code;
    return i;
}

void CHttpURLResponse::parseResponseHeaderField(const std::string& head, size_t from) {
    // Line by line, so a damaged line without ":" cannot swallow the name of the
    // next field.
    size_t pos = from;
    while (pos < head.size()) {
        size_t eol = head.find("\r\n", pos);
        // A last line without CRLF is not stored.
        if (eol == std::string::npos) return;
        size_t colon = head.find(':', pos);
        // On the blank line eol equals pos, so no colon can lie before it and nothing is added.
        if (colon != std::string::npos && colon < eol) {
            std::string name = head.substr(pos, colon - pos);
            for (char& c : name)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            size_t v = colon + 1;
            while (v < eol && (head[v] == ' ' || head[v] == '\t')) ++v;
            // The first occurrence of a name wins.
            m_fields.emplace(std::move(name), head.substr(v, eol - v));
        }
        pos = eol + 2;
    }
}

const char* CHttpURLResponse::valueForHeader(const char* name) const {
    if (!name) return nullptr;
    auto it = m_fields.find(name);
    // The pointer refers to the map's own string: the next setResponseHead invalidates it.
    return it == m_fields.end() ? nullptr : it->second.c_str();
}

} // namespace GEngine
