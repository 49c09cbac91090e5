#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace GEngine {

// Builds binary files in memory; the counterpart of CByteReader.
class CByteWriter {
public:
    void u8(uint8_t v) { m_bytes.push_back(static_cast<char>(v)); }
    void u16le(uint16_t v);
    void u32le(uint32_t v);
    void i32le(int32_t v) { u32le(static_cast<uint32_t>(v)); }
    void u64le(uint64_t v);
    void u16be(uint16_t v);
    void u32be(uint32_t v);
    void f32le(float v);
    void bytes(const void* data, size_t n) { m_bytes.append(static_cast<const char*>(data), n); }
    void str(const std::string& s) { m_bytes.append(s); }
    // n zero bytes.
    void zeros(size_t n) { m_bytes.append(n, '\0'); }
    // Overwrites 4 bytes at offset (for sizes and offsets known only later).
    void patchU32le(size_t offset, uint32_t v);

    size_t size() const { return m_bytes.size(); }
    const std::string& data() const { return m_bytes; }
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

} // namespace GEngine
