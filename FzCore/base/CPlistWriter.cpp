/*
 * Turns a value tree into XML text in memory and then hands the finished text to the file writer.
 * A recursive emitter walks the tree, checking and escaping text as it appends. The first refusal
 * stops the walk and travels up as false, with the reason left in the writer's m_error. Output is
 * built in a local string and moved to the caller at the end, so a refused tree changes neither
 * the caller's string nor the file.
 */
#include "FzCore/base/CPlistWriter.h"

#include <cstdint>
#include <cstdio>

#include "FzCore/base/FileBytes.h"

namespace GEngine {
namespace {

// Whether c is a character XML 1.0 allows.
bool xmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Appends text escaped for XML; false when it is not valid UTF-8 or holds a
// character XML cannot carry.
bool appendEscaped(const std::string& text, std::string& out) {
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        uint32_t c = b;
        if (b >= 0x80) {
            // The lead byte gives the sequence length and the top bits of the character. C0 and C1
            // could start only overlong forms, and F5 and above would exceed U+10FFFF, so both
            // fall through to the refusal.
            if (b >= 0xC2 && b <= 0xDF) len = 2, c = b & 0x1F;
            else if (b >= 0xE0 && b <= 0xEF) len = 3, c = b & 0x0F;
            else if (b >= 0xF0 && b <= 0xF4) len = 4, c = b & 0x07;
            else return false;
            // A sequence cut off by the end of the text is refused before its missing bytes are
            // read.
            if (i + len > n) return false;
            for (size_t k = 1; k < len; ++k) {
                const unsigned char t = static_cast<unsigned char>(text[i + k]);
                if ((t & 0xC0) != 0x80) return false;
                // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 +
                // 0x29 = 0xE9.
                c = (c << 6) | (t & 0x3F);
            }
            // Overlong forms and surrogates are not UTF-8.
            if ((len == 3 && c < 0x800) || (len == 4 && c < 0x10000) || (c >= 0xD800 && c <= 0xDFFF)) return false;
        }
        // This also refuses valid UTF-8 that XML has no way to carry, such as a zero byte or most
        // control characters, and values past U+10FFFF such as F4 90 80 80.
        if (!xmlChar(c)) return false;
        // In a multi-byte sequence b is the lead byte, at least 0xC2, so it matches no case and
        // the whole sequence is copied unchanged.
        switch (b) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // A carriage return would be read back as a line feed.
        case '\r': out += "&#13;"; break;
        default: out.append(text, i, len);
        }
        i += len;
    }
    return true;
}

// Walks one tree, appending to the string passed in. It holds a reference to the writer's error
// text, so it must not outlive the writer. After a failure the string holds a partial document and
// must be dropped.
class Emitter {
public:
    explicit Emitter(std::string& error) : m_error(error) {}

    // The depth sets only the number of leading tabs. A key is indented one tab further than its
    // dictionary, level with the value written after it.
    bool value(const CPlistValue& v, int depth, std::string& out) {
        const std::string indent(static_cast<size_t>(depth), '\t');
        switch (v.getType()) {
        case CPlistValue::PLIST_DICT:
            if (v.count() == 0) {
                out += indent + "<dict/>\n";
                return true;
            }
            out += indent + "<dict>\n";
            for (const auto& entry : v.entries()) {
                out += indent + "\t<key>";
                if (!appendEscaped(entry.first, out)) return fail("a key is not valid UTF-8 text for XML");
                out += "</key>\n";
                if (!value(entry.second, depth + 1, out)) return false;
            }
            out += indent + "</dict>\n";
            return true;
        case CPlistValue::PLIST_ARRAY:
            if (v.count() == 0) {
                out += indent + "<array/>\n";
                return true;
            }
            out += indent + "<array>\n";
            for (const CPlistValue& element : v.elements())
                if (!value(element, depth + 1, out)) return false;
            out += indent + "</array>\n";
            return true;
        case CPlistValue::PLIST_BOOL:
            out += indent + (v.boolValue() ? "<true/>\n" : "<false/>\n");
            return true;
        case CPlistValue::PLIST_INTEGER:
            // The number is converted and printed again rather than copied, so text such as "12.7"
            // in an integer is written as 12.
            out += indent + "<integer>" + std::to_string(v.longLongValue()) + "</integer>\n";
            return true;
        case CPlistValue::PLIST_REAL: {
            char text[40];
            // Seventeen significant digits are enough for a double to be read back unchanged, so
            // 0.1 is written as 0.10000000000000001. The longest finite result is 24 characters,
            // well within the buffer.
            std::snprintf(text, sizeof text, "%.17g", v.doubleValue());
            out += indent + "<real>" + text + "</real>\n";
            return true;
        }
        case CPlistValue::PLIST_STRING:
            return scalar("string", v, indent, out);
        case CPlistValue::PLIST_DATE:
            return scalar("date", v, indent, out);
        case CPlistValue::PLIST_DATA:
            return scalar("data", v, indent, out);
        case CPlistValue::PLIST_NONE:
            break;
        }
        return fail("a value without a type");
    }

private:
    bool scalar(const char* tag, const CPlistValue& v, const std::string& indent, std::string& out) {
        out += indent + "<" + tag + ">";
        if (!appendEscaped(v.text(), out)) return fail(std::string("a <") + tag + "> is not valid UTF-8 text for XML");
        out += std::string("</") + tag + ">\n";
        return true;
    }

    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(const std::string& why) {
        m_error = why;
        return false;
    }

    std::string& m_error;
};

} // namespace

bool CPlistWriter::toXml(const CPlistValue& value, std::string& out) {
    m_error.clear();
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    Emitter emitter(m_error);
    if (!emitter.value(value, 0, text)) return false;
    text += "</plist>\n";
    out = std::move(text);
    return true;
}

bool CPlistWriter::writeToFile(const std::string& path, const CPlistValue& value, unsigned mode) {
    std::string text;
    // The reason is already in m_error here, and the file has not been touched yet.
    if (!toXml(value, text)) return false;
    if (!writeFileAtomic(path, text, mode)) {
        m_error = "cannot write the file";
        return false;
    }
    return true;
}

} // namespace GEngine
