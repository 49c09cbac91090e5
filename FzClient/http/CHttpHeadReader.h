#pragma once
#include "FzClient/http/CHttpURLResponse.h"

#include <cstddef>
#include <string>

namespace GEngine {

// Gathers a reply head from the bytes as they arrive, in pieces of any size. A
// line ends at CR LF; an empty line ends the head. Interim 1xx heads (100
// Continue) are dropped and reading goes on with the next head.
class CHttpHeadReader {
public:
    // Longest head accepted; a longer one is a broken reply.
    static constexpr size_t kMaxHeadBytes = 64 * 1024;

    // Takes bytes; returns how many belong to the head (the offset just past it
    // once complete). Bytes after that are body.
    size_t parseHttpHead(const char* data, size_t length);

    bool isComplete() const { return m_bComplete; }
    // A head too long or without an HTTP status line.
    bool failed() const { return m_bFailed; }
    CHttpURLResponse& response() { return m_response; }
    // Bytes gathered so far, the dropped interim heads included.
    size_t byteCount() const { return m_nCount; }

private:
    std::string m_strHead;
    CHttpURLResponse m_response;
    size_t m_nCount = 0;
    bool m_bComplete = false;
    bool m_bFailed = false;
};

} // namespace GEngine
