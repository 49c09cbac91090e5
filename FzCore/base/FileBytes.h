#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct stat;

namespace GEngine {

class FileMemo;

// Byte-wise scramble of the game's binary files: every byte that is neither 0 nor
// the key is XORed with the key. Applying it twice gives the input back.
void xorScramble(void* data, size_t size, uint8_t key);
std::string xorScrambled(std::string bytes, uint8_t key);

// Reads a whole file into out. False (out emptied) when it cannot be opened or
// read, or is larger than maxBytes.
bool readWholeFile(const std::string& path, std::string& out, uint64_t maxBytes = 256ull << 20);

// Replaces a file as a whole: writes a temporary file in the same folder, flushes
// it, then renames it over the target, so a failed write leaves the old file.
// True only when every write, the flush and the rename succeeded. mode is the
// new file's permission bits (0600 for files that hold secrets).
//
// The temporary file has no name while it is written (where the file system
// allows), so a writer killed mid-write leaves nothing behind; it is named
// path + ".tmp" + six letters or digits only once whole, for the rename. Stale
// temporary siblings of path are removed first (see removeStaleTempFiles).
bool writeFileAtomic(const std::string& path, const void* data, size_t size, unsigned mode = 0644);
inline bool writeFileAtomic(const std::string& path, const std::string& bytes, unsigned mode = 0644) {
    return writeFileAtomic(path, bytes.data(), bytes.size(), mode);
}

// writeFileAtomic unless the file is a regular file that holds exactly these
// bytes with that mode already: then nothing is written or flushed, and the
// answer is true as well. With a memo of the file, a file it vouches for is
// not read again; the memo learns what a read found.
bool writeFileIfChanged(const std::string& path, const void* data, size_t size, unsigned mode = 0644,
                        FileMemo* memo = nullptr);
inline bool writeFileIfChanged(const std::string& path, const std::string& bytes, unsigned mode = 0644,
                               FileMemo* memo = nullptr) {
    return writeFileIfChanged(path, bytes.data(), bytes.size(), mode, memo);
}
// Whether the file is a regular file holding exactly these bytes with that
// mode. seen, when given, gets the file's status as it was before the read.
bool fileHolds(const std::string& path, const void* data, size_t size, unsigned mode, struct stat* seen = nullptr);

// Puts a finished file (written beside the target, in the same folder) in
// place of the target: flushes it, renames it over the target and flushes the
// folder. False, with the target unchanged, when the file is not a regular file
// or the rename fails.
bool replaceFileWith(const std::string& finished, const std::string& path);
// Removes the temporary siblings of path (path + ".tmp" + six letters or digits)
// that writers killed before their rename left behind; those of writers still
// running are left alone. Returns how many were removed. Readers of files that
// hold secrets call it when they load, so no old copy outlives them.
int removeStaleTempFiles(const std::string& path);

// Points of writeFileAtomic where a test can stop the writing process for real.
enum class eAtomicWriteStep {
    TEMP_OPENED,         // the temporary file exists, nothing written yet
    DATA_PARTLY_WRITTEN, // some of the bytes are written (only for more than 1 MiB)
    TEMP_NAMED,          // the whole temporary file has its name, not yet renamed
};
using AtomicWriteProbe = void (*)(eAtomicWriteStep step);
// Called at each step by every writeFileAtomic of the process; null stops it.
void setAtomicWriteProbe(AtomicWriteProbe probe);
// false: temporary files get their name from the start, as on file systems
// without unnamed files (the fallback path); true, the default, restores.
void setUnnamedTempFiles(bool allowed);

} // namespace GEngine
