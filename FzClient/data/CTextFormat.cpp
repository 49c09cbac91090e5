/*
 * Formats a text by walking it once, parsing each conversion and pairing it with the next
 * argument. Only a format string rebuilt from the parsed pieces reaches snprintf, with a length
 * modifier that matches the type really passed; %s is written without printf. The same walk in
 * render serves both entry points: fits passes no output and only checks, while formatList
 * collects the result and drops it if a later conversion does not fit.
 */
#include "FzClient/data/CTextFormat.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace GEngine {

namespace {

constexpr int kMaxField = 512;

enum class Length { None, hh, h, l, ll, j, z, t };

// A width or precision of -1 means none was given, which differs from 0: "%.s" has precision 0 and
// prints nothing.
struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    Length length = Length::None;
    char type = 0;
};

// strchr also finds the terminating zero, so c must not be 0; parseConversion rejects that before
// asking.
bool isIntegerConv(char c) { return std::strchr("diuoxXc", c) != nullptr; }
bool isFloatConv(char c) { return std::strchr("fFeEgGaA", c) != nullptr; }

// Reads a decimal field; false when it exceeds the cap.
bool readField(const char*& p, int& value) {
    value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        // Checked after each digit, so value never passes 5129 and cannot overflow however long
        // the digit run is.
        if (value > kMaxField) return false;
        ++p;
    }
    return true;
}

// Parses one conversion behind its '%'; p ends behind it. False for anything the
// formatter does not take.
bool parseConversion(const char*& p, Conversion& conv) {
    while (*p && std::strchr("-+ #0", *p)) conv.flags.push_back(*p++);
    if (*p == '*') return false;
    // Leading zeros were already taken as flags, so "%05d" arrives here with flag "0" and width 5.
    if (*p >= '0' && *p <= '9' && !readField(p, conv.width)) return false;
    if (*p == '.') {
        ++p;
        if (*p == '*') return false;
        if (!readField(p, conv.precision)) return false;
    }
    switch (*p) {
    case 'h':
        ++p;
        if (*p == 'h') { ++p; conv.length = Length::hh; } else conv.length = Length::h;
        break;
    case 'l':
        ++p;
        if (*p == 'l') { ++p; conv.length = Length::ll; } else conv.length = Length::l;
        break;
    case 'j': ++p; conv.length = Length::j; break;
    case 'z': ++p; conv.length = Length::z; break;
    case 't': ++p; conv.length = Length::t; break;
    default: break;
    }
    conv.type = *p;
    // The text ended inside the conversion, as in "50%".
    if (!conv.type) return false;
    ++p;
    // A length on %c would ask for a wide character, so it is refused; on floating conversions l
    // is accepted and has no effect.
    if (isIntegerConv(conv.type)) return conv.type != 'c' || conv.length == Length::None;
    if (isFloatConv(conv.type)) return conv.length == Length::None || conv.length == Length::l;
    if (conv.type == 's') return conv.length == Length::None;
    return false;  // %n, %p, %m, wide forms, positional '$' and anything unknown
}

// Leaves out the length modifier, because the callers append the one that fits the widened value
// they pass.
std::string head(const Conversion& conv) {
    std::string s = "%" + conv.flags;
    if (conv.width >= 0) s += std::to_string(conv.width);
    if (conv.precision >= 0) s += "." + std::to_string(conv.precision);
    return s;
}

// T must be the type that fmt names: int for c, long long or its unsigned form for ll, double for
// the floating ones.
template <typename T>
void appendPrintf(std::string& out, const std::string& fmt, T value) {
    char small[128];
    const int n = std::snprintf(small, sizeof small, fmt.c_str(), value);
    if (n < 0) return;
    // snprintf returns the full length even when it cuts the output. A width of 300 gives n = 300,
    // so the text is made again in a buffer of 301 bytes.
    if (static_cast<size_t>(n) < sizeof small) {
        out.append(small, static_cast<size_t>(n));
        return;
    }
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::snprintf(big.data(), big.size(), fmt.c_str(), value);
    out.append(big.data(), static_cast<size_t>(n));
}

// Applies the length modifier's narrowing, as printf would after promotion.
long long narrowSigned(int64_t v, Length length) {
    switch (length) {
    case Length::hh: return static_cast<signed char>(v);
    case Length::h: return static_cast<short>(v);
    case Length::None: return static_cast<int>(v);
    default: return static_cast<long long>(v);
    }
}

// Without this, -1 under %u would print as a 64-bit number instead of 4294967295.
unsigned long long narrowUnsigned(int64_t v, Length length) {
    const auto u = static_cast<uint64_t>(v);
    switch (length) {
    case Length::hh: return static_cast<unsigned char>(u);
    case Length::h: return static_cast<unsigned short>(u);
    case Length::None: return static_cast<unsigned>(u);
    default: return static_cast<unsigned long long>(u);
    }
}

// %s with its width and precision; the precision never splits a GBK character.
void appendText(std::string& out, const Conversion& conv, const char* text) {
    size_t len = std::strlen(text);
    if (conv.precision >= 0 && static_cast<size_t>(conv.precision) < len) {
        const auto* s = reinterpret_cast<const unsigned char*>(text);
        const size_t limit = static_cast<size_t>(conv.precision);
        size_t keep = 0;
        while (keep < limit) {
            // At the last byte, s[keep + 1] is the terminating zero, so a lone lead byte counts as
            // one.
            const size_t n = s[keep] >= 0x81 && s[keep] <= 0xFE && s[keep + 1] >= 0x40 ? 2 : 1;
            // With precision 3 and two GBK characters, keep stops at 2, since 4 would exceed the
            // limit.
            if (keep + n > limit) break;
            keep += n;
        }
        len = keep;
    }
    // Width counts bytes, so a GBK character fills two places.
    const size_t pad = conv.width > 0 && static_cast<size_t>(conv.width) > len ? conv.width - len : 0;
    const bool left = conv.flags.find('-') != std::string::npos;
    if (!left) out.append(pad, ' ');
    out.append(text, len);
    if (left) out.append(pad, ' ');
}

// A null out checks without writing. On false, out may already hold the part before the conversion
// that failed.
bool render(const char* text, std::initializer_list<CTextFormat::Arg> args, std::string* out) {
    using Arg = CTextFormat::Arg;
    const Arg* next = args.begin();
    for (const char* p = text; *p;) {
        if (*p != '%') {
            const char* run = p;
            while (*p && *p != '%') ++p;
            if (out) out->append(run, static_cast<size_t>(p - run));
            continue;
        }
        ++p;
        if (*p == '%') {
            ++p;
            if (out) out->push_back('%');
            continue;
        }
        Conversion conv;
        if (!parseConversion(p, conv)) return false;
        if (next == args.end()) return false;
        const Arg& arg = *next++;
        if (isIntegerConv(conv.type)) {
            if (arg.kind() != Arg::Integer) return false;
            // The argument has been consumed by now, so a pure check pairs arguments exactly as
            // formatting does.
            if (!out) continue;
            if (conv.type == 'c') {
                // Only the low 8 bits are kept; a value of 0 appends a NUL byte, since
                // appendPrintf goes by the returned length.
                appendPrintf(*out, head(conv) + "c", static_cast<int>(static_cast<unsigned char>(arg.integer())));
            } else if (conv.type == 'd' || conv.type == 'i') {
                appendPrintf(*out, head(conv) + "lld", narrowSigned(arg.integer(), conv.length));
            } else {
                appendPrintf(*out, head(conv) + "ll" + conv.type, narrowUnsigned(arg.integer(), conv.length));
            }
        } else if (isFloatConv(conv.type)) {
            if (arg.kind() != Arg::Floating) return false;
            if (out) appendPrintf(*out, head(conv) + conv.type, arg.floating());
        } else {
            if (arg.kind() != Arg::Text) return false;
            if (out) appendText(*out, conv, arg.text());
        }
    }
    return true;
}

} // namespace

bool CTextFormat::fits(const char* text, std::initializer_list<Arg> args) {
    return text && render(text, args, nullptr);
}

std::string CTextFormat::formatList(const char* text, std::initializer_list<Arg> args, const char* fallback) {
    if (!text) return fallback ? fallback : "";
    std::string out;
    if (render(text, args, &out)) return out;
    return fallback ? fallback : text;
}

} // namespace GEngine
