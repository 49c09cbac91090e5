#include "FzCore/base/CPlistReader.h"

#include <tinyxml.h>

#include <cstring>

#include "FzCore/base/FileBytes.h"

namespace GEngine {
namespace {

// Element nesting of the raw text, counted before TinyXML (which recurses per
// element) sees it. Comments, CDATA and declarations are skipped whole; -1 when a
// tag ends inside quotes.
int maxNesting(const std::string& s) {
    int depth = 0, deepest = 0;
    size_t i = 0;
    const size_t n = s.size();
    while ((i = s.find('<', i)) != std::string::npos) {
        if (s.compare(i, 4, "<!--") == 0) {
            const size_t e = s.find("-->", i + 4);
            if (e == std::string::npos) break;
            i = e + 3;
            continue;
        }
        if (s.compare(i, 9, "<![CDATA[") == 0) {
            const size_t e = s.find("]]>", i + 9);
            if (e == std::string::npos) break;
            i = e + 3;
            continue;
        }
        const size_t close = s.find('>', i + 1);
        if (close == std::string::npos) break;
        // A '>' inside a quoted attribute would hide this tag's real end (and any
        // "/>" in the quotes would look like a self-closed tag), so the count could
        // miss nesting the parser then recurses into. Plists have no use for it.
        char quote = 0;
        for (size_t k = i + 1; k < close; ++k) {
            if (!quote && (s[k] == '"' || s[k] == '\'')) quote = s[k];
            else if (s[k] == quote) quote = 0;
        }
        if (quote) return -1;
        if (i + 1 < n && s[i + 1] == '/') {
            if (depth > 0) --depth;
        } else if (i + 1 < n && s[i + 1] != '?' && s[i + 1] != '!' && s[close - 1] != '/') {
            if (++depth > deepest) deepest = depth;
        }
        i = close + 1;
    }
    return deepest;
}

// TinyXML condenses white space in text (a process-wide setting other parsers
// rely on), which would change strings and keys: leading, trailing and doubled
// blanks, tabs and line breaks. Inside <string> and <key> text they become
// character references, which it keeps; a line break is one line feed, as XML
// reads "\r\n" and a lone "\r".
std::string keepTextWhiteSpace(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    bool inText = false;
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const char c = s[i];
        if (c == '<') {
            const char* skipTo = nullptr;
            if (s.compare(i, 4, "<!--") == 0) skipTo = "-->";
            else if (s.compare(i, 9, "<![CDATA[") == 0) skipTo = "]]>";
            else if (s.compare(i, 2, "<?") == 0) skipTo = "?>";
            if (skipTo) {
                const size_t e = s.find(skipTo, i);
                const size_t end = e == std::string::npos ? n : e + std::strlen(skipTo);
                out.append(s, i, end - i);
                i = end;
                continue;
            }
            const size_t close = s.find('>', i);
            const size_t end = close == std::string::npos ? n : close + 1;
            size_t nameEnd = i + 1;
            while (nameEnd < end && s[nameEnd] != '>' && s[nameEnd] != '/' && s[nameEnd] != ' ' && s[nameEnd] != '\t' &&
                   s[nameEnd] != '\n' && s[nameEnd] != '\r')
                ++nameEnd;
            const std::string name = s.substr(i + 1, nameEnd - i - 1);
            inText = (name == "string" || name == "key") && close != std::string::npos && s[close - 1] != '/';
            out.append(s, i, end - i);
            i = end;
            // Text of blanks only would still be dropped as a blank node: it goes in as CDATA.
            const size_t next = inText ? s.find('<', i) : std::string::npos;
            if (next != std::string::npos && next > i && s.find_first_not_of(" \t\r\n", i) == next) {
                out += "<![CDATA[";
                for (; i < next; ++i)
                    if (s[i] != '\r') out += s[i];
                    else if (i + 1 >= next || s[i + 1] != '\n') out += '\n';
                out += "]]>";
            }
            continue;
        }
        if (inText && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (c == ' ') out += "&#32;";
            else if (c == '\t') out += "&#9;";
            else out += "&#10;";
            i += c == '\r' && i + 1 < n && s[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::string elementText(const TiXmlElement* e) {
    std::string out;
    for (const TiXmlNode* c = e->FirstChild(); c; c = c->NextSibling()) {
        if (const TiXmlText* t = c->ToText()) out += t->Value();
    }
    return out;
}

bool isBlank(const std::string& s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

class Converter {
public:
    explicit Converter(std::string& error) : m_error(error) {}

    bool convert(const TiXmlElement* e, CPlistValue& out, int depth) {
        if (depth > CPlistReader::kMaxDepth) return fail("nested too deeply");
        const char* name = e->Value();
        if (std::strcmp(name, "dict") == 0) {
            out = CPlistValue(CPlistValue::PLIST_DICT);
            const TiXmlElement* c = e->FirstChildElement();
            while (c) {
                if (std::strcmp(c->Value(), "key") != 0) return fail("dictionary entry without <key>");
                std::string key = elementText(c);
                const TiXmlElement* v = c->NextSiblingElement();
                if (!v) return fail("key \"" + key + "\" has no value");
                CPlistValue value;
                if (!convert(v, value, depth + 1)) return false;
                out.addEntry(std::move(key), std::move(value));
                c = v->NextSiblingElement();
            }
            return true;
        }
        if (std::strcmp(name, "array") == 0) {
            out = CPlistValue(CPlistValue::PLIST_ARRAY);
            for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                CPlistValue value;
                if (!convert(c, value, depth + 1)) return false;
                out.addElement(std::move(value));
            }
            return true;
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out.setScalar(CPlistValue::PLIST_BOOL, name);
            return true;
        }
        struct Scalar {
            const char* tag;
            CPlistValue::eType type;
        } static const scalars[] = {
            {"string", CPlistValue::PLIST_STRING}, {"integer", CPlistValue::PLIST_INTEGER},
            {"real", CPlistValue::PLIST_REAL},     {"date", CPlistValue::PLIST_DATE},
            {"data", CPlistValue::PLIST_DATA},
        };
        for (const Scalar& s : scalars) {
            if (std::strcmp(name, s.tag) == 0) {
                std::string text = elementText(e);
                if (s.type == CPlistValue::PLIST_INTEGER && isBlank(text)) return fail("empty <integer>");
                out.setScalar(s.type, std::move(text));
                return true;
            }
        }
        return fail(std::string("unknown element <") + name + ">");
    }

private:
    bool fail(const std::string& why) {
        m_error = why;
        return false;
    }
    std::string& m_error;
};

} // namespace

bool CPlistReader::readText(const std::string& xml, CPlistValue& out) {
    out = CPlistValue();
    m_error.clear();
    if (xml.size() > kMaxFileBytes) {
        m_error = "property list too large";
        return false;
    }
    const int nesting = maxNesting(xml);
    if (nesting < 0) {
        m_error = "'>' inside a quoted attribute";
        return false;
    }
    if (nesting > kMaxDepth + 1) { // + the <plist> wrapper
        m_error = "nested too deeply";
        return false;
    }
    // In UTF-8 mode TinyXML steps over a whole multi-byte character, so a lead
    // byte at the very end takes it past the terminating NUL. Padding keeps every
    // such step inside the buffer, on NULs that end the parse.
    std::string padded;
    padded.reserve(xml.size() + 4);
    padded.append(keepTextWhiteSpace(xml)).append(4, '\0');
    TiXmlDocument doc;
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) {
        m_error = std::string("XML error: ") + doc.ErrorDesc();
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root) {
        m_error = "no root element";
        return false;
    }
    // The top value sits inside <plist>; a bare value is accepted too.
    const TiXmlElement* top = root;
    if (std::strcmp(root->Value(), "plist") == 0) {
        top = root->FirstChildElement();
        if (!top) {
            m_error = "empty <plist>";
            return false;
        }
        if (top->NextSiblingElement()) {
            m_error = "<plist> holds more than one value";
            return false;
        }
    }
    CPlistValue value;
    Converter conv(m_error);
    if (!conv.convert(top, value, 1)) return false;
    out = std::move(value);
    return true;
}

bool CPlistReader::readFile(const std::string& path, CPlistValue& out) {
    out = CPlistValue();
    std::string bytes;
    if (!readWholeFile(path, bytes, kMaxFileBytes)) {
        m_error = "cannot read the file, or it is too large";
        return false;
    }
    return readText(bytes, out);
}

bool CPlistReader::dictionaryWithContentsOfFile(const std::string& path, CPlistValue& out) {
    if (!readFile(path, out)) return false;
    if (!out.isDict()) {
        out = CPlistValue();
        m_error = "top value is not a dictionary";
        return false;
    }
    return true;
}

} // namespace GEngine
