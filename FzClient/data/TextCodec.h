#pragma once
#include <string>

// Conversions between UTF-8 (server, platform views) and GBK (every game text in
// memory and in the font). Each converter takes its output size, never writes past
// it (terminator included) and stops at the last whole character that fits.
//
// The byte 0x80 is not GBK here, although the C library's GBK maps it to the euro
// sign: the euro sign has no GBK code (utf8ToGbk writes "*" as for any character
// without one), and gbkToUnicode refuses a 0x80 byte like any other invalid byte.
// Our own texts therefore never hold it, and the text walkers never meet it.
namespace GEngine {

// UTF-8 to GBK, at most dstSize / 2 characters and dstSize bytes with the NUL.
// Returns the source bytes consumed (fewer than the source when the output was
// full), or -1 for a null argument, a zero size, or a malformed sequence (4-byte
// sequences included: only the Basic Multilingual Plane is accepted) met before
// the output was full; the output is left untouched then.
int utf8ToGbk(const char* src, char* dst, unsigned dstSize);
// GBK to 16-bit code points with a terminating 0, at most dstCount units with it.
// Returns the characters written plus one, -3 when a byte starts no valid GBK
// character (output untouched), -1 for a null argument or a zero count.
int gbkToUnicode(const char* src, unsigned short* dst, unsigned dstCount);
// 0-terminated 16-bit code points to UTF-8 (at most 3 bytes a character; lone
// surrogates become U+FFFD). Returns the bytes written without the NUL, -1 for a
// null argument or a zero size.
int WideCharToUTF8(const unsigned short* src, char* dst, unsigned dstSize);
// GBK to UTF-8 through the two above. Returns the UTF-8 byte count, or -1 for a
// null argument or a conversion error.
int gbkToUtf8(const char* src, char* dst, unsigned dstSize);

// Whole-text forms (up to the first NUL of src); false on malformed input.
bool utf8ToGbk(const std::string& src, std::string& out);
bool gbkToUtf8(const std::string& src, std::string& out);

} // namespace GEngine
