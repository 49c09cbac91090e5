#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace GEngine {

class IGlyphSource;

// Offset of the GBK pair (hi, lo) in a GBK glyph set: its code position times the
// glyph size; 0 (the first glyph) for a pair outside the GBK ranges. 0x7F is not a
// trail byte, so trail bytes above it move down by one.
unsigned getGbkOffset(unsigned char hi, unsigned char lo, unsigned glyphSize);

// One bitmap glyph set: its size and style, glyph dimensions and where its glyphs
// come from (the open font file, or a memory block).
class FontAttribute {
public:
    enum { kSourceFile = 1, kSourceMemory = 2 };

    // Glyphs read on demand from the open font file; dataBytes is the extent of the
    // set's glyphs starting at dataOffset, as checked against the file.
    FontAttribute(std::shared_ptr<const IGlyphSource> file, int width, int height, int size, int style,
                  int dataOffset, uint64_t dataBytes);
    // Glyphs copied from a block of glyph bytes.
    FontAttribute(std::vector<uint8_t> block, int width, int height, int size, int style);
    ~FontAttribute();
    FontAttribute(const FontAttribute&) = delete;
    FontAttribute& operator=(const FontAttribute&) = delete;

    int sourceMode() const { return m_mode; }
    int fontStyle() const { return m_style; }
    int fontSize() const { return m_size; }
    int width() const { return m_width; }
    int rowBits() const { return m_rowBits; }
    int height() const { return m_height; }
    int glyphSize() const { return m_glyphSize; }
    int dataOffset() const { return m_dataOffset; }

    // A source to read from: the file (mode 1) or the memory block (mode 2).
    bool hasSource() const;
    // Copies the glyph at offset (relative to the set's first glyph) into out,
    // glyphSize() bytes. A glyph outside the set, or a failed read, gives an empty
    // glyph and false.
    bool readGlyph(uint64_t offset, uint8_t* out) const;

private:
    int m_mode;
    int m_style;
    int m_size;
    int m_width;
    int m_rowBits;
    int m_height;
    int m_glyphSize;
    std::shared_ptr<const IGlyphSource> m_file;
    int m_dataOffset = 0;
    uint64_t m_dataBytes = 0;
    std::vector<uint8_t> m_block;
};

} // namespace GEngine
