#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace GEngine {

// MD5 message digest (RFC 1321), given as lower-case hexadecimal text.
class MD5 {
public:
    MD5();
    // Digests the whole file from its current position in pieces of 1024 bytes,
    // closes it and finalizes. A null file gives the digest of no bytes.
    explicit MD5(FILE* file);

    // Adds bytes; ignored after finalize.
    void update(const unsigned char* data, unsigned int length);
    void update(const std::string& bytes);
    // Completes the digest; a second call changes nothing.
    void finalize();
    // A new 33-byte text (32 digits and a NUL) for the caller to delete[]; an
    // empty text before finalize.
    char* hex_digest() const;
    // The same as a string.
    std::string hexDigest() const;

    // The digest of a text in one call.
    static std::string hexOf(const std::string& bytes);

private:
    void transform(const unsigned char block[64]);

    uint32_t m_state[4];
    uint64_t m_bitCount = 0;
    unsigned char m_buffer[64];
    unsigned char m_digest[16];
    bool m_finalized = false;
};

} // namespace GEngine
