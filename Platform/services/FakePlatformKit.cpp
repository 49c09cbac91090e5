/*
 * Turns account and payment requests into text lines in one list, so a test can check both what
 * was called and in which order. A login request gets no answer by itself; observers hear an
 * outcome only through finishLogin.
 */
#include "Platform/services/FakePlatformKit.h"

namespace GEngine {

void FakePlatformKit::setAppId(int appId) {
    m_appId = appId;
    m_calls.push_back("setAppId " + std::to_string(appId));
}

void FakePlatformKit::setAppKey(const std::string& appKey) {
    m_appKey = appKey;
    m_calls.push_back("setAppKey");
}

void FakePlatformKit::login(int mode) { m_calls.push_back("login " + std::to_string(mode)); }

void FakePlatformKit::logout(int flag) { m_calls.push_back("logout " + std::to_string(flag)); }

void FakePlatformKit::setScreenOrientation(int orientation) {
    m_calls.push_back("orientation " + std::to_string(orientation));
}

void FakePlatformKit::enterAccountCenter(int mode) { m_calls.push_back("accountCenter " + std::to_string(mode)); }

void FakePlatformKit::pay(const tag_platform_order& order) {
    m_orders.push_back(order);
    // The line carries only the count; the whole order stays in m_orders, which clearCalls leaves
    // alone.
    m_calls.push_back("pay " + std::to_string(order.count));
}

void FakePlatformKit::addLoginObserver(LoginFinished observer) { m_observers.push_back(std::move(observer)); }

void FakePlatformKit::finishLogin(bool success, int error) {
    // An observer may register another while it is told; that one waits for the next login.
    const std::vector<LoginFinished> observers = m_observers;
    // Looping over m_observers itself would break if an observer's registration made the vector
    // reallocate.
    for (const LoginFinished& observer : observers) observer(success, error);
}

} // namespace GEngine
