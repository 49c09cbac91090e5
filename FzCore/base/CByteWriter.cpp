/*
 * Appends values to a byte string one byte at a time by shifting, so the result does not depend on
 * the host's byte order.
 */
#include "FzCore/base/CByteWriter.h"

#include <cstring>

namespace GEngine {

void CByteWriter::u16le(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
}

void CByteWriter::u32le(uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
}

void CByteWriter::u64le(uint64_t v) {
    u32le(static_cast<uint32_t>(v));
    u32le(static_cast<uint32_t>(v >> 32));
}

void CByteWriter::u16be(uint16_t v) {
    u8(static_cast<uint8_t>(v >> 8));
    u8(static_cast<uint8_t>(v));
}

void CByteWriter::u32be(uint32_t v) {
    for (int i = 3; i >= 0; --i) u8(static_cast<uint8_t>(v >> (8 * i)));
}

void CByteWriter::f32le(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32le(bits);
}

// Never grows the buffer: the four bytes must already be there, for instance from an earlier
// u32le(0), or nothing changes. With 12 bytes, offset 8 is accepted and 9 is not.
void CByteWriter::patchU32le(size_t offset, uint32_t v) {
    // Written so a huge offset cannot wrap past the check.
    if (offset > m_bytes.size() || m_bytes.size() - offset < 4) return;
    for (int i = 0; i < 4; ++i) m_bytes[offset + i] = static_cast<char>(v >> (8 * i));
}

} // namespace GEngine
