/*
 * Decodes integers, floats and raw runs from a byte buffer without reading past its size. The
 * typed reads all end in view(), which checks the length, advances the position and hands back a
 * pointer, while seek() and skip() move the position after their own checks. A failure clears
 * m_ok, which nothing here sets again, so later calls fail too.
 */
#include "FzCore/base/CByteReader.h"

#include <cstring>

namespace GEngine {

bool CByteReader::seek(uint64_t offset) {
    // Compared in 64 bits before the cast, so an offset too large for size_t cannot be cut down to
    // a valid one.
    if (!m_ok || offset > m_size) return m_ok = false;
    m_pos = static_cast<size_t>(offset);
    return true;
}

bool CByteReader::skip(uint64_t n) {
    if (!has(n)) return m_ok = false;
    m_pos += static_cast<size_t>(n);
    return true;
}

const uint8_t* CByteReader::view(size_t n) {
    if (!has(n)) {
        m_ok = false;
        return nullptr;
    }
    const uint8_t* p = m_data + m_pos;
    m_pos += n;
    return p;
}

bool CByteReader::bytes(void* out, size_t n) {
    const uint8_t* p = view(n);
    if (!p) return false;
    if (n) std::memcpy(out, p, n);
    return true;
}

std::string CByteReader::str(size_t n) {
    const uint8_t* p = view(n);
    return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
}

uint8_t CByteReader::u8() {
    const uint8_t* p = view(1);
    return p ? p[0] : 0;
}

uint16_t CByteReader::u16le() {
    const uint8_t* p = view(2);
    return p ? static_cast<uint16_t>(p[0] | p[1] << 8) : 0;
}

uint32_t CByteReader::u32le() {
    const uint8_t* p = view(4);
    return p ? static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                   static_cast<uint32_t>(p[3]) << 24
             : 0;
}

uint64_t CByteReader::u64le() {
    uint64_t lo = u32le();
    uint64_t hi = u32le();
    // With 6 bytes left the low half reads but the high half fails; testing m_ok gives 0 rather
    // than half a value.
    return m_ok ? lo | hi << 32 : 0;
}

uint16_t CByteReader::u16be() {
    const uint8_t* p = view(2);
    return p ? static_cast<uint16_t>(p[0] << 8 | p[1]) : 0;
}

uint32_t CByteReader::u32be() {
    const uint8_t* p = view(4);
    return p ? static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
                   static_cast<uint32_t>(p[3])
             : 0;
}

float CByteReader::f32le() {
    uint32_t bits = u32le();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace GEngine
