#pragma once
// Builders of reply bodies for the decoding tests: zlib and gzip streams made
// with the real zlib, and chunked framing.
#include "tests/support/ZlibPack.h"

#include <string>
#include <vector>
#include <zlib.h>

namespace httptest {

inline std::string compress(const std::string& in, int windowBits, int level = Z_DEFAULT_COMPRESSION) {
    return tillora::test::zlibPack(in, windowBits, level);
}

inline std::string gzip(const std::string& in) { return compress(in, 31); }
inline std::string zlibDeflate(const std::string& in) { return compress(in, 15); }

// A length P such that inflating the first P bytes of the stream in one go
// gives exactly n bytes: a read of those P bytes fills an n-byte output buffer
// exactly and leaves no input. 0 when the stream has no such point.
inline size_t prefixInflatingExactly(const std::string& packed, size_t n, int windowBits = 47) {
    auto inflated = [&](size_t p, size_t& left) {
        z_stream s{};
        inflateInit2(&s, windowBits);
        std::string out(n + 1024, '\0');
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        s.avail_in = static_cast<uInt>(p);
        s.next_out = reinterpret_cast<Bytef*>(&out[0]);
        s.avail_out = static_cast<uInt>(out.size());
        inflate(&s, Z_NO_FLUSH);
        size_t got = s.total_out;
        left = s.avail_in;
        inflateEnd(&s);
        return got;
    };
    // The output only grows with the input: find the first prefix that reaches n.
    size_t lo = 1, hi = packed.size(), left = 0;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (inflated(mid, left) >= n)
            hi = mid;
        else
            lo = mid + 1;
    }
    return inflated(lo, left) == n && left == 0 ? lo : 0;
}

// Letters that compress, but not into long matches.
inline std::string letters(size_t n, unsigned seed) {
    std::string s(n, 'a');
    unsigned x = seed;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>('a' + (x >> 16) % 26);
    }
    return s;
}

// Frames the body as chunks of the given sizes (the rest in one last chunk),
// each size line carrying ext after a ";" when ext is not empty.
inline std::string chunked(const std::string& body, const std::vector<size_t>& sizes, const std::string& ext = "",
                           const std::string& trailer = "") {
    std::string out;
    size_t off = 0;
    auto one = [&](size_t n) {
        char line[32];
        snprintf(line, sizeof line, "%zx", n);
        out += line;
        if (!ext.empty()) out += ";" + ext;
        out += "\r\n" + body.substr(off, n) + "\r\n";
        off += n;
    };
    for (size_t n : sizes)
        if (off + n <= body.size() && n) one(n);
    if (off < body.size()) one(body.size() - off);
    out += "0\r\n" + trailer + "\r\n";
    return out;
}

// Bytes that do not compress well, the same on every run.
inline std::string noise(size_t n, unsigned seed = 1) {
    std::string s(n, '\0');
    unsigned x = seed;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>(x >> 16);
    }
    return s;
}

// A 206 reply carrying body as the bytes from..from+size-1 of a total-byte file.
inline std::string partialReply(const std::string& body, size_t from, size_t total) {
    return "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(from) + "-" +
           std::to_string(total - 1) + "/" + std::to_string(total) + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The "Range" field of a recorded request head, or "(none)".
inline std::string rangeOf(const std::string& head) {
    size_t at = head.find("\r\nRange: ");
    if (at == std::string::npos) return "(none)";
    at += 9;
    return head.substr(at, head.find("\r\n", at) - at);
}

} // namespace httptest
