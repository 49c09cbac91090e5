/*
 * Stands between the game and the store platform kit: it validates the settings, hands over the
 * credentials, registers login observers and builds orders. Credentials reach the kit at
 * construction and again whenever a new login target is registered, always before the login
 * itself. After a successful login takeLoginValues pulls the kit's values into the members. The
 * kit is held by reference and must outlive the object.
 */
#include "AccessPlat/NDDataCenter.h"

#include <climits>
#include <cstdio>
#include <random>

#include "AccessPlat/CHttpUrlLoader.h"
#include "FzCore/base/CSettings.h"
#include "Platform/services/LocalPlatformKit.h"
#include "Platform/shellkit/SKApplication.h"

namespace GEngine {
namespace {

// An empty text passes, so the caller has to check the length as well.
bool lowerHex(const std::string& text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Owner comparison: a target made after an earlier one went is another target,
// even at the same address.
bool sameOwner(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b) {
    // Neither owner ordering before the other means one shared control block. This still works
    // once the weak pointer has expired, when lock() would give null; two empty pointers count as
    // the same owner.
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

NDDataCenter::NDDataCenter(IStorePlatformKit& kit, int appId, const std::string& appKey)
    : m_kit(kit), m_ndAppId(appId), m_ndAppKey(appKey) {
    handOver();
}

NDDataCenter::~NDDataCenter() {
    wipeSecret(m_ndAppKey);
    wipeSecret(m_ndSessionId);
}

std::unique_ptr<NDDataCenter> NDDataCenter::fromSettings(const CSettings& settings, IStorePlatformKit& kit,
                                                         std::string* problem) {
    std::string why;
    long long id = 0;
    // The upper bound keeps the later cast to int exact.
    if (!settings.getInt(kAppIdSetting, id) || id <= 0 || id > INT_MAX) {
        why = std::string(kAppIdSetting) + " is missing or not a positive number";
        id = 0;
    }
    const std::string key = settings.get(kAppKeySetting);
    if (key.size() != kAppKeyLength || !lowerHex(key)) {
        if (!why.empty()) why += "; ";
        why += std::string(kAppKeySetting) + " is missing or not 48 lower-case hexadecimal digits";
    }
    if (problem) *problem = why;
    return std::make_unique<NDDataCenter>(kit, static_cast<int>(id), key);
}

std::shared_ptr<IStorePlatformKit> NDDataCenter::makeLocalKit(const CSettings& settings) {
    // The queue is looked up once, here: a kit made before the application exists keeps dropping
    // its replies even if an application starts later.
    SKMainQueue* queue = SKApplication::shared() ? &SKApplication::shared()->mainQueue() : nullptr;
    if (!queue) std::fprintf(stderr, "tillora: store platform: no application yet, its replies will be dropped\n");
    auto loader = std::make_shared<CHttpUrlLoader>([queue](std::function<void()> task) {
        if (queue) queue->post(std::move(task));
    });
    return std::make_shared<LocalPlatformKit>(loader, baseUrl(settings));
}

std::string NDDataCenter::baseUrl(const CSettings& settings) {
    std::string url = settings.get(kBaseUrlSetting, kDefaultBaseUrl);
    // A setting that is present but empty also gets the default, and back() below needs a
    // non-empty string.
    if (url.empty()) url = kDefaultBaseUrl;
    if (url.back() != '/') url += '/';
    return url;
}

void NDDataCenter::handOver() {
    m_kit.setAppId(m_ndAppId);
    m_kit.setAppKey(m_ndAppKey);
}

void NDDataCenter::zaDererWithTarget(const std::shared_ptr<void>& target, Callback callback) {
    // The flag is needed because a null target equals the initially empty weak pointer and would
    // otherwise not be registered the first time. Only the last target is remembered, so the
    // sequence A, B, A registers three observers.
    if (!m_hasLastTarget || !sameOwner(m_lastLoginTarget, target)) {
        handOver();
        m_lastLoginTarget = target;
        m_hasLastTarget = true;
        // Held weakly, so that the registration does not keep a closed screen alive. A null target
        // looks expired from the start; none lets its callback through.
        std::weak_ptr<void> held = target;
        const bool none = !target;
        m_kit.addLoginObserver([held, none, callback](bool success, int error) {
            // A closed screen's late notification is dropped.
            if (!callback || (!none && held.expired())) return;
            callback(success, error);
        });
    }
    m_kit.login(0);
}

void NDDataCenter::ndLogout(int flag) { m_kit.logout(flag); }

void NDDataCenter::leaveGame(bool switchAccount, const std::shared_ptr<void>& loginScreen, Callback callback) {
    ndLogout(switchAccount ? 1 : 0);
    if (switchAccount) zaDererWithTarget(loginScreen, std::move(callback));
}

void NDDataCenter::openAccountCenter() {
    m_kit.setScreenOrientation(IStorePlatformKit::kOrientationLandscape);
    m_kit.enterAccountCenter(0);
}

bool NDDataCenter::makeOrder(long long platformBeans, tag_platform_order& order) {
    // Tested by division before multiplying, so nothing overflows. INT_MAX / 10 is 214748364,
    // which gives 2147483640 and fits; one bean more would give 2147483650, which does not.
    if (platformBeans < 1 || platformBeans > INT_MAX / kBeansPerPlatformBean) return false;
    order = tag_platform_order();
    order.serial = newOrderSerial();
    order.count = static_cast<int>(platformBeans * kBeansPerPlatformBean);
    return true;
}

bool NDDataCenter::payPlatformBeans(long long platformBeans) {
    tag_platform_order order;
    // The order is made first, so a refused amount leaves the kit untouched.
    if (!makeOrder(platformBeans, order)) return false;
    m_kit.setScreenOrientation(IStorePlatformKit::kOrientationLandscape);
    m_kit.pay(order);
    return true;
}

std::string NDDataCenter::newOrderSerial() {
    static std::random_device device;
    unsigned char bytes[16];
    // Each draw supplies four bytes, lowest first, so four draws fill the sixteen.
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        const unsigned int r = device();
        for (size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<unsigned char>(r >> (8 * j));
    }
    // Only the marker bits are replaced and the rest stays random: 0xB7 in byte 6 becomes 0x47,
    // and 0xF3 in byte 8 becomes 0xB3. Digit 13 of the serial is therefore 4, and digit 17 is 8,
    // 9, a or b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the RFC variant
    static const char hex[] = "0123456789abcdef";
    std::string serial;
    for (unsigned char b : bytes) {
        serial += hex[b >> 4];
        serial += hex[b & 15];
    }
    return serial;
}

void NDDataCenter::takeLoginValues() {
    const tag_platform_login_values v = m_kit.loginValues();
    m_ndAppName = v.appName;
    m_ndSessionId = v.sessionId;
    m_zaDererUin = v.uin;
    m_ndNickName = v.nickName;
    // The bind state belonged to the account logged in before, so it must not carry over.
    m_qvAccountBindFlag = 0;
}

} // namespace GEngine
