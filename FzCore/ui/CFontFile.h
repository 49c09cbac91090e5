#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FzCore/ui/IGlyphSource.h"

namespace GEngine {

class FontAttribute;

// The bitmap font file "/res/font.dat" (little-endian): 12 bytes the reader skips,
// a 32-bit set count, then one 24-byte record per glyph set: kind (1 single-byte,
// 2 GBK, others skipped), glyph width, glyph height, font size, font style and the
// file offset of the set's glyphs. A glyph is height rows of ceil(width / 8) bytes,
// one bit per pixel, most significant bit leftmost, top row first.
//
// The file can be replaced by the resource update, so every record is checked
// against the file before a set is made from it, and the file stays open for the
// glyphs that are read on demand.
class CFontFile : public IGlyphSource {
public:
    static constexpr uint32_t kTableOffset = 12;
    static constexpr uint32_t kHeaderBytes = 16;
    static constexpr uint32_t kRecordBytes = 24;
    static constexpr int kAsciiKind = 1;
    static constexpr int kGbkKind = 2;
    static constexpr uint32_t kAsciiGlyphCount = 128;
    // Lead bytes 0x81-0xFE times trail bytes 0x40-0xFE without 0x7F.
    static constexpr uint32_t kGbkGlyphCount = 126 * 190;
    static constexpr int kMaxGlyphWidth = 64;
    static constexpr int kMaxGlyphHeight = 64;

    struct SRecord {
        int kind = 0;
        int width = 0;
        int height = 0;
        int size = 0;
        int style = 0;
        int dataOffset = 0;
    };

    // The sets of one file, in file order, split by kind.
    struct SLoaded {
        std::vector<std::unique_ptr<FontAttribute>> ascii;
        std::vector<std::unique_ptr<FontAttribute>> chinese;
        int skipped = 0;      // records of another kind
        int rejected = 0;     // records that do not fit the file
        std::string error;    // why the file or the last rejected record was refused
        SLoaded();
        ~SLoaded();
        SLoaded(SLoaded&&) noexcept;
        SLoaded& operator=(SLoaded&&) noexcept;
    };

    ~CFontFile() override;
    CFontFile(const CFontFile&) = delete;
    CFontFile& operator=(const CFontFile&) = delete;

    // Opens the file and makes the sets of its good records. False (out holding no
    // set) when the file cannot be opened or its table does not fit it.
    static bool open(const std::string& path, SLoaded& out);
    // The same over bytes in memory (the sets read their glyphs from a copy).
    static bool openBytes(std::string bytes, SLoaded& out);

    // Checks the set table at the head of a file of fileSize bytes. Good records
    // of kind 1 and 2 go to records; returns false when the table itself is bad.
    static bool parseTable(const uint8_t* head, size_t headSize, uint64_t fileSize, std::vector<SRecord>& records,
                           int* skipped, int* rejected, std::string* error);

    // Glyph bytes of one glyph record set, in file order: the extent its glyphs take.
    static uint64_t setBytes(const SRecord& r);

    // Reads n bytes at offset; false (out zeroed) on a short or failed read.
    bool read(uint64_t offset, void* out, size_t n) const override;
    uint64_t size() const { return m_size; }

private:
    CFontFile() = default;
    static bool build(std::shared_ptr<CFontFile> file, SLoaded& out);

    int m_fd = -1;
    std::string m_bytes;  // used when there is no descriptor
    uint64_t m_size = 0;
};

} // namespace GEngine
