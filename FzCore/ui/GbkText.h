#pragma once
#include <cstddef>
#include <string>

namespace GEngine {

// Walking GBK text, the encoding of every game string in memory. A character is
// either one byte or a lead byte 0x81-0xFE followed by a trail byte 0x40-0xFE
// (0x7F excluded). Server texts are cut at byte limits, so a lead byte may be the
// last byte: that half character is dropped, never read past.
namespace gbk {

inline bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool isTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Byte length of the character at pos: 2 for a lead/trail pair, 1 for any other
// byte, 0 at the end of the text or on a lead byte that ends the text.
inline size_t charLength(const char* text, size_t size, size_t pos) {
    if (pos >= size) return 0;
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (!isLeadByte(c)) return 1;
    if (pos + 1 >= size) return 0;
    return isTrailByte(static_cast<unsigned char>(text[pos + 1])) ? 2 : 1;
}
inline size_t charLength(const std::string& text, size_t pos) {
    return charLength(text.data(), text.size(), pos);
}

// One character of a walk: where it starts, its bytes and whether it is a
// double-byte character.
struct Char {
    size_t pos = 0;
    size_t length = 0;
    unsigned char hi = 0;  // the byte itself for single-byte characters
    unsigned char lo = 0;  // trail byte, 0 for single-byte characters
    bool wide() const { return length == 2; }
};

// Forward walk: while (walker.next(ch)) { ... }.
class Walker {
public:
    Walker(const char* text, size_t size) : m_text(text), m_size(size) {}
    explicit Walker(const std::string& text) : Walker(text.data(), text.size()) {}

    bool next(Char& out) {
        const size_t n = charLength(m_text, m_size, m_pos);
        if (n == 0) {
            m_pos = m_size;
            return false;
        }
        out.pos = m_pos;
        out.length = n;
        out.hi = static_cast<unsigned char>(m_text[m_pos]);
        out.lo = n == 2 ? static_cast<unsigned char>(m_text[m_pos + 1]) : 0;
        m_pos += n;
        return true;
    }
    // Byte offset of the next character (the text's size once the walk ended).
    size_t pos() const { return m_pos; }

private:
    const char* m_text;
    size_t m_size;
    size_t m_pos = 0;
};

// Number of characters (a trailing half character not counted).
inline size_t charCount(const std::string& text) {
    Walker w(text);
    Char c;
    size_t n = 0;
    while (w.next(c)) ++n;
    return n;
}

} // namespace gbk
} // namespace GEngine
