/*
 * Walks byte strings by UTF-8 structure. The file-local sequenceAt() decodes and checks one
 * sequence, and valid() and sanitize() step through the text with it. The other methods only look
 * for bytes that are not continuations (10xxxxxx), so they cost less but rely on text that is
 * already well-formed.
 */
#include "Platform/shellkit/SKUtf8.h"

#include <cstdint>

namespace GEngine {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence at i, 0 when malformed.
size_t sequenceAt(const std::string& s, size_t i) {
    // Needs i < s.size(). E2 82 AC builds cp as 0x2, then 0x82, then 0x20AC, and returns 3.
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    uint32_t cp = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if (!continuation(d)) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Smallest code point allowed per length, indexed by n. C0 80 decodes to 0 in two bytes, below
    // 0x80, so it is rejected as overlong.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

} // namespace

bool SKUtf8::valid(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = sequenceAt(text, i);
        if (!n) return false;
        i += n;
    }
    return true;
}

std::string SKUtf8::sanitize(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = sequenceAt(text, i);
        if (n) {
            out.append(text, i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            // One byte at a time, so a valid character right after a bad byte survives. A cut-off
            // E2 82 gives two replacements.
            ++i;
        }
    }
    return out;
}

size_t SKUtf8::length(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if (!continuation(c)) ++count;
    return count;
}

size_t SKUtf8::previous(const std::string& text, size_t offset) {
    if (offset > text.size()) offset = text.size();
    if (offset == 0) return 0;
    --offset;
    while (offset > 0 && continuation(static_cast<unsigned char>(text[offset]))) --offset;
    return offset;
}

size_t SKUtf8::next(const std::string& text, size_t offset) {
    if (offset >= text.size()) return text.size();
    ++offset;
    while (offset < text.size() && continuation(static_cast<unsigned char>(text[offset]))) ++offset;
    return offset;
}

std::string SKUtf8::truncateBytes(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte dropped; while it is a continuation, the cut would split a
    // character. For "a" plus E2 82 AC and maxBytes 3, cut falls from 3 to 1.
    size_t cut = maxBytes;
    while (cut > 0 && continuation(static_cast<unsigned char>(text[cut]))) --cut;
    return text.substr(0, cut);
}

size_t SKUtf8::offsetOfIndex(const std::string& text, size_t index) {
    size_t offset = 0;
    for (size_t k = 0; k < index && offset < text.size(); ++k) offset = next(text, offset);
    return offset;
}

} // namespace GEngine
