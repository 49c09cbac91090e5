/*
 * Walks UTF-8 text one character at a time. The cutting and counting functions all step by
 * utf8CharBytes, which returns at least 1 and never runs past the end while pos is inside the
 * text, so their loops finish on malformed input too.
 */
#include "FzCore/base/Utf8Text.h"

namespace GEngine {

namespace {

// Lead byte: the sequence length it announces, 0 when it starts none.
size_t leadLength(unsigned char c) {
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

} // namespace

size_t utf8CharBytes(const std::string& text, size_t pos) {
    if (pos >= text.size()) return 0;
    const size_t n = leadLength(static_cast<unsigned char>(text[pos]));
    if (n <= 1 || pos + n > text.size()) return 1;
    for (size_t i = 1; i < n; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

std::string utf8CutBytes(const std::string& text, size_t maxBytes) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t n = utf8CharBytes(text, pos);
        // Stops before a character that would not fit whole: a one-byte then a two-byte character
        // with maxBytes 2 gives one byte.
        if (pos + n > maxBytes) break;
        pos += n;
    }
    return text.substr(0, pos);
}

std::string utf8CutChars(const std::string& text, size_t maxChars) {
    size_t pos = 0;
    for (size_t count = 0; pos < text.size() && count < maxChars; ++count) pos += utf8CharBytes(text, pos);
    return text.substr(0, pos);
}

size_t utf16Length(const std::string& text) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t n = utf8CharBytes(text, pos);
        units += n == 4 ? 2 : 1;
        pos += n;
    }
    return units;
}

uint32_t utf8FirstCodePoint(const std::string& text) {
    if (text.empty()) return 0;
    const size_t n = utf8CharBytes(text, 0);
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (n == 1) return c < 0x80 ? c : 0xFFFD;
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for n of 2, 3 or 4. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    uint32_t cp = c & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return cp;
}

} // namespace GEngine
