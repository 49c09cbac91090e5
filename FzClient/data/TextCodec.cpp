/*
 * Converts text between UTF-8 and GBK through 16-bit code points, using two tables that are built
 * on first use. The static core functions do the work on strings and vectors under explicit
 * limits; the public functions check arguments, choose those limits and copy the result out. The
 * buffer forms copy only after the core has succeeded, which is why a failed call leaves the
 * destination as it was. gbkToUtf8 chains two steps, GBK to code points and then code points to
 * UTF-8.
 */
#include "FzClient/data/TextCodec.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace GEngine {

namespace {

constexpr unsigned kLeadFirst = 0x81, kLeadLast = 0xFE;
constexpr unsigned kTrailFirst = 0x40, kTrailLast = 0xFE;
constexpr unsigned kLeads = kLeadLast - kLeadFirst + 1;
// The ranges are inclusive, hence the + 1: 126 leads by 191 trails.
constexpr unsigned kTrails = kTrailLast - kTrailFirst + 1;
constexpr uint16_t kReplacement = 0xFFFD;

// Code page 936 as two lookup tables, filled once from the C library's iconv so the
// converters need no shared iconv handle and are safe on every thread.
struct GbkTables {
    uint16_t decode[kLeads][kTrails] = {};  // 0: no character
    uint16_t encode[0x10000] = {};          // GBK code (lead << 8 | trail), 0: none

    GbkTables() {
        iconv_t cd = iconv_open("UCS-2LE", "GBK");
        // Both tables stay zero then: ASCII still converts, other characters encode as "*", and
        // two-byte GBK is refused.
        if (cd == reinterpret_cast<iconv_t>(-1)) return;
        for (unsigned lead = kLeadFirst; lead <= kLeadLast; ++lead) {
            for (unsigned trail = kTrailFirst; trail <= kTrailLast; ++trail) {
                if (trail == 0x7F) continue;
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                unsigned char out[4] = {};
                char* ip = in;
                char* op = reinterpret_cast<char*>(out);
                size_t il = sizeof in, ol = sizeof out;
                // Returns the converter to its initial state, so a pair that failed cannot affect
                // the next one.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // Accepts a pair only when both bytes were used and exactly one 16-bit unit came
                // out.
                if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || ol != 2) continue;
                const uint16_t cp = static_cast<uint16_t>(out[0] | (out[1] << 8));
                // ASCII is handled as single bytes by the converters and must not gain a two-byte
                // code.
                if (cp < 0x80) continue;
                decode[lead - kLeadFirst][trail - kTrailFirst] = cp;
                // When several GBK codes decode to one character, the lowest is kept for encoding;
                // all of them still decode.
                if (!encode[cp]) encode[cp] = static_cast<uint16_t>(lead << 8 | trail);
            }
        }
        iconv_close(cd);
    }
};

const GbkTables& tables() {
    // C++ initialises a local static once even when threads race here, and the tables are const
    // afterwards.
    static const GbkTables t;
    return t;
}

// Decodes one UTF-8 character of at most 3 bytes. Returns its length, 0 at the
// end of the text, -1 when malformed (overlong, surrogate, stray or 4-byte form).
int decodeUtf8(const unsigned char* s, uint16_t& cp) {
    const unsigned c = s[0];
    if (c == 0) return 0;
    if (c < 0x80) {
        cp = static_cast<uint16_t>(c);
        return 1;
    }
    auto cont = [](unsigned b) { return (b & 0xC0) == 0x80; };
    // Leads 0xC0 and 0xC1 are left out because they could only spell values below 0x80 in two
    // bytes.
    if (c >= 0xC2 && c <= 0xDF) {
        if (!cont(s[1])) return -1;
        cp = static_cast<uint16_t>((c & 0x1F) << 6 | (s[1] & 0x3F));
        return 2;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        // A terminator is no continuation byte, so the test stops at s[1] and s[2] is not read
        // past the end.
        if (!cont(s[1]) || !cont(s[2])) return -1;
        // Example: E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = 0x4E2D.
        const unsigned v = (c & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F);
        if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF)) return -1;
        cp = static_cast<uint16_t>(v);
        return 3;
    }
    return -1;
}

// UTF-8 to GBK into out, within charLimit characters and byteLimit bytes.
// consumed is the source bytes used. False on a malformed sequence.
bool utf8ToGbkCore(const char* src, size_t charLimit, size_t byteLimit, std::string& out, size_t& consumed) {
    const GbkTables& t = tables();
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    out.clear();
    consumed = 0;
    for (size_t chars = 0; chars < charLimit; ++chars) {
        uint16_t cp = 0;
        const int n = decodeUtf8(s + consumed, cp);
        if (n == 0) break;
        if (n < 0) return false;
        char bytes[2];
        size_t len = 1;
        if (cp < 0x80) {
            bytes[0] = static_cast<char>(cp);
        } else if (const uint16_t code = t.encode[cp]) {
            bytes[0] = static_cast<char>(code >> 8);
            bytes[1] = static_cast<char>(code & 0xFF);
            len = 2;
        } else {
            bytes[0] = '*';
        }
        // Checked before appending, so a two-byte character is not split and consumed stays at the
        // start of the first character left out.
        if (out.size() + len > byteLimit) break;
        out.append(bytes, len);
        consumed += static_cast<size_t>(n);
    }
    return true;
}

// GBK to code points, at most unitLimit units. False on an invalid byte.
bool gbkToUnicodeCore(const char* src, size_t unitLimit, std::vector<uint16_t>& out) {
    const GbkTables& t = tables();
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    out.clear();
    for (size_t i = 0; s[i] && out.size() < unitLimit;) {
        const unsigned c = s[i];
        if (c < 0x80) {
            out.push_back(static_cast<uint16_t>(c));
            ++i;
            continue;
        }
        if (c < kLeadFirst || c > kLeadLast) return false;
        const unsigned trail = s[i + 1];
        // Also catches a text ending after a lead byte: the terminator is below 0x40, so i += 2
        // cannot jump over it.
        if (trail < kTrailFirst || trail > kTrailLast) return false;
        const uint16_t cp = t.decode[c - kLeadFirst][trail - kTrailFirst];
        if (!cp) return false;
        out.push_back(cp);
        i += 2;
    }
    return true;
}

size_t utf8Length(uint16_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3; }

// Appends code points as UTF-8 while they fit in byteLimit bytes.
void unicodeToUtf8Core(const uint16_t* src, size_t byteLimit, std::string& out) {
    out.clear();
    for (; *src; ++src) {
        uint16_t cp = *src;
        // Each surrogate unit is replaced separately, so a pair becomes two U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
        const size_t n = utf8Length(cp);
        if (out.size() + n > byteLimit) break;
        if (n == 1) {
            out.push_back(static_cast<char>(cp));
        } else if (n == 2) {
            out.push_back(static_cast<char>(0xC0 | cp >> 6));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | cp >> 12));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

} // namespace

int utf8ToGbk(const char* src, char* dst, unsigned dstSize) {
    if (!src || !dst || dstSize == 0) return -1;
    std::string out;
    size_t consumed = 0;
    // Both limits count. With dstSize 8 there may be 4 characters in 7 bytes, so four ASCII
    // characters fit but only three two-byte ones.
    if (!utf8ToGbkCore(src, dstSize / 2, dstSize - 1, out, consumed)) return -1;
    if (!out.empty()) std::memcpy(dst, out.data(), out.size());
    dst[out.size()] = '\0';
    return static_cast<int>(consumed);
}

int gbkToUnicode(const char* src, unsigned short* dst, unsigned dstCount) {
    if (!src || !dst || dstCount == 0) return -1;
    std::vector<uint16_t> units;
    // One unit is kept for the closing 0; with dstCount 1 nothing is decoded and the result is 1.
    if (!gbkToUnicodeCore(src, dstCount - 1, units)) return -3;
    if (!units.empty()) std::memcpy(dst, units.data(), units.size() * sizeof(uint16_t));
    dst[units.size()] = 0;
    return static_cast<int>(units.size() + 1);
}

int WideCharToUTF8(const unsigned short* src, char* dst, unsigned dstSize) {
    if (!src || !dst || dstSize == 0) return -1;
    std::string out;
    unicodeToUtf8Core(src, dstSize - 1, out);
    if (!out.empty()) std::memcpy(dst, out.data(), out.size());
    dst[out.size()] = '\0';
    return static_cast<int>(out.size());
}

int gbkToUtf8(const char* src, char* dst, unsigned dstSize) {
    if (!src || !dst || dstSize == 0) return -1;
    std::vector<uint16_t> units;
    // Each unit uses at least one source byte, so this limit cannot cut the text; only dstSize
    // can, in the next step.
    if (!gbkToUnicodeCore(src, std::strlen(src), units)) return -1;
    units.push_back(0);
    return WideCharToUTF8(units.data(), dst, dstSize);
}

bool utf8ToGbk(const std::string& src, std::string& out) {
    size_t consumed = 0;
    std::string gbk;
    // A character takes at least one source byte and yields at most two, so neither limit cuts the
    // text.
    if (!utf8ToGbkCore(src.c_str(), src.size(), src.size() * 2, gbk, consumed)) return false;
    out = std::move(gbk);
    return true;
}

bool gbkToUtf8(const std::string& src, std::string& out) {
    std::vector<uint16_t> units;
    if (!gbkToUnicodeCore(src.c_str(), src.size(), units)) return false;
    units.push_back(0);
    // Three bytes per unit is the UTF-8 maximum here, so the whole text fits.
    unicodeToUtf8Core(units.data(), units.size() * 3, out);
    return true;
}

} // namespace GEngine
