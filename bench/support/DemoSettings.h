#pragma once
// The settings a benchmark's client logs in with as the demo player against a
// local game server at url (every server address), with the benchmarks' salt.
#include <string>

#include "FzCore/base/CSettings.h"
#include "startup/DemoLogin.h"

namespace tillora::bench {

constexpr const char* kSaltPrefix = "bench-";
constexpr const char* kSaltSuffix = "-salt";

inline void setDemoLoginSettings(GEngine::CSettings& settings, const std::string& url) {
    using GEngine::CSettings;
    settings.set(CSettings::kSaltPrefix, kSaltPrefix);
    settings.set(CSettings::kSaltSuffix, kSaltSuffix);
    for (int i = 0; i < CSettings::kServerUrlCount; ++i) settings.set(CSettings::serverUrlKey(i), url);
    settings.set(GEngine::DemoLogin::kAccountKey, "demo");
    settings.set(GEngine::DemoLogin::kPasswordKey, "demo1234");
    CSettings::setInstance(&settings);
}

} // namespace tillora::bench
