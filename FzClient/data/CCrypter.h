#pragma once
#include <cstdint>

namespace GEngine {

class IRandomSource;

// Block cipher for the store purchase receipt: TEA with 16 rounds in the padded,
// chained mode the game server deciphers. The fill bytes are random, drawn from
// the program's random source (tests install a fixed one).
class CCrypter {
public:
    // Enciphers len bytes of src from pos with a 16-byte key into dst. Returns the
    // result length, or -1 (dst untouched) when dstLen is too small or an
    // argument is invalid.
    static int Encrypt(const unsigned char* src, int pos, int len, const unsigned char* key, unsigned char* dst,
                       int dstLen);
    // The same with an explicit random source (null: the program's source).
    static int Encrypt(const unsigned char* src, int pos, int len, const unsigned char* key, unsigned char* dst,
                       int dstLen, IRandomSource* random);

    // Result length for len input bytes: len plus fill plus 10, a multiple of 8;
    // -1 for a negative or too large len.
    static int encryptedLength(int len);

    // One TEA block with 16 rounds, words big-endian in the block and the key.
    static void encipherBlock(const unsigned char in[8], const unsigned char key[16], unsigned char out[8]);
};

} // namespace GEngine
