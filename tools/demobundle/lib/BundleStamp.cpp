/*
 * Derives a version for a demo bundle from the contents of its resources and writes it into the
 * bundle's plat.plist. The files under res are hashed in a fixed order, so equal resources give an
 * equal version and a change in a name or in the bytes gives a different one, barring a hash
 * collision. The plist lies outside res, so stamping does not alter the next result. Failures come
 * back as an empty string or false, with the reason in the optional error.
 */
#include "tools/demobundle/lib/BundleStamp.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace demobundle {
namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// 64-bit FNV-1a: xor the byte in, then multiply. The cast keeps bytes from 0x80 up from being
// sign-extended where char is signed.
void mix(uint64_t& hash, const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= kFnvPrime;
    }
}

void mix(uint64_t& hash, const std::string& text) {
    mix(hash, text.data(), text.size());
    // A separator, so "ab"+"c" and "a"+"bc" differ.
    mix(hash, "", 1);
}

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

} // namespace

std::string resourceVersion(const std::string& res, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Sorted by relative path, so the walk's order does not matter.
    std::map<std::string, fs::path> files;
    for (fs::recursive_directory_iterator it(res, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files[fs::relative(it->path(), res, ec).generic_string()] = it->path();
        if (ec) break;
    }
    // An empty folder counts as a failure too, otherwise it would get the bare starting hash as
    // its version.
    if (ec || files.empty()) {
        fail(error, "the resources in " + res + " cannot be read");
        return std::string();
    }
    uint64_t hash = kFnvOffset;
    for (const auto& [rel, path] : files) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Catches a file that did not open: its stream is neither good nor at its end.
        if (!in.good() && !in.eof()) {
            fail(error, rel + " cannot be read");
            return std::string();
        }
        mix(hash, rel);
        // The length marks where the contents end and the next name begins. A file "a" of 3 bytes
        // is hashed as "a", 0, "3", 0 and then the bytes.
        mix(hash, std::to_string(bytes.size()));
        mix(hash, bytes.data(), bytes.size());
    }
    // 16 hex digits and the final zero. A hash of 0x2a would give "demo-000000000000002a".
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("demo-") + digits;
}

bool stampBundle(const std::string& folder, std::string* version, std::string* error) {
    const std::string stamp = resourceVersion(folder + "/res", error);
    if (stamp.empty()) return false;
    const std::string path = folder + "/plat.plist";
    const std::string tmp = path + ".tmp";
    // The bundle's own plat.plist (its platform list) keeps everything but its
    // version; a bundle without one gets the least the platform centre reads.
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string key = "<key>version</key>";
    const size_t at = text.find(key);
    // Each search starts where the one before it matched, and a miss is passed on as npos, so
    // checking close alone covers all three.
    const size_t open = at == std::string::npos ? at : text.find("<string>", at);
    const size_t close = open == std::string::npos ? open : text.find("</string>", open);
    // The string must follow the key with only white space between, or it belongs to some other
    // key. In any other case the whole text is replaced by the minimal list.
    if (close != std::string::npos && text.find_first_not_of(" \t\r\n", at + key.size()) == open) {
        // 8 is the length of "<string>", so only the text between the tags changes.
        text.replace(open + 8, close - open - 8, stamp);
    } else {
        text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\">\n<dict>\n"
               "  <key>version</key>\n  <string>" +
               stamp +
               "</string>\n"
               "  <key>DefBoot</key>\n  <integer>10001</integer>\n"
               "  <key>BootItem</key>\n  <array/>\n"
               "</dict>\n</plist>\n";
    }
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing before the check brings out errors that appear only when the buffer is flushed.
        out.close();
        if (!out) return fail(error, "cannot write " + tmp);
    }
    std::error_code ec;
    // The new text is complete before it takes the old file's name, so a failed write leaves the
    // existing plat.plist as it was.
    std::filesystem::rename(tmp, path, ec);
    if (ec) return fail(error, "cannot put " + path + " in place");
    if (version) *version = stamp;
    return true;
}

} // namespace demobundle
