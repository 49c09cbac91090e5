#pragma once
#include <map>
#include <string>

namespace GEngine {

// The status line and header fields of a reply.
class CHttpURLResponse {
public:
    // Resets, then parses a whole head (status line, fields, blank line).
    void setResponseHead(const std::string& head);

    int getStatusCode() const { return m_nStatusCode; }
    const std::string& getReason() const { return m_strReason; }
    // The first field of the status line, such as "HTTP/1.1".
    const std::string& getVersion() const { return m_strVersion; }
    // The value for a lower-case name, or null.
    const char* valueForHeader(const char* name) const;
    const std::map<std::string, std::string>& fields() const { return m_fields; }

private:
    size_t parseStateLine(const std::string& head);
    void parseResponseHeaderField(const std::string& head, size_t from);

    int m_nStatusCode = 0;
    std::string m_strReason;
    std::string m_strVersion;
    std::map<std::string, std::string> m_fields;
};

} // namespace GEngine
