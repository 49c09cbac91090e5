/*
 * Builds scripted replies and gzip bodies. The Reply steps only set fields and return the same
 * object, so they can be chained; header calls add up, while a repeated delay or chunk replaces
 * the earlier value. The gzip functions feed a GzipWriter, mark the final piece as last and take
 * its output, which is empty once zlib has failed.
 */
#include "tools/devserver/lib/Reply.h"

#include <zlib.h>

namespace devserver {

Reply Reply::raw(std::string body, int status) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Reply& Reply::delay(int ms) {
    delayMs = ms;
    return *this;
}

Reply& Reply::chunk(size_t pieceBytes) {
    chunked = true;
    // At least 1, because a chunk of size 0 marks the end of a chunked body.
    chunkBytes = pieceBytes ? pieceBytes : 1;
    return *this;
}

Reply& Reply::gzip() {
    encoding = BodyEncoding::Gzip;
    return *this;
}

Reply& Reply::identity() {
    encoding = BodyEncoding::Identity;
    return *this;
}

Reply& Reply::dropBeforeHead() {
    drop = Drop::BeforeHead;
    return *this;
}

Reply& Reply::dropMidBody(size_t bytesSent) {
    drop = Drop::MidBody;
    dropAfterBytes = bytesSent;
    return *this;
}

Reply& Reply::trickle(int intervalMs) {
    trickleMs = intervalMs;
    return *this;
}

Reply& Reply::header(const std::string& name, const std::string& value) {
    headers.emplace_back(name, value);
    return *this;
}

namespace {

// Streams pieces through one deflate stream into out.
class GzipWriter {
public:
    GzipWriter() {
        // 15 window bits + 16: a gzip header and trailer instead of zlib's.
        m_ok = deflateInit2(&m_zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~GzipWriter() {
        if (m_ok) deflateEnd(&m_zs);
    }
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;

    // Returns once the piece is consumed or, for the last one, once the trailer is out. zlib may
    // hold compressed bytes back until a later call, and the loop empties the buffer into m_out as
    // often as needed.
    bool add(const char* data, size_t length, bool last) {
        if (!m_ok) return false;
        m_zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_zs.avail_in = static_cast<uInt>(length);
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        char buffer[16384];
        for (;;) {
            m_zs.next_out = reinterpret_cast<Bytef*>(buffer);
            m_zs.avail_out = sizeof buffer;
            const int rc = deflate(&m_zs, flush);
            if (rc == Z_STREAM_ERROR) return m_ok = false;
            m_out.append(buffer, sizeof buffer - m_zs.avail_out);
            if (last ? rc == Z_STREAM_END : m_zs.avail_in == 0) return true;
        }
    }
    std::string take() { return m_ok ? std::move(m_out) : std::string(); }

private:
    // Zeroed because deflateInit2 reads the allocator fields, and null there selects zlib's own.
    z_stream m_zs{};
    bool m_ok = false;
    std::string m_out;
};

} // namespace

std::string gzipBytes(const std::string& bytes) {
    GzipWriter writer;
    writer.add(bytes.data(), bytes.size(), true);
    return writer.take();
}

std::string gzipFill(const std::string& prefix, char fill, unsigned long long count) {
    GzipWriter writer;
    writer.add(prefix.data(), prefix.size(), false);
    const std::string block(1 << 16, fill);
    // Stops with 1 to 65536 bytes left for the closing call, or 0 when count was 0. For 200000,
    // three blocks take 196608 and the last call adds 3392.
    while (count > block.size()) {
        if (!writer.add(block.data(), block.size(), false)) return std::string();
        count -= block.size();
    }
    writer.add(block.data(), static_cast<size_t>(count), true);
    return writer.take();
}

} // namespace devserver
