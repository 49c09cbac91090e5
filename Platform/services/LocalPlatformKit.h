#pragma once
#include <memory>
#include <string>

#include "Platform/services/IStorePlatformKit.h"
#include "Platform/services/IUrlLoader.h"

namespace GEngine {

// The store platform's kit on this machine: its screens are shell views laid
// over the window of the running SKApplication, and it talks to the local
// server's platform service at baseUrl ("http://host:port/platform/") through
// the URL loader, whose results must come back on the main thread.
//
// - login: a number and a password; "登录" asks the service, a refusal shows the
//   service's text and the screen stays for another try; "关闭" closes it and
//   tells the observers (false, -12). A success closes it and tells them (true, 0).
// - account centre: the account's number, nickname and application, "注销" and "关闭".
// - pay: the order's count and its total in platform beans; "确认支付" sends the
//   order once (a second press waits for the first), the screen then shows
//   the outcome; "取消" closes it.
// A screen closed while its request runs drops the reply. The key, the
// password and the session go only into requests, never into a log; a typed
// password is wiped as soon as the request has copied it. Main thread only.
class LocalPlatformKit : public IStorePlatformKit {
public:
    // View tags of the screens' controls, for drivers and scripts.
    enum : int {
        kTagScreen = 9100,
        kTagNumber = 9101,
        kTagPassword = 9102,
        kTagMessage = 9103,
        kTagConfirm = 9104,
        kTagClose = 9105,
    };

    LocalPlatformKit(std::shared_ptr<IUrlLoader> loader, const std::string& baseUrl);
    ~LocalPlatformKit() override;
    LocalPlatformKit(const LocalPlatformKit&) = delete;
    LocalPlatformKit& operator=(const LocalPlatformKit&) = delete;

    void setAppId(int appId) override;
    void setAppKey(const std::string& appKey) override;
    void login(int mode) override;
    void logout(int flag) override;
    void setScreenOrientation(int orientation) override;
    void enterAccountCenter(int mode) override;
    void pay(const tag_platform_order& order) override;
    tag_platform_login_values loginValues() const override;
    void addLoginObserver(LoginFinished observer) override;

    // "login", "account", "pay", or "" when no screen is shown.
    std::string screenShown() const;
    int orientation() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace GEngine
