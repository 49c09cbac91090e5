#pragma once
#include <cstddef>
#include <string>

namespace GEngine {

// UTF-8 helpers of the shell: whole characters only, never half of one.
class SKUtf8 {
public:
    // Whether the text is well-formed UTF-8 (no overlongs, no surrogates).
    static bool valid(const std::string& text);
    // The text with every malformed byte replaced by U+FFFD.
    static std::string sanitize(const std::string& text);
    // Code points in the text.
    static size_t length(const std::string& text);
    // The start of the character before / after the byte offset (clamped).
    static size_t previous(const std::string& text, size_t offset);
    static size_t next(const std::string& text, size_t offset);
    // The longest prefix of at most maxBytes bytes that ends on a character boundary.
    static std::string truncateBytes(const std::string& text, size_t maxBytes);
    // Byte offset of the character with that index (the text's size past the end).
    static size_t offsetOfIndex(const std::string& text, size_t index);
};

} // namespace GEngine
