#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace GEngine {

class CByteReader;
class CByteWriter;

// Texts of the program's own data files: a u32 byte length and the bytes,
// optionally scrambled byte-wise with a key (0 for plain texts).

// The longest prefix of a GBK text that fits limit bytes without splitting a
// two-byte character.
size_t gbkFitLength(const std::string& text, size_t limit);

// Writes at most maxLength bytes of text, cut at a whole GBK character, so that a
// reader with the same limit takes the file back.
void writeCacheText(CByteWriter& w, const std::string& text, size_t maxLength, uint8_t key = 0);

// Reads one text; a length above maxLength or past the end fails the reader.
bool readCacheText(CByteReader& r, std::string& out, size_t maxLength, uint8_t key = 0);

} // namespace GEngine
