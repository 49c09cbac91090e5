#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace GEngine {

// Byte-wise scramble of the game's binary files: every byte that is neither 0 nor
// the key is XORed with the key. Applying it twice gives the input back.
void xorScramble(void* data, size_t size, uint8_t key);
std::string xorScrambled(std::string bytes, uint8_t key);

// Reads a whole file into out. False (out emptied) when it cannot be opened or
// read, or is larger than maxBytes.
bool readWholeFile(const std::string& path, std::string& out, uint64_t maxBytes = 256ull << 20);

// Replaces a file as a whole: writes a temporary file in the same folder, flushes
// it, then renames it over the target, so a failed write leaves the old file.
// True only when every write, the close and the rename succeeded. mode is the
// new file's permission bits (0600 for files that hold secrets).
bool writeFileAtomic(const std::string& path, const void* data, size_t size, unsigned mode = 0644);
inline bool writeFileAtomic(const std::string& path, const std::string& bytes, unsigned mode = 0644) {
    return writeFileAtomic(path, bytes.data(), bytes.size(), mode);
}

// Puts a finished file (written beside the target, in the same folder) in
// place of the target: flushes it, renames it over the target and flushes the
// folder. False, with the target unchanged, when the file is not a regular file
// or the rename fails.
bool replaceFileWith(const std::string& finished, const std::string& path);

} // namespace GEngine
