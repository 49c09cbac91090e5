#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <zlib.h>

namespace GEngine {

class CHttpMethod;
class CHttpURLResponse;
class IMethodDelegate;

// Decodes one reply body as its pieces arrive: by content length, chunked, or
// until the peer closes; then gzip or deflate through zlib. Decoded bytes go to
// the delegate's didReceiveData in pieces of at most 8192 bytes.
class CHttpBodyReader {
public:
    enum eResult { BODY_MORE = 0, BODY_COMPLETE = 1, BODY_ERROR = 2 };
    enum eDecoder { DECODER_NONE = 0, DECODER_GZIP = 1, DECODER_DEFLATE = 2 };
    static constexpr unsigned kOutputBytes = 8192;

    CHttpBodyReader();
    ~CHttpBodyReader();
    CHttpBodyReader(const CHttpBodyReader&) = delete;
    CHttpBodyReader& operator=(const CHttpBodyReader&) = delete;

    // Set up from the reply fields. False for fields that cannot be read (a
    // content length that is not a number). A body that is empty by its status
    // (1xx, 204, 304) or by a content length of 0 is complete at once.
    bool initHttpBodyReader(const CHttpURLResponse& response, IMethodDelegate* delegate, const CHttpMethod* method);

    // Takes the next bytes of the body.
    eResult parseHttpBody(const char* data, size_t length);
    // The peer closed: complete for a body that runs until close, else an error.
    eResult peerClosed();

    bool isComplete() const { return m_bComplete; }
    bool isLengthKnown() const { return m_bLengthKnown; }
    bool isChunked() const { return m_bChunked; }
    int decoder() const { return m_nDecoder; }
    // Bytes that came after the end of the body (a peer out of step).
    bool hadExtraBytes() const { return m_bExtraBytes; }
    uint64_t decodedBytes() const { return m_nDecoded; }
    // The decoded body passed the method's cap (CHttpMethod::maxBodyBytes), or
    // its content length says an uncompressed body will: then known at once
    // after initHttpBodyReader, and every piece parsed fails.
    bool tooLarge() const { return m_bTooLarge; }

private:
    enum eChunkState { CHUNK_SIZE, CHUNK_DATA, CHUNK_DATA_END, CHUNK_TRAILER };
    static constexpr size_t kMaxLineBytes = 4096;

    eResult complete();
    bool gzipRead(const char* data, size_t length);
    bool deliver(const char* data, size_t length);
    eResult parseChunked(const char* data, size_t length);
    bool chunkSizeFromLine();
    void endDecoder();

    // chunked state
    uint64_t m_nChunkSize = 0;
    uint64_t m_nChunkRead = 0;
    eChunkState m_chunkState = CHUNK_SIZE;
    std::string m_strLine;

    bool m_bLengthKnown = true;
    bool m_bChunked = false;
    bool m_bComplete = false;
    bool m_bFailed = false;
    bool m_bExtraBytes = false;
    uint64_t m_nRemaining = 0;
    uint64_t m_nDecoded = 0;
    uint64_t m_nMaxDecoded = 0;
    bool m_bTooLarge = false;

    IMethodDelegate* m_pDelegate = nullptr;
    const CHttpMethod* m_pMethod = nullptr;

    int m_nDecoder = DECODER_NONE;
    bool m_bStreamInit = false;
    bool m_bStreamEnd = false;
    z_stream* m_pStream = nullptr; // the thread's spare, or one of its own

    char m_out[kOutputBytes];
};

} // namespace GEngine
