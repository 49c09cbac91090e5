#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace GEngine {

// Small walkers over UTF-8 text as the shell holds it. A malformed byte counts
// as one character of its own, so no input makes them read past the end.

// Bytes of the character that starts at text[pos] (1 for a malformed lead or a
// sequence cut short by the end).
size_t utf8CharBytes(const std::string& text, size_t pos);
// The leading part of text of at most maxBytes bytes that ends on a whole
// character.
std::string utf8CutBytes(const std::string& text, size_t maxBytes);
// The leading part of at most maxChars characters.
std::string utf8CutChars(const std::string& text, size_t maxChars);
// Length in UTF-16 code units (2 for a character above U+FFFF), as the phone's
// text fields count.
size_t utf16Length(const std::string& text);
// Code point of the first character; 0 for an empty text, U+FFFD for a
// malformed start.
uint32_t utf8FirstCodePoint(const std::string& text);

} // namespace GEngine
