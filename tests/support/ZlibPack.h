#pragma once
// Compressed bodies made with the real zlib, for tests, benchmarks and fuzz seeds.
#include <string>
#include <zlib.h>

namespace tillora::test {

// windowBits 15 gives the zlib format ("deflate" as servers send it), 31 gzip.
inline std::string zlibPack(const std::string& in, int windowBits, int level = Z_DEFAULT_COMPRESSION) {
    z_stream s{};
    if (deflateInit2(&s, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::string();
    std::string out(deflateBound(&s, static_cast<uLong>(in.size())) + 64, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = reinterpret_cast<Bytef*>(&out[0]);
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// The inflated bytes of a zlib (15) or gzip (31) stream; fallback when the stream
// is damaged or cut short.
inline std::string zlibUnpack(const std::string& in, int windowBits, const std::string& fallback = "(not inflatable)") {
    z_stream s{};
    if (inflateInit2(&s, windowBits) != Z_OK) return fallback;
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    s.avail_in = static_cast<uInt>(in.size());
    std::string out;
    char buffer[65536];
    int rc;
    do {
        s.next_out = reinterpret_cast<Bytef*>(buffer);
        s.avail_out = sizeof buffer;
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - s.avail_out);
    } while (rc == Z_OK);
    inflateEnd(&s);
    return rc == Z_STREAM_END ? out : fallback;
}

} // namespace tillora::test
