/*
 * Computes an MD5 digest over bytes that may arrive in pieces of any size. The update method fills
 * a 64-byte buffer and passes each full block to transform, which folds it into the four state
 * words; finalize then pads the message through the same path and writes out the digest. Text can
 * be had only after finalize, and from then on the object takes no more bytes.
 */
#include "FzClient/http/MD5.h"

#include <cstring>

namespace GEngine {
namespace {

// Needs n from 1 to 31, since a shift by 32 would be undefined; the shift table holds 4 to 23.
inline uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

const int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                        5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                        4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                        6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

} // namespace

MD5::MD5() : m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, m_buffer{}, m_digest{} {}

// Takes over the file: it is closed here, so the caller must not use or close it afterwards. A
// read error ends the loop like the end of the file does.
MD5::MD5(FILE* file) : MD5() {
    if (file) {
        unsigned char piece[1024];
        size_t n;
        while ((n = std::fread(piece, 1, sizeof piece, file)) > 0) update(piece, static_cast<unsigned int>(n));
        std::fclose(file);
    }
    finalize();
}

void MD5::transform(const unsigned char block[64]) {
    uint32_t m[16];
    // Words are built byte by byte, lowest byte first, so the result does not depend on the
    // machine's byte order: 01 02 03 04 gives 0x04030201.
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[i * 4]) | (uint32_t(block[i * 4 + 1]) << 8) | (uint32_t(block[i * 4 + 2]) << 16) |
               (uint32_t(block[i * 4 + 3]) << 24);
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // The index walks the 16 words in another order in each round and the mask keeps it in
            // 0 to 15: i = 16 gives 81 & 15 = 1, i = 17 gives 86 & 15 = 6.
            g = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        uint32_t next = b + rotl(a + f + kSine[i] + m[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adding to the old state, not replacing it, chains each block to those before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MD5::update(const unsigned char* data, unsigned int length) {
    if (m_finalized || !data) return;
    // The buffer's fill is derived from the bit count, so it must be read before the count grows:
    // 70 bytes so far are 560 bits, and 70 & 63 = 6 are waiting.
    size_t used = static_cast<size_t>((m_bitCount >> 3) & 63);
    m_bitCount += static_cast<uint64_t>(length) << 3;
    size_t i = 0;
    if (used) {
        size_t take = 64 - used;
        if (take > length) take = length;
        std::memcpy(m_buffer + used, data, take);
        i = take;
        // Still short of a full block: the bytes stay in the buffer for the next call.
        if (used + take < 64) return;
        transform(m_buffer);
    }
    for (; i + 64 <= length; i += 64) transform(data + i);
    std::memcpy(m_buffer, data + i, length - i);
}

void MD5::update(const std::string& bytes) {
    update(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
}

void MD5::finalize() {
    if (m_finalized) return;
    unsigned char lengthBytes[8];
    // The length is saved before padding, because the update calls below also raise m_bitCount.
    for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<unsigned char>(m_bitCount >> (8 * i));
    static const unsigned char kPad[64] = {0x80};
    size_t used = static_cast<size_t>((m_bitCount >> 3) & 63);
    // Padding leaves exactly 8 bytes of a block for the length: with 3 bytes used it is 53 (3 + 53
    // + 8 = 64), with 60 used it is 60 and runs into a second block (128).
    unsigned int padLen = static_cast<unsigned int>(used < 56 ? 56 - used : 120 - used);
    update(kPad, padLen);
    update(lengthBytes, 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m_digest[i * 4 + j] = static_cast<unsigned char>(m_state[i] >> (8 * j));
    // Set last, since update ignores its input once this is true.
    m_finalized = true;
}

std::string MD5::hexDigest() const {
    if (!m_finalized) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[i * 2] = kHex[m_digest[i] >> 4];
        out[i * 2 + 1] = kHex[m_digest[i] & 15];
    }
    return out;
}

char* MD5::hex_digest() const {
    char* text = new char[33];
    std::string hex = hexDigest();
    std::memcpy(text, hex.c_str(), hex.size() + 1);
    return text;
}

std::string MD5::hexOf(const std::string& bytes) {
    MD5 md5;
    md5.update(bytes);
    md5.finalize();
    return md5.hexDigest();
}

} // namespace GEngine
