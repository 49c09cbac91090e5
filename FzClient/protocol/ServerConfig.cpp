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

long long settingInt(const char* key, long long fallback) {
    const CSettings* settings = CSettings::instance();
    long long value = fallback;
    if (settings) settings->getInt(key, value);
    return value;
}

} // namespace

std::string ServerConfig::defaultBaseUrl(int index) {
    if (index < 0 || index >= kUrlCount) index = kFallbackUrl;
    // The alternative production server listens on port 81.
    return std::string(index == 5 ? "http://127.0.0.1:81" : "http://127.0.0.1") + kPaths[index];
}

std::string ServerConfig::baseUrl(int index) {
    if (index < 0 || index >= kUrlCount) index = kFallbackUrl;
    const CSettings* settings = CSettings::instance();
    const std::string key = CSettings::serverUrlKey(index);
    if (settings && settings->has(key)) return settings->get(key);
    return defaultBaseUrl(index);
}

std::string ServerConfig::signatureSalt(int param) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", param);
    return setting(CSettings::kSaltPrefix) + digits + setting(CSettings::kSaltSuffix);
}

uint64_t ServerConfig::replyMaxBytes() {
    const long long value = settingInt(CSettings::kReplyMaxBytes, static_cast<long long>(kDefaultReplyMaxBytes));
    return value > 0 ? static_cast<uint64_t>(value) : kDefaultReplyMaxBytes;
}

int ServerConfig::replyDeadlineMs() {
    long long seconds = settingInt(CSettings::kReplyDeadlineSeconds, kDefaultReplyDeadlineSeconds);
    if (seconds <= 0) seconds = kDefaultReplyDeadlineSeconds;
    if (seconds > 24 * 3600) seconds = 24 * 3600;
    return static_cast<int>(seconds * 1000);
}

} // namespace GEngine
