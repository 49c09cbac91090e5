/*
 * Pads a message with random bytes and zeros to whole 8-byte blocks, then enciphers it with
 * 16-round TEA, chaining each block to the one before. Encrypt sizes the result with
 * encryptedLength, builds the padded text in its own buffer and runs encipherBlock over it.
 */
#include "FzClient/data/CCrypter.h"

#include "FzCore/base/IRandomSource.h"

#include <climits>
#include <cstring>
#include <vector>

namespace GEngine {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kRounds = 16;

uint32_t loadBe(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void storeBe(uint32_t v, unsigned char* p) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

unsigned char randomByte(IRandomSource* random) { return static_cast<unsigned char>(random->next() & 0xFF); }

} // namespace

void CCrypter::encipherBlock(const unsigned char in[8], const unsigned char key[16], unsigned char out[8]) {
    uint32_t y = loadBe(in), z = loadBe(in + 4);
    const uint32_t k0 = loadBe(key), k1 = loadBe(key + 4), k2 = loadBe(key + 8), k3 = loadBe(key + 12);
    // The sum grows before each round uses it; the wrap at 32 bits is part of the cipher.
    uint32_t sum = 0;
    for (int i = 0; i < kRounds; ++i) {
        sum += kDelta;
        y += ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
        z += ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
    }
    storeBe(y, out);
    storeBe(z, out + 4);
}

int CCrypter::encryptedLength(int len) {
    if (len < 0) return -1;
    // Length 5 gives 15 % 8 = 7, so fill 1 and total 16; length 6 gives fill 0 and also 16. The
    // wide type keeps lengths near INT_MAX from overflowing.
    const long long fill = (8 - (static_cast<long long>(len) + 10) % 8) % 8;
    const long long total = static_cast<long long>(len) + fill + 10;
    return total > INT_MAX ? -1 : static_cast<int>(total);
}

int CCrypter::Encrypt(const unsigned char* src, int pos, int len, const unsigned char* key, unsigned char* dst,
                      int dstLen) {
    return Encrypt(src, pos, len, key, dst, dstLen, nullptr);
}

int CCrypter::Encrypt(const unsigned char* src, int pos, int len, const unsigned char* key, unsigned char* dst,
                      int dstLen, IRandomSource* random) {
    const int total = encryptedLength(len);
    if (total < 0 || pos < 0 || !key || !dst || (len > 0 && !src) || dstLen < total) return -1;
    if (!random) random = getRandomSource();

    // Plain stream: fill count in the low 3 bits of a random byte, the fill, two
    // more random bytes, the data, seven zeros.
    const int fill = total - len - 10;
    std::vector<unsigned char> plain(static_cast<size_t>(total), 0);
    // The mask clears the low 3 bits, which hold a fill of 0 to 7.
    plain[0] = static_cast<unsigned char>((randomByte(random) & 0xF8) | fill);
    for (int i = 0; i < fill + 2; ++i) plain[1 + i] = randomByte(random);
    // Data starts after the count byte, the fill and two random bytes. The last seven bytes keep
    // the vector's zeros.
    if (len > 0) std::memcpy(plain.data() + 3 + fill, src + pos, static_cast<size_t>(len));

    unsigned char prevPlain[8] = {};   // Q: the previous block after chaining
    unsigned char prevCipher[8] = {};  // C: the previous cipher block
    for (int off = 0; off < total; off += 8) {
        unsigned char x[8], c[8];
        // Both chains are zero for the first block, so it enters the cipher unchanged.
        for (int i = 0; i < 8; ++i) x[i] = plain[off + i] ^ (off == 0 ? prevPlain[i] : prevCipher[i]);
        encipherBlock(x, key, c);
        // Must come before prevPlain is overwritten below, since it mixes in the previous block's
        // value.
        for (int i = 0; i < 8; ++i) c[i] ^= prevPlain[i];
        std::memcpy(dst + off, c, 8);
        std::memcpy(prevPlain, x, 8);
        std::memcpy(prevCipher, c, 8);
    }
    return total;
}

} // namespace GEngine
