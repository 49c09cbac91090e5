#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace GEngine {

// Bounded reader over bytes that came from outside (files that the resource
// update may replace, server bodies). Every read checks the remaining length;
// after the first failed read the reader stays failed and returns zeros, so a
// parser can read a whole record and check ok() once.
class CByteReader {
public:
    CByteReader(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(size) {}
    explicit CByteReader(const std::string& bytes) : CByteReader(bytes.data(), bytes.size()) {}

    bool ok() const { return m_ok; }
    size_t size() const { return m_size; }
    size_t pos() const { return m_pos; }
    size_t remaining() const { return m_ok ? m_size - m_pos : 0; }
    // True when n more bytes can be read.
    bool has(uint64_t n) const { return m_ok && n <= m_size - m_pos; }

    // Moves to an absolute offset; fails past the end (the end itself is allowed).
    bool seek(uint64_t offset);
    bool skip(uint64_t n);

    uint8_t u8();
    uint16_t u16le();
    uint32_t u32le();
    int32_t i32le() { return static_cast<int32_t>(u32le()); }
    uint64_t u64le();
    uint16_t u16be();
    uint32_t u32be();
    float f32le();
    // Copies n bytes out; fails (and copies nothing) when fewer remain.
    bool bytes(void* out, size_t n);
    std::string str(size_t n);
    // Pointer to the next n bytes without copying, or null when fewer remain.
    const uint8_t* view(size_t n);

    // Marks the reader failed, for checks a caller makes on values it read.
    void fail() { m_ok = false; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace GEngine
