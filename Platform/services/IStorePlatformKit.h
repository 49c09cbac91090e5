#pragma once
#include <functional>
#include <string>

namespace GEngine {

// What a finished platform login yields, as text.
struct tag_platform_login_values {
    std::string appName;
    std::string sessionId;
    std::string uin;
    std::string nickName;
};

// One payment. Prices are in tenths of a platform bean, so totals stay whole
// numbers (a unit of the game's beans costs one tenth).
struct tag_platform_order {
    std::string serial;  // 32 lower-case hexadecimal characters, new per order
    std::string productId = "1000";
    std::string productName = "Qv豆";
    int unitPriceTenths = 1;
    int listPriceTenths = 1;
    int count = 0;  // game beans bought
    std::string description = "Qv豆";

    // count * unitPriceTenths, in tenths of a platform bean; -1 when it does not fit.
    long long totalTenths() const;
    // The total as platform beans with one decimal ("1.5"); "" when it does not fit.
    std::string totalText() const;
};

// The store platform's account and payment kit, one for the process, main
// thread only. It shows its own screens; the only outcome the shell reads is
// the login-finished notification, delivered to every observer.
class IStorePlatformKit {
public:
    // The player closed the login screen without logging in.
    static constexpr int kErrorLoginClosed = -12;
    // The landscape orientation the game runs in.
    static constexpr int kOrientationLandscape = 3;

    using LoginFinished = std::function<void(bool success, int error)>;

    virtual ~IStorePlatformKit() = default;

    virtual void setAppId(int appId) = 0;
    // The key is a secret: implementations keep it out of every log and dump.
    virtual void setAppKey(const std::string& appKey) = 0;
    // Shows the login screen (mode 0); the outcome comes only as the notification.
    virtual void login(int mode) = 0;
    // Ends the platform session; flag 1 when the player switches account.
    virtual void logout(int flag) = 0;
    virtual void setScreenOrientation(int orientation) = 0;
    virtual void enterAccountCenter(int mode) = 0;
    // Runs the payment in the kit's own screens; nothing comes back.
    virtual void pay(const tag_platform_order& order) = 0;
    // The logged-in account's values (empty before the first login).
    virtual tag_platform_login_values loginValues() const = 0;
    // Registers an observer of the login-finished notification; never withdrawn.
    virtual void addLoginObserver(LoginFinished observer) = 0;
};

} // namespace GEngine
