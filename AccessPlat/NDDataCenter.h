#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/services/IStorePlatformKit.h"

namespace GEngine {

class CSettings;

// The shell's one object in front of the store platform kit's login: it hands
// the kit the application's id and key, starts platform logins and logouts,
// and keeps what the last successful login yielded for the game-server login
// and the account binding, with the server's bind state of the account.
//
// The key is a secret: it comes from the settings only and is never logged,
// dumped or written; its memory is wiped when the centre goes. Main thread only.
class NDDataCenter {
public:
    // Settings it is made from.
    static constexpr const char* kAppIdSetting = "nd_app_id";
    static constexpr const char* kAppKeySetting = "nd_app_key";
    static constexpr const char* kBaseUrlSetting = "platform_base_url";
    static constexpr const char* kDefaultBaseUrl = "http://127.0.0.1:8081/platform/";
    static constexpr size_t kAppKeyLength = 48;
    // The platform type of this store platform.
    static constexpr int kPlatType = 10002;
    // Game beans a platform bean buys.
    static constexpr int kBeansPerPlatformBean = 10;

    using Callback = IStorePlatformKit::LoginFinished;

    // init: keeps the id and the key and hands both to the kit.
    NDDataCenter(IStorePlatformKit& kit, int appId, const std::string& appKey);
    ~NDDataCenter();
    NDDataCenter(const NDDataCenter&) = delete;
    NDDataCenter& operator=(const NDDataCenter&) = delete;

    // From nd_app_id and nd_app_key. A missing or malformed setting is named in
    // problem (never its value); the centre is made all the same, with id 0 or
    // the key as given, and the platform then refuses its logins.
    static std::unique_ptr<NDDataCenter> fromSettings(const CSettings& settings, IStorePlatformKit& kit,
                                                      std::string* problem = nullptr);
    // The local stand-in kit at baseUrl(settings), loading through the game's
    // HTTP client with its results posted to the running SKApplication's main
    // queue (which must outlive the kit).
    static std::shared_ptr<IStorePlatformKit> makeLocalKit(const CSettings& settings);
    // platform_base_url, or the loopback default.
    static std::string baseUrl(const CSettings& settings);

    // A target not seen last time is registered (in addition to earlier ones)
    // for the login-finished notification, after the id and key are handed to
    // the kit again; the same target twice registers nothing more. Then, always,
    // the platform login. The callback runs while its target lives: a closed
    // screen's is skipped.
    void zaDererWithTarget(const std::shared_ptr<void>& target, Callback callback);
    void ndLogout(int flag);
    // Leaving the game on this platform: logs out (1 when switching account,
    // else 0) and, when switching, opens the platform login for the login screen.
    void leaveGame(bool switchAccount, const std::shared_ptr<void>& loginScreen, Callback callback);
    // The personal settings' row: the landscape orientation, then the account centre.
    void openAccountCenter();
    // The top-up form's confirmation: the landscape orientation, then the pay of
    // a new order for the platform beans entered. False (nothing asked) when the
    // amount is not at least 1 or its game beans do not fit.
    bool payPlatformBeans(long long platformBeans);
    // A new order of count = ten game beans per platform bean; false when it
    // does not fit.
    static bool makeOrder(long long platformBeans, tag_platform_order& order);
    // A new order serial: a random UUID's 32 hex digits, lower case.
    static std::string newOrderSerial();

    // A successful login: copies the kit's four values and clears the bind flag.
    void takeLoginValues();

    int ndAppId() const { return m_ndAppId; }
    const std::string& ndAppKey() const { return m_ndAppKey; }
    const std::string& ndAppName() const { return m_ndAppName; }
    void setNdAppName(const std::string& v) { m_ndAppName = v; }
    const std::string& ndSessionId() const { return m_ndSessionId; }
    void setNdSessionId(const std::string& v) { m_ndSessionId = v; }
    const std::string& zaDererUin() const { return m_zaDererUin; }
    void setZaDererUin(const std::string& v) { m_zaDererUin = v; }
    const std::string& ndNickName() const { return m_ndNickName; }
    void setNdNickName(const std::string& v) { m_ndNickName = v; }
    int32_t qvAccountBindFlag() const { return m_qvAccountBindFlag; }
    void setQvAccountBindFlag(int32_t flag) { m_qvAccountBindFlag = flag; }
    IStorePlatformKit& kit() { return m_kit; }

private:
    void handOver();

    IStorePlatformKit& m_kit;
    int m_ndAppId = 0;
    std::string m_ndAppKey;
    std::string m_ndAppName;
    std::string m_ndSessionId;
    std::string m_zaDererUin;
    std::string m_ndNickName;
    int32_t m_qvAccountBindFlag = 0;
    std::weak_ptr<void> m_lastLoginTarget;
    bool m_hasLastTarget = false;
};

} // namespace GEngine
