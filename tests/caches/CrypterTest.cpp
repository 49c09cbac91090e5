/*
 * Checks the encryption against a decryptor written here independently, so an error shared by both
 * directions of one implementation cannot hide. CountingSource replaces the random numbers with a
 * known sequence, which makes the fill bytes predictable. Encrypted data goes through
 * decryptStream, which undoes the chaining around teaDecipher16, and the plain stream is then
 * compared piece by piece. Further tests cover the output size, the choice of random source,
 * refused arguments and the effect of the key.
 */
#include "FzClient/data/CCrypter.h"
#include "FzCore/base/IRandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace GEngine;

namespace {

// Counts up from a seed, so every fill byte is known.
class CountingSource : public IRandomSource {
public:
    explicit CountingSource(uint32_t seed) : m_next(seed) {}
    // The added 0x5A00 leaves the lowest byte alone, so that byte is the counter itself: seed 7
    // gives 0x07076107, and the low bytes run 7, 8, 9.
    uint32_t next() override { return m_next++ * 0x01010101u + 0x5A00; }

private:
    uint32_t m_next;
};

const unsigned char kKey[16] = {'t', 'e', 's', 't', '-', 'r', 'e', 'c', 'e', 'i', 'p', 't', '-', 'k', 'e', 'y'};

// Reads the most significant byte first: 01 02 03 04 becomes 0x01020304.
uint32_t be(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Deciphering as the game server does it, written on its own: TEA with 16 rounds
// backwards, then the chaining undone block by block.
void teaDecipher16(const unsigned char in[8], const unsigned char key[16], unsigned char out[8]) {
    uint32_t y = be(in), z = be(in + 4);
    const uint32_t a = be(key), b = be(key + 4), c = be(key + 8), d = be(key + 12);
    const uint32_t delta = 0x9E3779B9u;
    // Starts at the sum that 16 encrypting rounds end with and counts down to 0. The product wraps
    // to 0xE3779B90, which unsigned arithmetic allows.
    uint32_t sum = delta * 16;
    for (int n = 0; n < 16; ++n) {
        // Encryption changes y first and z second, so z has to be undone before y.
        z -= ((y << 4) + c) ^ (y + sum) ^ ((y >> 5) + d);
        y -= ((z << 4) + a) ^ (z + sum) ^ ((z >> 5) + b);
        sum -= delta;
    }
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(y >> (24 - 8 * i));
        out[4 + i] = static_cast<unsigned char>(z >> (24 - 8 * i));
    }
}

// Returns the plain stream (fill header, fill, data, zeros).
std::vector<unsigned char> decryptStream(const std::vector<unsigned char>& cipher, const unsigned char key[16]) {
    std::vector<unsigned char> plain(cipher.size());
    unsigned char prevX[8] = {}, prevC[8] = {};
    for (size_t off = 0; off + 8 <= cipher.size(); off += 8) {
        unsigned char in[8], x[8];
        // The cipher block is first combined with the previous TEA output, and the result after
        // TEA with the previous cipher block. Both start as zeros for the first block.
        for (int i = 0; i < 8; ++i) in[i] = cipher[off + i] ^ prevX[i];
        teaDecipher16(in, key, x);
        for (int i = 0; i < 8; ++i) plain[off + i] = x[i] ^ (off == 0 ? 0 : prevC[i]);
        for (int i = 0; i < 8; ++i) {
            // Keeps x as it left TEA, before prevC was mixed in. Keeping the plain bytes instead
            // would garble everything from the third block on.
            prevX[i] = x[i];
            prevC[i] = cipher[off + i];
        }
    }
    return plain;
}

} // namespace

TEST(CCrypter, OutputLengthFollowsThePaddingRule) {
    struct Case {
        // The length is len + 10 rounded up to a multiple of 8, for one header byte, two random
        // bytes and seven zeros. So 6 gives 16 exactly, while 7 needs 17 and gets 24.
        int len, out;
    } cases[] = {{0, 16}, {6, 16}, {7, 24}, {1, 16}, {14, 24}, {15, 32}, {40, 56}};
    for (const Case& c : cases) {
        EXPECT_EQ(CCrypter::encryptedLength(c.len), c.out) << "len " << c.len;
        // One byte more than needed, so the pointer is not null even for length 0.
        std::vector<unsigned char> src(static_cast<size_t>(c.len) + 1, 'a');
        std::vector<unsigned char> dst(static_cast<size_t>(c.out));
        CountingSource rnd(1);
        EXPECT_EQ(CCrypter::Encrypt(src.data(), 0, c.len, kKey, dst.data(), c.out, &rnd), c.out) << "len " << c.len;
    }
    EXPECT_EQ(CCrypter::encryptedLength(-1), -1);
    // Adding the padding would overflow an int here, so the answer is -1 and not a wrapped size.
    EXPECT_EQ(CCrypter::encryptedLength(0x7FFFFFFF), -1);
}

TEST(CCrypter, ASeparateDecryptorRecoversEveryLengthFromZeroToForty) {
    for (int len = 0; len <= 40; ++len) {
        SCOPED_TRACE("len " + std::to_string(len));
        std::vector<unsigned char> src(static_cast<size_t>(len) + 3);
        for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<unsigned char>(i * 37 + 11);
        // Skips three bytes of the source, so an ignored offset shows up as wrong data.
        const int pos = 3;
        const int total = CCrypter::encryptedLength(len);
        std::vector<unsigned char> cipher(static_cast<size_t>(total));
        CountingSource rnd(static_cast<uint32_t>(len));
        ASSERT_EQ(CCrypter::Encrypt(src.data(), pos, len, kKey, cipher.data(), total, &rnd), total);

        std::vector<unsigned char> plain = decryptStream(cipher, kKey);
        const int fill = plain[0] & 7;
        // For length 5 the fill is 1 byte: 5 + 1 + 10 = 16.
        ASSERT_EQ(total, len + fill + 10);
        // The fill bytes and the two after them come from the random source in order.
        CountingSource expect(static_cast<uint32_t>(len));
        // The first random value supplies the upper five bits of the header; the lower three hold
        // the fill length.
        EXPECT_EQ(plain[0] & 0xF8, expect.next() & 0xF8);
        for (int i = 0; i < fill + 2; ++i) EXPECT_EQ(plain[1 + i], expect.next() & 0xFF) << "fill byte " << i;
        // The data follows the header, the fill and two more random bytes, at offset 1 + fill + 2.
        std::vector<unsigned char> data(plain.begin() + 3 + fill, plain.begin() + 3 + fill + len);
        EXPECT_EQ(data, std::vector<unsigned char>(src.begin() + pos, src.begin() + pos + len));
        for (int i = 0; i < 7; ++i) EXPECT_EQ(plain[static_cast<size_t>(total - 7 + i)], 0) << "trailing zero " << i;
    }
}

TEST(CCrypter, RandomBytesComeFromTheInstalledSource) {
    const unsigned char src[5] = {1, 2, 3, 4, 5};
    unsigned char a[16], b[16], c[16];
    CountingSource one(7), two(7);
    setRandomSource(&one);
    ASSERT_EQ(CCrypter::Encrypt(src, 0, 5, kKey, a, 16), 16);
    setRandomSource(&two);
    ASSERT_EQ(CCrypter::Encrypt(src, 0, 5, kKey, b, 16), 16);
    // Both sources are locals, so the installed pointer is cleared before they go away.
    setRandomSource(nullptr);
    EXPECT_EQ(std::vector<unsigned char>(a, a + 16), std::vector<unsigned char>(b, b + 16));
    CountingSource three(8);
    ASSERT_EQ(CCrypter::Encrypt(src, 0, 5, kKey, c, 16, &three), 16);
    EXPECT_NE(std::vector<unsigned char>(a, a + 16), std::vector<unsigned char>(c, c + 16));
}

TEST(CCrypter, AShortOutputOrABadArgumentWritesNothing) {
    const unsigned char src[8] = {};
    std::vector<unsigned char> dst(32, 0xEE);
    CountingSource rnd(1);
    // Seven bytes need 24, so 23 is one too few.
    EXPECT_EQ(CCrypter::Encrypt(src, 0, 7, kKey, dst.data(), 23, &rnd), -1);
    EXPECT_EQ(CCrypter::Encrypt(src, -1, 2, kKey, dst.data(), 32, &rnd), -1);
    EXPECT_EQ(CCrypter::Encrypt(src, 0, -2, kKey, dst.data(), 32, &rnd), -1);
    EXPECT_EQ(CCrypter::Encrypt(nullptr, 0, 2, kKey, dst.data(), 32, &rnd), -1);
    EXPECT_EQ(CCrypter::Encrypt(src, 0, 2, nullptr, dst.data(), 32, &rnd), -1);
    EXPECT_EQ(CCrypter::Encrypt(src, 0, 2, kKey, nullptr, 32, &rnd), -1);
    // One look after all the refusals is enough: any byte written by one of them would have
    // replaced an 0xEE.
    EXPECT_EQ(dst, std::vector<unsigned char>(32, 0xEE));
    EXPECT_EQ(CCrypter::Encrypt(nullptr, 0, 0, kKey, dst.data(), 16, &rnd), 16) << "no data needs no source";
}

TEST(CCrypter, TheKeyChangesEveryBlock) {
    const unsigned char src[20] = "same plain text....";
    unsigned char other[16];
    for (int i = 0; i < 16; ++i) other[i] = kKey[i];
    // A single flipped bit in the last key byte must show in each of the four blocks.
    other[15] ^= 1;
    unsigned char a[32], b[32];
    // Equal seeds give equal fill bytes, so the key is the only difference between the two runs.
    CountingSource r1(3), r2(3);
    ASSERT_EQ(CCrypter::Encrypt(src, 0, 20, kKey, a, 32, &r1), 32);
    ASSERT_EQ(CCrypter::Encrypt(src, 0, 20, other, b, 32, &r2), 32);
    for (int blk = 0; blk < 4; ++blk)
        EXPECT_NE(std::vector<unsigned char>(a + 8 * blk, a + 8 * blk + 8), std::vector<unsigned char>(b + 8 * blk, b + 8 * blk + 8))
            << "block " << blk;
}
