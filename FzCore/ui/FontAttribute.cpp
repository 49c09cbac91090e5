/*
 * Finds and copies glyph bitmaps by byte offset. getGbkOffset() turns a character into an offset
 * inside a set, and readGlyph() checks an offset against the set's extent before copying from
 * memory or asking the file.
 */
#include "FzCore/ui/FontAttribute.h"

#include <cstring>

#include "FzCore/ui/IGlyphSource.h"

namespace GEngine {

unsigned getGbkOffset(unsigned char hi, unsigned char lo, unsigned glyphSize) {
    if (hi < 0x81 || hi > 0xFE || lo < 0x40 || lo > 0xFE) return 0;
    // A lead byte owns 190 cells: trail bytes 0x40 to 0xFE without 0x7F. The pair 0x82, 0x80 gives
    // 190 + 64 - 1 = 253.
    const unsigned index = (hi - 0x81u) * 190u + (lo - 0x40u) - (lo >= 0x80 ? 1u : 0u);
    return glyphSize * index;
}

namespace {
// Rows fill whole bytes: a width of 12 takes 16 bits, so 12 rows take 24 bytes.
int rowBitsOf(int width) { return (width + 7) / 8 * 8; }
} // namespace

FontAttribute::FontAttribute(std::shared_ptr<const IGlyphSource> file, int width, int height, int size, int style,
                             int dataOffset, uint64_t dataBytes)
    : m_mode(kSourceFile), m_style(style), m_size(size), m_width(width), m_rowBits(rowBitsOf(width)),
      m_height(height), m_glyphSize(height * rowBitsOf(width) / 8), m_file(std::move(file)),
      m_dataOffset(dataOffset), m_dataBytes(dataBytes) {}

// m_dataBytes is declared before m_block, so the size is read before the block is moved.
FontAttribute::FontAttribute(std::vector<uint8_t> block, int width, int height, int size, int style)
    : m_mode(kSourceMemory), m_style(style), m_size(size), m_width(width), m_rowBits(rowBitsOf(width)),
      m_height(height), m_glyphSize(height * rowBitsOf(width) / 8), m_dataBytes(block.size()),
      m_block(std::move(block)) {}

FontAttribute::~FontAttribute() = default;

bool FontAttribute::hasSource() const {
    if (m_glyphSize <= 0) return false;
    return m_mode == kSourceFile ? m_file != nullptr : !m_block.empty();
}

bool FontAttribute::readGlyph(uint64_t offset, uint8_t* out) const {
    if (m_glyphSize <= 0) return false;
    const size_t n = static_cast<size_t>(m_glyphSize);
    // Subtracting after the first test keeps a huge offset from wrapping, as offset + n could.
    if (offset > m_dataBytes || n > m_dataBytes - offset || !hasSource()) {
        std::memset(out, 0, n);
        return false;
    }
    if (m_mode == kSourceMemory) {
        std::memcpy(out, m_block.data() + offset, n);
        return true;
    }
    return m_file->read(static_cast<uint64_t>(m_dataOffset) + offset, out, n);
}

} // namespace GEngine
