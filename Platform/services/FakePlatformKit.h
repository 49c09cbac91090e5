#pragma once
#include <string>
#include <vector>

#include "Platform/services/IStorePlatformKit.h"

namespace GEngine {

// A platform kit for tests: it shows nothing, records each call as a line
// ("setAppId 100200", "setAppKey", "login 0", "logout 1", "orientation 3",
// "accountCenter 0", "pay <count>") and finishes logins when the test says so.
// The key itself is kept apart from the lines, as a real kit keeps it out of logs.
class FakePlatformKit : public IStorePlatformKit {
public:
    void setAppId(int appId) override;
    void setAppKey(const std::string& appKey) override;
    void login(int mode) override;
    void logout(int flag) override;
    void setScreenOrientation(int orientation) override;
    void enterAccountCenter(int mode) override;
    void pay(const tag_platform_order& order) override;
    tag_platform_login_values loginValues() const override { return m_values; }
    void addLoginObserver(LoginFinished observer) override;

    // Tells every observer, in the order they registered.
    void finishLogin(bool success, int error);
    void setLoginValues(const tag_platform_login_values& values) { m_values = values; }

    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    int appId() const { return m_appId; }
    const std::string& appKey() const { return m_appKey; }
    const std::vector<tag_platform_order>& orders() const { return m_orders; }
    size_t observerCount() const { return m_observers.size(); }

private:
    std::vector<std::string> m_calls;
    int m_appId = 0;
    std::string m_appKey;
    tag_platform_login_values m_values;
    std::vector<tag_platform_order> m_orders;
    std::vector<LoginFinished> m_observers;
};

} // namespace GEngine
