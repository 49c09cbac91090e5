#pragma once
#include <atomic>
#include <string>

namespace GEngine {

// Server selection, read from "/res/user.xml" by OSInputRequest::initServerConfig:
// the base URL index, whether to ask for compressed replies, whether to sign.
extern std::atomic<int> g_urlID;
extern std::atomic<int> g_gzip;
extern std::atomic<int> g_encrypt;

// Endpoints and salt come from the settings (CSettings); without a settings file
// the defaults point at loopback. None of them is ever logged. The reply limits
// every request gets are read by CHttpMethod.
class ServerConfig {
public:
    static constexpr int kUrlCount = 6;
    // Index used for a value outside 0 to 5.
    static constexpr int kFallbackUrl = 1;

    // The base URL of the index (setting "server_url_<n>"), or its loopback default.
    static std::string baseUrl(int index);
    // The default of an index: loopback with the path the server uses there.
    static std::string defaultBaseUrl(int index);
    // The signature salt: the fixed prefix, the parameter as "%04d", the fixed suffix.
    static std::string signatureSalt(int param);
};

} // namespace GEngine
