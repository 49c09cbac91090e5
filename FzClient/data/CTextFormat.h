#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace GEngine {

// Formats texts that come from outside (the language table, which the resource
// update may replace) with printf conversions, without ever handing such a text to
// printf as a format. The text's conversions are checked against the arguments
// first: integer conversions (d i u o x X c, any length modifier) take integer
// arguments, floating ones (f F e E g G a A) take doubles, %s takes a text. A text
// whose conversions do not fit (wrong kind, more conversions than arguments, %n,
// %p, positional or '*' widths, widths or precisions above 512) is not formatted:
// the fallback is returned, or the text as it stands when there is none. Surplus
// arguments are ignored, as printf ignores them.
class CTextFormat {
public:
    class Arg {
    public:
        enum Kind { Integer, Floating, Text };

        template <typename T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
        Arg(T v) : m_kind(Integer) {
            if (std::is_signed<T>::value) m_int = static_cast<int64_t>(v);
            else m_int = static_cast<int64_t>(static_cast<uint64_t>(v));
        }
        Arg(double v) : m_kind(Floating), m_double(v) {}
        Arg(float v) : m_kind(Floating), m_double(v) {}
        Arg(const char* s) : m_kind(Text), m_text(s ? s : "") {}
        Arg(const std::string& s) : m_kind(Text), m_text(s.c_str()) {}

        Kind kind() const { return m_kind; }
        int64_t integer() const { return m_int; }
        double floating() const { return m_double; }
        const char* text() const { return m_text; }

    private:
        Kind m_kind;
        int64_t m_int = 0;
        double m_double = 0;
        const char* m_text = "";
    };

    // The text formatted with args, or fallback (the text itself when null) when
    // its conversions do not fit the arguments. A null text gives the fallback or "".
    static std::string formatList(const char* text, std::initializer_list<Arg> args, const char* fallback = nullptr);
    // Whether the text's conversions fit the arguments.
    static bool fits(const char* text, std::initializer_list<Arg> args);

    template <typename... A>
    static std::string format(const char* text, const A&... args) {
        return formatList(text, {Arg(args)...});
    }
    template <typename... A>
    static std::string format(const std::string& text, const A&... args) {
        return formatList(text.c_str(), {Arg(args)...});
    }
    template <typename... A>
    static std::string formatOr(const char* fallback, const char* text, const A&... args) {
        return formatList(text, {Arg(args)...}, fallback);
    }
};

} // namespace GEngine
