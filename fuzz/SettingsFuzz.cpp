// The settings file is edited by hand and read at start: any bytes give settings
// with one single-line value per key line, or a refusal that keeps none and names
// only a line number; the file read from disk gives what the text gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzCore/base/CSettings.h"
#include "fuzz/FuzzSeeds.h"
#include "fuzz/FuzzTempFolder.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CSettings settings;
    // Keys are read trimmed, so no line can give this one.
    settings.set(" stale ", "x");
    const bool ok = settings.parse(text);
    if (!ok) {
        if (settings.size() != 0 || settings.error().empty()) __builtin_trap();
        // Errors name the line, never its text.
        if (settings.error().compare(0, 5, "line ") != 0) __builtin_trap();
    } else if (!settings.error().empty() || settings.has(" stale ")) {
        __builtin_trap();
    }
    // Every line that looks like "key = value" names a key that is found.
    size_t start = 0;
    while (ok && start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t eq = line.find('=');
        const size_t first = line.find_first_not_of(" \t");
        if (eq == std::string::npos || first == std::string::npos || line[first] == '#' || line[first] == ';') continue;
        std::string key = line.substr(first, eq - first);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
        if (!settings.has(key) || settings.get(key).find('\n') != std::string::npos) __builtin_trap();
        long long number = 0;
        settings.getInt(key, number);
    }
    unsigned char key[CSettings::kReceiptKeySize];
    if (settings.receiptKey(key) != (settings.get(CSettings::kReceiptKey).size() == CSettings::kReceiptKeySize))
        __builtin_trap();

    // The same bytes as a file (which may be 64 KiB at most).
    if (size > 64 * 1024) return 0;
    static const tillora::fuzz::FuzzTempFolder folder;
    const std::string path = folder.write("settings.ini", text);
    if (path.empty()) return 0;
    CSettings fromFile;
    if (fromFile.load(path) != ok || fromFile.size() != settings.size()) __builtin_trap();
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    out->push_back("# Tillora settings\n"
                   "signature_salt = abc\n"
                   "receipt_key = 0123456789abcdef\n"
                   "store_key=\"  spaced  \"\r\n"
                   "; comment\n"
                   "server_base_1 = http://127.0.0.1:8080/\n"
                   "timeout = 30\n");
    out->push_back("key value without equals\n");
    out->push_back("= no key\n");
    out->push_back("a = 1\na = 2\n\t b\t=\t\"\"\n");
    out->push_back(std::string("k = v\0w\n", 8));
}
