/*
 * Reads a bitmap font from a descriptor or from memory and makes one FontAttribute for each usable
 * table record. open() and openBytes() fill a CFontFile and pass it to build(), which reads the
 * header, then the whole table, and has parseTable() sort out the records. The sets are given the
 * file as a shared pointer, and read() serves both kinds of storage.
 */
#include "FzCore/ui/CFontFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FzCore/base/CByteReader.h"
#include "FzCore/ui/FontAttribute.h"

namespace GEngine {

// Defined here because destroying the unique_ptr members needs the full FontAttribute type, which
// the header only declares.
CFontFile::SLoaded::SLoaded() = default;
CFontFile::SLoaded::~SLoaded() = default;
CFontFile::SLoaded::SLoaded(SLoaded&&) noexcept = default;
CFontFile::SLoaded& CFontFile::SLoaded::operator=(SLoaded&&) noexcept = default;

CFontFile::~CFontFile() {
    if (m_fd >= 0) ::close(m_fd);
}

// Needs positive sides, which parseTable() checks first. A 12 by 12 glyph takes 2 bytes a row, 24
// in all, so a single-byte set takes 24 * 128 = 3072 bytes.
uint64_t CFontFile::setBytes(const SRecord& r) {
    const uint64_t glyph = static_cast<uint64_t>(r.height) * static_cast<uint64_t>((r.width + 7) / 8);
    const uint64_t count = r.kind == kAsciiKind ? kAsciiGlyphCount : kGbkGlyphCount;
    return glyph * count;
}

bool CFontFile::parseTable(const uint8_t* head, size_t headSize, uint64_t fileSize, std::vector<SRecord>& records,
                           int* skipped, int* rejected, std::string* error) {
    records.clear();
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    CByteReader in(head, headSize);
    if (fileSize < kHeaderBytes || !in.seek(kTableOffset)) return fail("font file shorter than its header");
    const uint64_t count = in.u32le();
    if (!in.ok()) return fail("font file shorter than its header");
    // The count is held in 64 bits so the product cannot wrap. Two records need 16 + 2 * 24 = 64
    // bytes; a file of 63 is refused.
    if (kHeaderBytes + count * kRecordBytes > fileSize) return fail("glyph set table runs past the end of the font file");
    for (uint64_t i = 0; i < count; ++i) {
        SRecord r;
        r.kind = in.i32le();
        r.width = in.i32le();
        r.height = in.i32le();
        r.size = in.i32le();
        r.style = in.i32le();
        r.dataOffset = in.i32le();
        if (!in.ok()) return fail("glyph set table runs past the end of the font file");
        // Tested before the dimensions, so a record of another kind counts as skipped, not
        // rejected.
        if (r.kind != kAsciiKind && r.kind != kGbkKind) {
            if (skipped) ++*skipped;
            continue;
        }
        // The order matters: dimensions are checked before setBytes() uses them, and the offset is
        // bounded before it is subtracted, so the difference cannot wrap.
        const char* bad = nullptr;
        if (r.width <= 0 || r.width > kMaxGlyphWidth || r.height <= 0 || r.height > kMaxGlyphHeight)
            bad = "glyph set with impossible glyph dimensions";
        else if (r.dataOffset < 0 || static_cast<uint64_t>(r.dataOffset) > fileSize ||
                 setBytes(r) > fileSize - static_cast<uint64_t>(r.dataOffset))
            bad = "glyph set whose glyphs run past the end of the font file";
        // A bad record costs only itself: the loop goes on and the result is still true, even with
        // error set.
        if (bad) {
            if (rejected) ++*rejected;
            if (error) *error = bad;
            continue;
        }
        records.push_back(r);
    }
    return true;
}

bool CFontFile::build(std::shared_ptr<CFontFile> file, SLoaded& out) {
    uint8_t head[kHeaderBytes];
    if (file->m_size < kHeaderBytes || !file->read(0, head, sizeof head)) {
        out.error = "font file shorter than its header";
        return false;
    }
    CByteReader count(head, sizeof head);
    count.seek(kTableOffset);
    const uint64_t tableBytes = kHeaderBytes + uint64_t{count.u32le()} * kRecordBytes;
    if (tableBytes > file->m_size) {
        out.error = "glyph set table runs past the end of the font file";
        return false;
    }
    // Allocated only once the table is known to fit the file, so a wild count cannot ask for
    // gigabytes a small file does not hold.
    std::vector<uint8_t> table(static_cast<size_t>(tableBytes));
    if (!file->read(0, table.data(), table.size())) {
        out.error = "font file could not be read";
        return false;
    }
    std::vector<SRecord> records;
    if (!parseTable(table.data(), table.size(), file->m_size, records, &out.skipped, &out.rejected, &out.error))
        return false;
    for (const SRecord& r : records) {
        auto set = std::make_unique<FontAttribute>(file, r.width, r.height, r.size, r.style, r.dataOffset,
                                                   setBytes(r));
        (r.kind == kAsciiKind ? out.ascii : out.chinese).push_back(std::move(set));
    }
    return true;
}

bool CFontFile::open(const std::string& path, SLoaded& out) {
    out = SLoaded();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        out.error = "font file could not be opened";
        return false;
    }
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<CFontFile> file(new CFontFile());
    // From here the object owns the descriptor, and the failure returns below close it through the
    // destructor.
    file->m_fd = fd;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.error = "font file is not a regular file";
        return false;
    }
    file->m_size = static_cast<uint64_t>(st.st_size);
    return build(std::move(file), out);
}

bool CFontFile::openBytes(std::string bytes, SLoaded& out) {
    out = SLoaded();
    std::shared_ptr<CFontFile> file(new CFontFile());
    // Taken before the move, which leaves bytes with unspecified contents.
    file->m_size = bytes.size();
    file->m_bytes = std::move(bytes);
    return build(std::move(file), out);
}

bool CFontFile::read(uint64_t offset, void* out, size_t n) const {
    auto* dst = static_cast<uint8_t*>(out);
    // Written as a subtraction because offset + n could wrap. With size 100 and offset 90, asking
    // for 20 bytes fails as only 10 are left.
    if (offset > m_size || n > m_size - offset) {
        std::memset(dst, 0, n);
        return false;
    }
    if (m_fd < 0) {
        std::memcpy(dst, m_bytes.data() + offset, n);
        return true;
    }
    size_t got = 0;
    while (got < n) {
        // pread() may return less than asked, hence the loop. It leaves the file position alone,
        // so sets sharing the descriptor do not disturb each other.
        const ssize_t r = ::pread(m_fd, dst + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    // A file cut short after it was opened reads as empty glyphs.
    if (got < n) {
        // Clears the part already read too, so no half glyph is left.
        std::memset(dst, 0, n);
        return false;
    }
    return true;
}

} // namespace GEngine
