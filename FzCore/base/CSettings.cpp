/*
 * Parses "key = value" text into a map and wipes the buffers that held values as it goes, since
 * some of them are secrets. load() reads the file and passes its text to parse(), which fills a
 * local map and installs it only after the last line is accepted. Either kind of failure therefore
 * leaves the settings empty rather than partly filled. One object can be published through
 * setInstance() for the rest of the program to read.
 */
#include "FzCore/base/CSettings.h"

#include "FzCore/base/FileBytes.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace GEngine {
namespace {

constexpr uint64_t kMaxFileSize = 64 * 1024;

std::atomic<const CSettings*> g_instance{nullptr};

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

} // namespace

void wipeSecret(std::string& secret) {
    // Unlike memset, explicit_bzero is not dropped by the optimizer when the memory is about to be
    // released.
    if (!secret.empty()) explicit_bzero(&secret[0], secret.size());
    secret.clear();
}

CSettings::~CSettings() { clear(); }

void CSettings::clear() {
    for (auto& kv : m_values) wipeSecret(kv.second);
    m_values.clear();
}

std::string CSettings::serverUrlKey(int index) { return "server_url_" + std::to_string(index); }

std::string CSettings::settingsPath(const std::string& saveFolder) {
    const char* env = std::getenv(kPathVariable);
    if (env && *env) return env;
    return saveFolder + "/" + kFileName;
}

bool CSettings::load(const std::string& path) {
    std::string text;
    if (!readWholeFile(path, text, kMaxFileSize)) {
        // parse() is not reached on this path, so the old settings have to be cleared here.
        clear();
        m_error = "cannot read the settings file " + path;
        return false;
    }
    bool ok = parse(text);
    wipeSecret(text);
    if (!ok) m_error = path + ": " + m_error;
    return ok;
}

bool CSettings::parse(const std::string& text) {
    clear();
    m_error.clear();
    std::map<std::string, std::string> values;
    size_t start = 0;
    int lineNo = 0;
    // With <= a final line without a line feed is handled like the others. Text that ends in one
    // gives an extra empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string t = trim(line);
        wipeSecret(line);
        if (t.empty() || t[0] == '#' || t[0] == ';') continue;
        // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
        size_t eq = t.find('=');
        std::string key = eq == std::string::npos ? std::string() : trim(t.substr(0, eq));
        // Covers both a line without '=' and one with nothing before it, such as "=5".
        if (key.empty()) {
            wipeSecret(t);
            for (auto& kv : values) wipeSecret(kv.second);
            m_error = "line " + std::to_string(lineNo) + " is not key = value";
            return false;
        }
        std::string value = trim(t.substr(eq + 1));
        wipeSecret(t);
        // Quotes keep leading or trailing spaces of a value.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        auto it = values.find(key);
        // A repeated key takes its last value, and the earlier one is wiped before it is replaced.
        if (it != values.end()) wipeSecret(it->second);
        values[key] = std::move(value);
    }
    m_values = std::move(values);
    return true;
}

bool CSettings::has(const std::string& key) const { return m_values.count(key) != 0; }

std::string CSettings::get(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

bool CSettings::getInt(const std::string& key, long long& out) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || it->second.empty()) return false;
    const char* s = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    // The whole value must be a number in range: "12x" stops before the end, and an overflow sets
    // errno, which strtoll does not reset itself.
    if (errno != 0 || end == s || *end != '\0') return false;
    out = v;
    return true;
}

void CSettings::set(const std::string& key, const std::string& value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) wipeSecret(it->second);
    m_values[key] = value;
}

bool CSettings::receiptKey(unsigned char out[kReceiptKeySize]) const {
    auto it = m_values.find(kReceiptKey);
    if (it == m_values.end() || it->second.size() != kReceiptKeySize) return false;
    // Copies raw bytes with no terminator. When the length is wrong, out is left untouched.
    std::memcpy(out, it->second.data(), kReceiptKeySize);
    return true;
}

const CSettings* CSettings::instance() { return g_instance.load(std::memory_order_acquire); }

// The release store pairs with the acquire load in instance(), so a thread that sees the pointer
// also sees the settings filled in before this call. The object must outlive its readers.
void CSettings::setInstance(const CSettings* settings) { g_instance.store(settings, std::memory_order_release); }

} // namespace GEngine
