/*
 * Turns the vCard files of one folder into a flat list of people. allPeople() gathers and sorts
 * the paths, reads each file and hands its text to parse(). That works in stages: logicalLines()
 * undoes the folding, parseProperty() takes a line apart, and the value is decoded and unescaped
 * into the person being filled. Lines must be joined before they are parsed, since a continuation
 * has no property name of its own. Only the folder path is kept between calls, so each call reads
 * the files again.
 */
#include "Platform/services/VCardAddressBook.h"

#include "FzCore/base/CSettings.h"
#include "FzCore/base/FileBytes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

namespace GEngine {

namespace {

std::string upper(std::string s) {
    // The cast matters: UTF-8 bytes above 127 can be negative as char, and toupper is undefined
    // for those.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    // A string of blanks only has no first character to cut from, so it ends here.
    if (b == std::string::npos) return "";
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Splits at sep outside double quotes; with escapes, "\x" never splits.
std::vector<std::string> split(const std::string& s, char sep, bool escapes) {
    // Starts with one empty part, so the result is never empty and callers may read index 0
    // unchecked.
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (escapes && c == '\\' && i + 1 < s.size()) {
            // The backslash stays in the part for unescape() to resolve later: "Doe\;X;Jo" gives
            // "Doe\;X" and "Jo".
            parts.back() += c;
            parts.back() += s[++i];
        } else if (c == '"') {
            quoted = !quoted;
            // Parameter text loses its quotes here; value text keeps them as ordinary characters.
            if (!escapes) continue;
            parts.back() += c;
        } else if (c == sep && !quoted) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// The text escapes of 3.0 and 4.0 ("\n", "\,", "\;", "\\").
std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is copied as it is.
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            out += (n == 'n' || n == 'N') ? '\n' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

struct Property {
    std::string name;            // upper case, without its group
    std::set<std::string> types; // lower case
    bool quotedPrintable = false;
    std::string value;           // as written (still encoded)
};

// The name and parameter part of a line, up to its first ':' outside quotes.
size_t headEnd(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // A quoted parameter may hold a colon, which must not end the head.
        if (line[i] == '"') quoted = !quoted;
        else if (line[i] == ':' && !quoted) return i;
    }
    return std::string::npos;
}

// Searches the whole head, so both the bare 2.1 form and "ENCODING=QUOTED-PRINTABLE" match.
// logicalLines() needs the answer before the line is complete enough to parse.
bool headSaysQuotedPrintable(const std::string& line) {
    const size_t end = headEnd(line);
    return end != std::string::npos && upper(line.substr(0, end)).find("QUOTED-PRINTABLE") != std::string::npos;
}

// Fills p from one logical line; false, with p untouched, when there is no ':' to end the head.
// "item1.TEL;TYPE=CELL:123" gives the name "TEL", the type "cell" and the value "123".
bool parseProperty(const std::string& line, Property& p) {
    const size_t end = headEnd(line);
    if (end == std::string::npos) return false;
    const std::vector<std::string> head = split(line.substr(0, end), ';', false);
    std::string name = head[0];
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name = name.substr(dot + 1);
    p.name = upper(trim(name));
    for (size_t i = 1; i < head.size(); ++i) {
        const std::string param = trim(head[i]);
        const size_t eq = param.find('=');
        // A parameter without '=' gets an empty key, which sends it down the same path as TYPE.
        const std::string key = upper(eq == std::string::npos ? std::string() : trim(param.substr(0, eq)));
        const std::string value = eq == std::string::npos ? param : param.substr(eq + 1);
        if (key.empty() || key == "TYPE") {
            // 2.1 writes bare types ("CELL", "QUOTED-PRINTABLE"); later versions TYPE=a,b.
            for (const std::string& t : split(value, ',', false)) {
                const std::string v = lower(trim(t));
                if (v == "quoted-printable") p.quotedPrintable = true;
                else if (!v.empty()) p.types.insert(v);
            }
        } else if (key == "ENCODING") {
            p.quotedPrintable = upper(trim(value)) == "QUOTED-PRINTABLE";
        }
    }
    p.value = line.substr(end + 1);
    return true;
}

// Physical lines to logical ones: folded continuations and quoted-printable
// soft breaks are joined.
std::vector<std::string> logicalLines(const std::string& text) {
    std::vector<std::string> lines;
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first property's
    // name.
    size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    bool softBreak = false;
    // The "<=" lets a last line without a newline through; after it pos is size + 1 and the loop
    // ends.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = nl + 1;
        // Tested before folding and blank lines, because after a soft break whatever comes next
        // belongs to the value, even an empty line.
        if (softBreak && !lines.empty()) {
            lines.back() += (!line.empty() && (line[0] == ' ' || line[0] == '\t')) ? line.substr(1) : line;
        } else if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
            lines.back() += line.substr(1);
        } else if (!line.empty()) {
            lines.push_back(line);
        } else {
            continue;
        }
        std::string& last = lines.back();
        // Worked out again after every join, since a continuation can end in a soft break too. The
        // head is checked because a base64 value may also end in '='.
        softBreak = !last.empty() && last.back() == '=' && headSaysQuotedPrintable(last);
        if (softBreak) last.pop_back();
    }
    return lines;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The order decides when several types are given: a number marked both "home" and "cell" gets the
// mobile label. The types must already be lower case.
std::string phoneLabel(const std::set<std::string>& types) {
    if (types.count("cell") || types.count("mobile")) return IAddressBook::kLabelMobile;
    if (types.count("home")) return IAddressBook::kLabelHome;
    if (types.count("work")) return IAddressBook::kLabelWork;
    return IAddressBook::kLabelOther;
}

} // namespace

VCardAddressBook::VCardAddressBook(std::string contactsDir) : m_dir(std::move(contactsDir)) {}

std::string VCardAddressBook::contactsDir(const CSettings* settings, const std::string& savePath) {
    // Null settings count as having no value, so the default folder is used.
    const std::string dir = settings ? settings->get(CSettings::kContactsDir) : std::string();
    return dir.empty() ? savePath + "/contacts" : dir;
}

std::string VCardAddressBook::decodeQuotedPrintable(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // Both digits must lie inside the string. "=C3" becomes 12 * 16 + 3 = 195, one byte of a
        // UTF-8 sequence.
        if (value[i] == '=' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 && hexDigit(value[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// Properties count only between BEGIN and END, and a line without a ':' is passed over. The person
// is filled in place and moved out at END.
std::vector<tag_address_person> VCardAddressBook::parse(const std::string& text) {
    std::vector<tag_address_person> people;
    tag_address_person person;
    bool inCard = false;
    for (const std::string& line : logicalLines(text)) {
        Property p;
        if (!parseProperty(line, p)) continue;
        const std::string value = p.quotedPrintable ? decodeQuotedPrintable(p.value) : p.value;
        if (p.name == "BEGIN" && upper(trim(value)) == "VCARD") {
            // Starts from a fresh person, as the old one may have been moved from or partly
            // filled.
            person = tag_address_person();
            inCard = true;
        } else if (!inCard) {
            continue;
        } else if (p.name == "END" && upper(trim(value)) == "VCARD") {
            people.push_back(std::move(person));
            inCard = false;
        } else if (p.name == "N") {
            // Split before unescaping, so that an escaped ';' inside a name is not taken for a
            // separator.
            const std::vector<std::string> parts = split(value, ';', true);
            person.lastName = trim(unescape(parts[0]));
            person.firstName = parts.size() > 1 ? trim(unescape(parts[1])) : std::string();
        } else if (p.name == "FN") {
            person.fullName = trim(unescape(value));
        } else if (p.name == "TEL") {
            std::string number = trim(unescape(value));
            if (lower(number.substr(0, 4)) == "tel:") number = number.substr(4);
            person.phones.push_back({phoneLabel(p.types), number});
        }
    }
    // A last card without its END still counts.
    if (inCard) people.push_back(std::move(person));
    return people;
}

std::vector<tag_address_person> VCardAddressBook::allPeople() {
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code forms do not throw: a missing or unreadable folder ends the loop and gives an
    // empty list.
    for (std::filesystem::directory_iterator it(m_dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        // An error from the type check only skips this entry, since increment() sets ec anew.
        if (lower(path.extension().string()) == ".vcf" && it->is_regular_file(ec)) files.push_back(path.string());
    }
    // Directory order is unspecified; sorting the paths makes the order of people repeatable.
    std::sort(files.begin(), files.end());
    std::vector<tag_address_person> people;
    for (const std::string& file : files) {
        std::string text;
        if (!readWholeFile(file, text, kMaxFileBytes)) continue;
        for (tag_address_person& person : parse(text)) people.push_back(std::move(person));
    }
    return people;
}

} // namespace GEngine
