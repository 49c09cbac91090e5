/*
 * Works out the server address and the signature salt. Values come from CSettings; without a
 * settings object the address falls back to a built-in one and the salt is the formatted number
 * alone.
 */
#include "FzClient/protocol/ServerConfig.h"

#include "FzCore/base/CSettings.h"

#include <cstdio>

namespace GEngine {

std::atomic<int> g_urlID{1};
std::atomic<int> g_gzip{1};
std::atomic<int> g_encrypt{0};

namespace {

const char* const kPaths[ServerConfig::kUrlCount] = {
    "/game/index.php", "/index.php", "/tillora/index.php", "/index.php", "/test.php", "/index.php",
};

std::string setting(const char* key) {
    const CSettings* settings = CSettings::instance();
    return settings ? settings->get(key) : std::string();
}

} // namespace

std::string ServerConfig::defaultBaseUrl(int index) {
    if (index < 0 || index >= kUrlCount) index = kFallbackUrl;
    // The alternative production server listens on port 81.
    return std::string(index == 5 ? "http://127.0.0.1:81" : "http://127.0.0.1") + kPaths[index];
}

std::string ServerConfig::baseUrl(int index) {
    // Corrected before the key is built, so an index of 9 reads the setting of index 1.
    if (index < 0 || index >= kUrlCount) index = kFallbackUrl;
    const CSettings* settings = CSettings::instance();
    const std::string key = CSettings::serverUrlKey(index);
    if (settings && settings->has(key)) return settings->get(key);
    return defaultBaseUrl(index);
}

std::string ServerConfig::signatureSalt(int param) {
    char digits[16];
    // Pads to at least four digits: 7 gives 0007, while 12345 keeps all five.
    std::snprintf(digits, sizeof digits, "%04d", param);
    return setting(CSettings::kSaltPrefix) + digits + setting(CSettings::kSaltSuffix);
}

} // namespace GEngine
