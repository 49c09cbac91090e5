#pragma once
#include <cstddef>
#include <cstdint>

namespace GEngine {

// Where a glyph set read on demand takes its glyph bytes from (the open font
// file), so a set needs nothing of the file but its reads.
class IGlyphSource {
public:
    virtual ~IGlyphSource() = default;
    // Reads n bytes at offset; false (out zeroed) on a short or failed read.
    virtual bool read(uint64_t offset, void* out, size_t n) const = 0;
};

} // namespace GEngine
