#include "FzClient/http/CHttpBodyReader.h"

#include "FzClient/http/CHttpMethod.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzClient/http/CUrl.h"
#include "FzClient/http/IMethodDelegate.h"

#include <cstring>

namespace GEngine {
namespace {

std::string lowerTrimmed(const char* text) {
    std::string s = text ? text : "";
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    s = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Decimal with optional blanks around it; false for anything else.
bool parseLength(const char* text, uint64_t& out) {
    std::string s = lowerTrimmed(text);
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = 0;
    for (char c : s) out = out * 10 + static_cast<uint64_t>(c - '0');
    return true;
}

// A thread keeps one inflate state between replies: making one costs two
// allocations (about 40 KB) and their first touch, more than inflating a reply
// of a few hundred bytes does. A second reader at once on the thread makes its own.
struct SpareInflate {
    z_stream* stream = nullptr;
    ~SpareInflate() {
        if (!stream) return;
        inflateEnd(stream);
        delete stream;
    }
};
thread_local SpareInflate t_spare;

z_stream* takeInflate(int windowBits) {
    z_stream* s = t_spare.stream;
    t_spare.stream = nullptr;
    if (s && inflateReset2(s, windowBits) == Z_OK) return s;
    if (s)
        inflateEnd(s);
    else
        s = new z_stream;
    std::memset(s, 0, sizeof *s);
    if (inflateInit2(s, windowBits) == Z_OK) return s;
    delete s;
    return nullptr;
}

void giveInflate(z_stream* s) {
    if (!t_spare.stream) {
        t_spare.stream = s;
        return;
    }
    inflateEnd(s);
    delete s;
}

} // namespace

CHttpBodyReader::CHttpBodyReader() = default;

CHttpBodyReader::~CHttpBodyReader() { endDecoder(); }

bool CHttpBodyReader::initHttpBodyReader(const CHttpURLResponse& response, IMethodDelegate* delegate,
                                         const CHttpMethod* method) {
    m_pDelegate = delegate;
    m_pMethod = method;
    m_nMaxDecoded = method ? method->maxBodyBytes() : 0;
    bool hasLength = false;
    if (const char* length = response.valueForHeader("content-length")) {
        if (!parseLength(length, m_nRemaining)) return false;
        hasLength = true;
    }
    std::string transfer = lowerTrimmed(response.valueForHeader("transfer-encoding"));
    m_bChunked = transfer.size() >= 7 && transfer.compare(transfer.size() - 7, 7, "chunked") == 0;
    std::string encoding = lowerTrimmed(response.valueForHeader("content-encoding"));
    if (encoding == "gzip" || encoding == "deflate") {
        m_nDecoder = encoding == "gzip" ? DECODER_GZIP : DECODER_DEFLATE;
        // 15 + 32: zlib or gzip header, whichever comes; 15: the zlib format.
        int windowBits = m_nDecoder == DECODER_GZIP ? 15 + 32 : 15;
        m_pStream = takeInflate(windowBits);
        if (!m_pStream) return false;
        m_bStreamInit = true;
    }
    int status = response.getStatusCode();
    bool noBody = (status >= 100 && status < 200) || status == 204 || status == 304;
    if (noBody || (!m_bChunked && hasLength && m_nRemaining == 0)) {
        // These statuses end with the head whatever framing the fields name; an
        // explicit length of 0 means the body is complete with the head too.
        m_bChunked = false;
        m_bLengthKnown = true;
        m_nRemaining = 0;
        complete();
    } else if (m_bChunked) {
        m_bLengthKnown = true;
    } else {
        m_bLengthKnown = hasLength;
        // An uncompressed body that says it will pass the cap fails before its
        // first byte.
        if (hasLength && m_nDecoder == DECODER_NONE && m_nMaxDecoded && m_nRemaining > m_nMaxDecoded) {
            m_bTooLarge = true;
            m_bFailed = true;
        }
    }
    return true;
}

CHttpBodyReader::eResult CHttpBodyReader::complete() {
    if (m_bStreamInit && !m_bStreamEnd) {
        // The body ended inside the compressed stream: the reply was cut short.
        // A decoder that never saw a byte is an empty body, which is fine.
        if (m_pStream->total_in != 0) {
            m_bFailed = true;
            endDecoder();
            return BODY_ERROR;
        }
    }
    endDecoder();
    m_bComplete = true;
    return BODY_COMPLETE;
}

void CHttpBodyReader::endDecoder() {
    if (m_bStreamInit) {
        giveInflate(m_pStream);
        m_pStream = nullptr;
        m_bStreamInit = false;
    }
}

bool CHttpBodyReader::deliver(const char* data, size_t length) {
    if (!length) return true;
    // Counted before the bytes go anywhere: a small compressed body can inflate
    // without end.
    if (m_nMaxDecoded && length > m_nMaxDecoded - m_nDecoded) {
        m_bTooLarge = true;
        return false;
    }
    m_nDecoded += length;
    if (m_pDelegate) m_pDelegate->didReceiveData(m_pMethod, const_cast<char*>(data), static_cast<unsigned>(length));
    return true;
}

bool CHttpBodyReader::gzipRead(const char* data, size_t length) {
    if (m_nDecoder == DECODER_NONE) {
        for (size_t off = 0; off < length;) {
            size_t n = length - off > kOutputBytes ? kOutputBytes : length - off;
            if (!deliver(data + off, n)) return false;
            off += n;
        }
        return true;
    }
    // Bytes after the end of the compressed stream carry nothing.
    if (m_bStreamEnd || !m_bStreamInit) return true;
    m_pStream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    m_pStream->avail_in = static_cast<uInt>(length);
    for (;;) {
        m_pStream->next_out = reinterpret_cast<Bytef*>(m_out);
        m_pStream->avail_out = kOutputBytes;
        int rc = inflate(m_pStream, Z_NO_FLUSH);
        size_t produced = kOutputBytes - m_pStream->avail_out;
        if (rc == Z_STREAM_END) {
            m_bStreamEnd = true;
            return deliver(m_out, produced);
        }
        // No progress possible until more input comes: normal, also right after
        // an output buffer that came back exactly full.
        if (rc == Z_BUF_ERROR) return deliver(m_out, produced);
        if (rc != Z_OK) return false;
        if (!deliver(m_out, produced)) return false;
        if (m_pStream->avail_out != 0 && m_pStream->avail_in == 0) return true;
    }
}

bool CHttpBodyReader::chunkSizeFromLine() {
    // Size in hexadecimal before any ";" (extensions are ignored).
    size_t end = m_strLine.find(';');
    std::string text = m_strLine.substr(0, end);
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return false;
    uint64_t size = 0;
    for (size_t i = b; i <= e; ++i) {
        int v = CUrl::hexValue(text[i]);
        if (v < 0 || size > (UINT64_C(1) << 40)) return false;
        size = size * 16 + static_cast<uint64_t>(v);
    }
    m_nChunkSize = size;
    m_nChunkRead = 0;
    return true;
}

CHttpBodyReader::eResult CHttpBodyReader::parseChunked(const char* data, size_t length) {
    size_t i = 0;
    while (i < length) {
        if (m_chunkState == CHUNK_DATA) {
            uint64_t want = m_nChunkSize - m_nChunkRead;
            size_t n = length - i < want ? length - i : static_cast<size_t>(want);
            if (!gzipRead(data + i, n)) return BODY_ERROR;
            i += n;
            m_nChunkRead += n;
            if (m_nChunkRead == m_nChunkSize) m_chunkState = CHUNK_DATA_END;
            continue;
        }
        char c = data[i++];
        if (c == '\r') continue;
        if (c != '\n') {
            if (m_strLine.size() >= kMaxLineBytes) return BODY_ERROR;
            m_strLine += c;
            continue;
        }
        switch (m_chunkState) {
        case CHUNK_SIZE:
            if (!chunkSizeFromLine()) return BODY_ERROR;
            m_chunkState = m_nChunkSize == 0 ? CHUNK_TRAILER : CHUNK_DATA;
            break;
        case CHUNK_DATA_END:
            // The line end after a chunk's data.
            m_chunkState = CHUNK_SIZE;
            break;
        case CHUNK_TRAILER:
            // Trailer fields end with an empty line, which ends the body.
            if (m_strLine.empty()) {
                m_strLine.clear();
                if (i < length) m_bExtraBytes = true;
                return complete();
            }
            break;
        case CHUNK_DATA:
            break;
        }
        m_strLine.clear();
    }
    return BODY_MORE;
}

CHttpBodyReader::eResult CHttpBodyReader::parseHttpBody(const char* data, size_t length) {
    if (m_bFailed) return BODY_ERROR;
    if (m_bComplete) {
        if (length) m_bExtraBytes = true;
        return BODY_COMPLETE;
    }
    eResult result;
    if (m_bChunked) {
        result = parseChunked(data, length);
    } else if (m_bLengthKnown) {
        size_t n = length < m_nRemaining ? length : static_cast<size_t>(m_nRemaining);
        if (n < length) m_bExtraBytes = true;
        if (!gzipRead(data, n)) {
            result = BODY_ERROR;
        } else {
            m_nRemaining -= n;
            result = m_nRemaining == 0 ? complete() : BODY_MORE;
        }
    } else {
        result = gzipRead(data, length) ? BODY_MORE : BODY_ERROR;
    }
    if (result == BODY_ERROR) {
        m_bFailed = true;
        endDecoder();
    }
    return result;
}

CHttpBodyReader::eResult CHttpBodyReader::peerClosed() {
    if (m_bComplete) return BODY_COMPLETE;
    if (m_bFailed || m_bLengthKnown) {
        m_bFailed = true;
        endDecoder();
        return BODY_ERROR;
    }
    return complete();
}

} // namespace GEngine
