/*
 * Looks up one named entry in a configuration pack and returns an unscrambled, NUL-ended copy that
 * the caller owns. The in-memory and the file variant share findEntry, which locates the entry,
 * and finishEntry, which decodes it; the file variant first loads the header, sizes the directory
 * from its count and then reads just the matching data. Failures give a null pointer, length 0 and
 * a text in the optional error. The pack path is process-wide state behind a mutex, but
 * readCfgData takes its path as an argument and does not consult it.
 */
#include "FzClient/data/CfgPack.h"

#include "FzClient/data/CfgPackFormat.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CByteReader.h"
#include "FzCore/base/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace GEngine {

namespace {

// Guards s_packPath, a string that must not be copied while another thread assigns it.
std::mutex s_pathLock;
std::string s_packPath;

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

} // namespace

void ascLower(char* text) {
    if (!text) return;
    for (; *text; ++text)
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
}

namespace {

struct EntryPlace {
    uint64_t offset = 0;
    uint64_t size = 0;
};

// Finds an entry in the header and directory bytes of a pack whose file holds
// packSize bytes. The directory is checked against the file before it is walked.
bool findEntry(const void* head, size_t headSize, uint64_t packSize, const std::string& entryName, EntryPlace& out,
               std::string* error) {
    using namespace cfgpack;
    CByteReader r(head, headSize);
    if (packSize < kHeaderSize || !r.seek(kCountOffset)) {
        setError(error, "pack shorter than its header");
        return false;
    }
    const uint64_t count = r.u32le();
    // head may hold less than the whole file, so the directory is tested against both packSize and
    // the bytes at hand. The product cannot wrap: a 32-bit count times 28 fits 64 bits.
    if (!r.ok() || count * kRecordSize > packSize - kHeaderSize || count * kRecordSize > r.remaining()) {
        setError(error, "pack directory of " + std::to_string(count) + " entries runs past the end of the file");
        return false;
    }

    std::string wanted = entryName;
    ascLower(wanted.data());
    for (uint64_t i = 0; i < count; ++i) {
        char name[kNameSize + 1] = {};
        r.bytes(name, kNameSize);
        // A name that fills its field has no NUL of its own.
        name[kMaxNameLength] = '\0';
        const uint64_t offset = r.u32le();
        const uint64_t size = r.u32le();
        if (!r.ok()) break;
        ascLower(name);
        // Stored names are cut to 19 characters, so a longer wanted name matches nothing.
        if (std::strcmp(name, wanted.c_str()) != 0) continue;

        // Testing offset first keeps the subtraction from wrapping. In a pack of 1000 bytes,
        // offset 990 allows a size of 10 but not 11.
        if (offset > packSize || size > packSize - offset) {
            setError(error, "pack entry '" + entryName + "' lies outside the file");
            return false;
        }
        out.offset = offset;
        out.size = size;
        return true;
    }
    setError(error, "pack has no entry '" + entryName + "'");
    return false;
}

// The entry's bytes with the two trailing NULs, unscrambled.
std::unique_ptr<char[]> finishEntry(std::unique_ptr<char[]> out, size_t size, size_t* length) {
    // The buffer must hold size + 2 bytes, which both callers allocate.
    out[size] = '\0';
    out[size + 1] = '\0';
    xorScramble(out.get(), size, cfgpack::kKey);
    if (length) *length = size;
    return out;
}

// pread may return fewer bytes than asked, so the loop advances buffer and offset until size is
// used up. An interrupted call is repeated; reaching the end of the file early counts as failure.
// A size of 0 succeeds without reading.
bool preadAll(int fd, void* buffer, size_t size, uint64_t offset) {
    auto* p = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

} // namespace

std::unique_ptr<char[]> readCfgDataFromBytes(const void* pack, size_t packSize, const std::string& entryName,
                                             size_t* length, std::string* error) {
    if (length) *length = 0;
    EntryPlace place;
    if (!findEntry(pack, packSize, packSize, entryName, place, error)) return nullptr;
    std::unique_ptr<char[]> out(new char[place.size + 2]);
    std::memcpy(out.get(), static_cast<const char*>(pack) + place.offset, place.size);
    return finishEntry(std::move(out), place.size, length);
}

std::unique_ptr<char[]> readCfgData(const std::string& packPath, const std::string& entryName, size_t* length,
                                    std::string* error) {
    using namespace cfgpack;
    if (length) *length = 0;
    // Only the directory and the one entry are read: start-up asks for several
    // entries, and the pack can be large.
    const int fd = ::open(packPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // The bounds checks below rest on st_size, which is a content length for regular files but not
    // for folders or devices.
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        setError(error, "cannot read pack " + packPath);
        return nullptr;
    }
    const uint64_t packSize = static_cast<uint64_t>(st.st_size);
    std::unique_ptr<char[]> out;
    std::string head(kHeaderSize, '\0');
    if (packSize < kHeaderSize || !preadAll(fd, head.data(), kHeaderSize, 0)) {
        setError(error, "pack shorter than its header");
    } else {
        CByteReader count(head);
        count.seek(kCountOffset);
        const uint64_t records = count.u32le();
        // Bounds the count before the resize, so the directory buffer cannot outgrow the file.
        // With 1000 bytes, 984 follow the header: 35 records (980 bytes) pass, 36 (1008) do not.
        if (records * kRecordSize > packSize - kHeaderSize) {
            setError(error, "pack directory of " + std::to_string(records) + " entries runs past the end of the file");
        } else {
            head.resize(kHeaderSize + records * kRecordSize);
            EntryPlace place;
            if (!preadAll(fd, head.data() + kHeaderSize, head.size() - kHeaderSize, kHeaderSize)) {
                setError(error, "cannot read pack " + packPath);
            } else if (findEntry(head.data(), head.size(), packSize, entryName, place, error)) {
                out.reset(new char[place.size + 2]);
                if (preadAll(fd, out.get(), place.size, place.offset)) {
                    out = finishEntry(std::move(out), place.size, length);
                } else {
                    out.reset();
                    setError(error, "cannot read pack " + packPath);
                }
            }
        }
    }
    ::close(fd);
    return out;
}

void setCfgPackPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(s_pathLock);
    s_packPath = path;
}

std::string getCfgPackPath() {
    {
        std::lock_guard<std::mutex> lock(s_pathLock);
        if (!s_packPath.empty()) return s_packPath;
    }
    // Reached with the lock released, so getRunPath runs outside it.
    return getRunPath() + "/res/cfg.dat";
}

} // namespace GEngine
