// The store platform centre on the fake kit: id and key handed over at start
// and again for each new login target, one callback per finished login and
// target, closed screens skipped, the login values taken, orders in whole
// beans, the settings it is made from, and its key kept out of the log.
#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/PlatCenter.h"
#include "FzCore/base/CSettings.h"
#include "Platform/services/FakePlatformKit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace GEngine;

namespace {

// 48 lower-case hex digits, the same value the settings test below accepts without a problem. The
// tests compare it with what the kit received.
const char kKey[] = "00112233445566778899aabbccddeeff0011223344556677";
using Calls = std::vector<std::string>;

// Plays a login target. heard keeps one "success error" entry per callback, so its size counts the
// callbacks and its text shows what each one carried.
struct Screen {
    std::vector<std::string> heard;
};

// Captures a raw pointer because a captured shared_ptr would make the stored callback own its own
// target, and the screen could not expire while the callback is kept. std::to_string turns the
// bool into 1 or 0, so a failure with error -12 is heard as "0 -12".
NDDataCenter::Callback hearing(const std::shared_ptr<Screen>& screen) {
    Screen* s = screen.get();  // the centre calls back only while the screen lives
    return [s](bool success, int error) { s->heard.push_back(std::to_string(success) + " " + std::to_string(error)); };
}

} // namespace

// The constructor alone makes both calls, the id before the key. The session id and the uin stay
// empty because no login values have been taken yet.
TEST(NDDataCenter, InitHandsTheIdAndTheKeyToTheKit) {
    FakePlatformKit kit;
    NDDataCenter dc(kit, 100200, kKey);
    // The recorded call names the key's setter without its value, so the key itself has to be
    // compared through appKey() below.
    EXPECT_EQ(kit.calls(), (Calls{"setAppId 100200", "setAppKey"}));
    EXPECT_EQ(kit.appId(), 100200);
    EXPECT_EQ(kit.appKey(), kKey);
    EXPECT_EQ(dc.ndAppKey(), kKey);
    EXPECT_TRUE(dc.ndSessionId().empty());
    EXPECT_TRUE(dc.zaDererUin().empty());
}

TEST(NDDataCenter, OneTargetTwiceGivesOneCallbackPerLogin) {
    FakePlatformKit kit;
    NDDataCenter dc(kit, 7, kKey);
    // Drops the two calls the constructor made, so the setAppId and setAppKey expected below can
    // come only from the first login.
    kit.clearCalls();
    auto screen = std::make_shared<Screen>();
    dc.zaDererWithTarget(screen, hearing(screen));
    dc.zaDererWithTarget(screen, hearing(screen));
    EXPECT_EQ(kit.calls(), (Calls{"setAppId 7", "setAppKey", "login 0", "login 0"}))
        << "the same target registers nothing more, the login starts each time";
    EXPECT_EQ(kit.observerCount(), 1u);
    // Two logins were started, yet one finish gives one entry: callbacks follow the registered
    // observers, not the login calls.
    kit.finishLogin(true, 0);
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"1 0"}));
    kit.finishLogin(false, IStorePlatformKit::kErrorLoginClosed);
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"1 0", "0 -12"}));
}

TEST(NDDataCenter, ANewTargetRegistersTooAfterTheIdAndKeyAgain) {
    FakePlatformKit kit;
    NDDataCenter dc(kit, 7, kKey);
    auto first = std::make_shared<Screen>();
    auto second = std::make_shared<Screen>();
    dc.zaDererWithTarget(first, hearing(first));
    kit.clearCalls();
    dc.zaDererWithTarget(second, hearing(second));
    // The list was cleared after the first screen's login, so these three calls belong to the
    // second screen alone.
    EXPECT_EQ(kit.calls(), (Calls{"setAppId 7", "setAppKey", "login 0"}));
    EXPECT_EQ(kit.observerCount(), 2u) << "the first registration is never withdrawn";
    kit.finishLogin(true, 0);
    EXPECT_EQ(first->heard.size(), 1u);
    EXPECT_EQ(second->heard.size(), 1u);
    // Back to the first: it differs from the last target, so it registers once more.
    kit.clearCalls();
    dc.zaDererWithTarget(first, hearing(first));
    EXPECT_EQ(kit.calls(), (Calls{"setAppId 7", "setAppKey", "login 0"}));
    // A target is compared with the last one, not with those before it. The sequence first,
    // second, first therefore leaves three registrations for two screens.
    EXPECT_EQ(kit.observerCount(), 3u);
}

TEST(NDDataCenter, AClosedScreensLateNotificationIsDropped) {
    FakePlatformKit kit;
    NDDataCenter dc(kit, 7, kKey);
    auto screen = std::make_shared<Screen>();
    std::weak_ptr<Screen> gone = screen;
    bool called = false;
    dc.zaDererWithTarget(screen, [&called](bool, int) { called = true; });
    screen.reset();
    // Proves that the centre holds no owning reference to its target. If it did, the screen would
    // still be alive and the check that the callback stays silent would mean nothing.
    ASSERT_TRUE(gone.expired());
    kit.finishLogin(true, 0);
    EXPECT_FALSE(called);
    // A new screen is a new target even at the old one's address.
    auto again = std::make_shared<Screen>();
    kit.clearCalls();
    dc.zaDererWithTarget(again, hearing(again));
    // setAppId at the front is the mark of a target taken as new; a repeated target would begin
    // with "login 0".
    EXPECT_EQ(kit.calls().front(), "setAppId 7");
    kit.finishLogin(true, 0);
    // The dead screen's registration adds nothing here: the one entry comes from the new screen's
    // own.
    EXPECT_EQ(again->heard.size(), 1u);
}

TEST(NDDataCenter, ASuccessfulLoginsValuesAreTakenAndTheBindFlagCleared) {
    FakePlatformKit kit;
    NDDataCenter dc(kit, 7, kKey);
    // A value other than zero is set first, so the 0 expected below shows that taking the login
    // values cleared the flag.
    dc.setQvAccountBindFlag(3);
    // The values stand in the order app name, session id, uin, nickname, as the four getters below
    // read them back.
    kit.setLoginValues({"牧场", "sess-1", "91000001", "九一牧友"});
    dc.takeLoginValues();
    EXPECT_EQ(dc.ndAppName(), "牧场");
    EXPECT_EQ(dc.ndSessionId(), "sess-1");
    EXPECT_EQ(dc.zaDererUin(), "91000001");
    EXPECT_EQ(dc.ndNickName(), "九一牧友");
    EXPECT_EQ(dc.qvAccountBindFlag(), 0);
    dc.ndLogout(1);
    EXPECT_EQ(kit.calls().back(), "logout 1");
    EXPECT_EQ(dc.ndSessionId(), "sess-1") << "a logout does not clear the copies";
}

TEST(NDDataCenter, AccountCentreAndPayTurnTheScreenFirst) {
    FakePlatformKit kit;
    NDDataCenter dc(kit, 7, kKey);
    kit.clearCalls();
    dc.openAccountCenter();
    EXPECT_TRUE(dc.payPlatformBeans(3));
    // Each screen is opened right after its own orientation call. Three platform beans become "pay
    // 30", ten beans for each.
    EXPECT_EQ(kit.calls(), (Calls{"orientation 3", "accountCenter 0", "orientation 3", "pay 30"}));
    // Zero and negative amounts buy nothing. 214748365 is the smallest amount whose tenfold,
    // 2147483650, passes the int limit of 2147483647; 1LL << 40 lies far beyond it.
    for (long long refused : {0LL, -1LL, 214748365LL, 1LL << 40}) {
        SCOPED_TRACE(refused);
        kit.clearCalls();
        EXPECT_FALSE(dc.payPlatformBeans(refused));
        // Even the orientation call is absent, so the amount has to be checked before the screen
        // is turned.
        EXPECT_TRUE(kit.calls().empty()) << "nothing is asked of the kit";
    }
}

TEST(NDDataCenter, OrdersCountTenBeansAPlatformBeanInWholeNumbers) {
    struct Case {
        long long platformBeans;
        int count;
        const char* total;
    };
    // A float price of 0.1 summed count times is not these totals (3 * 10 * 0.1f != 3).
    const Case cases[] = {{1, 10, "1.0"}, {3, 30, "3.0"}, {7, 70, "7.0"}, {214748364, 2147483640, "214748364.0"}};
    // One bean costs one tenth, so the total in tenths equals the count, and the text is that
    // number with a point before its last digit: 7 platform beans give 70 beans, 70 tenths and
    // "7.0". The last row is the largest amount that still fits an int count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platformBeans);
        tag_platform_order order;
        ASSERT_TRUE(NDDataCenter::makeOrder(c.platformBeans, order));
        EXPECT_EQ(order.count, c.count);
        EXPECT_EQ(order.totalTenths(), c.count);
        EXPECT_EQ(order.totalText(), c.total);
        EXPECT_EQ(order.productId, "1000");
        EXPECT_EQ(order.productName, "Qv豆");
        EXPECT_EQ(order.description, "Qv豆");
        EXPECT_EQ(order.unitPriceTenths, 1);
        EXPECT_EQ(order.listPriceTenths, 1);
    }
    // Filled by hand to reach totals makeOrder does not produce. The unit price is left at its
    // default of one tenth, so 15 beans give "1.5"; a negative count gives an empty text.
    tag_platform_order odd;
    odd.count = 15;
    EXPECT_EQ(odd.totalText(), "1.5");
    odd.count = -1;
    EXPECT_EQ(odd.totalText(), "");
}

TEST(NDDataCenter, OrderSerialsAreNewLowerCaseHexUuids) {
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string serial = NDDataCenter::newOrderSerial();
        // Has to be an ASSERT: a shorter serial would make serial[12] below read outside the
        // string.
        ASSERT_EQ(serial.size(), 32u);
        for (char c : serial) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << serial;
        // Without hyphens the version digit of a UUID is the thirteenth character, hence index 12.
        EXPECT_EQ(serial[12], '4') << "a version-4 UUID";
        seen.insert(serial);
    }
    EXPECT_EQ(seen.size(), 500u);
}

TEST(NDDataCenter, MadeFromTheSettingsWithProblemsNamedButNeverTheKey) {
    struct Case {
        const char* text;
        int id;
        bool fine;
    };
    const std::string key = "nd_app_key = ";
    // One good file, then an id that is missing, an id that is no number, a key with upper-case
    // digits, a key of 46 digits and a missing key. An unreadable id counts as 0.
    const Case cases[] = {
        {"nd_app_id = 100200\nnd_app_key = 00112233445566778899aabbccddeeff0011223344556677\n", 100200, true},
        {"nd_app_key = 00112233445566778899aabbccddeeff0011223344556677\n", 0, false},
        {"nd_app_id = abc\nnd_app_key = 00112233445566778899aabbccddeeff0011223344556677\n", 0, false},
        {"nd_app_id = 5\nnd_app_key = 00112233445566778899AABBCCDDEEFF0011223344556677\n", 5, false},
        {"nd_app_id = 5\nnd_app_key = 00112233445566778899aabbccddeeff00112233445566\n", 5, false},
        {"nd_app_id = 5\n", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CSettings settings;
        ASSERT_TRUE(settings.parse(c.text));
        FakePlatformKit kit;
        std::string problem;
        // A problem does not stop the centre from being made: the id and the key go to the kit as
        // they were read, and the problem text carries the complaint.
        auto dc = NDDataCenter::fromSettings(settings, kit, &problem);
        ASSERT_TRUE(dc);
        EXPECT_EQ(dc->ndAppId(), c.id);
        EXPECT_EQ(kit.appId(), c.id);
        EXPECT_EQ(kit.appKey(), settings.get("nd_app_key"));
        EXPECT_EQ(problem.empty(), c.fine) << problem;
        const std::string value = settings.get("nd_app_key");
        // Sixteen characters are searched for, so a message quoting just the start of the key
        // fails too. The guard is needed because find("") returns 0, which would fail the row
        // without a key.
        if (!value.empty()) { EXPECT_EQ(problem.find(value.substr(0, 16)), std::string::npos) << problem; }
    }
    CSettings settings;
    EXPECT_EQ(NDDataCenter::baseUrl(settings), NDDataCenter::kDefaultBaseUrl);
    ASSERT_TRUE(settings.parse("platform_base_url = http://127.0.0.1:9/plat\n"));
    // The slash at the end is added by baseUrl; the setting was written without one.
    EXPECT_EQ(NDDataCenter::baseUrl(settings), "http://127.0.0.1:9/plat/");
}

TEST(NDDataCenter, ThePlatformCentreMakesItOnceOnTheKitItWasGiven) {
    tillora::test::TempDir dir;
    CSettings settings;
    // The key has the right length of 48, but X and Y are not hex digits, so it is malformed and
    // must be reported.
    ASSERT_TRUE(settings.parse("nd_app_id = 42\nnd_app_key = 0123456789abcdef0123456789abcdefXY23456789abcdef\n"));
    CSettings::setInstance(&settings);
    auto kit = std::make_shared<FakePlatformKit>();
    {
        PlatCenter center(PlatCenter::Folders{dir.path(), dir.path()});
        center.setStorePlatformKit(kit);
        // The capture surrounds the first getNDDataCenter call because that is where the centre is
        // made and the complaint about the key is logged.
        testing::internal::CaptureStderr();
        NDDataCenter& dc = center.getNDDataCenter();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(&center.getNDDataCenter(), &dc);
        EXPECT_EQ(dc.ndAppId(), 42);
        // Checked after a second getNDDataCenter call, so a single id and key pair also shows that
        // nothing was made twice.
        EXPECT_EQ(kit->calls(), (Calls{"setAppId 42", "setAppKey"}));
        EXPECT_NE(log.find("nd_app_key"), std::string::npos) << "the malformed key is named";
        EXPECT_EQ(log.find("0123456789abcdef"), std::string::npos) << log;
        center.setStorePlatformKit(std::make_shared<FakePlatformKit>());
        EXPECT_EQ(&center.getNDDataCenter().kit(), kit.get()) << "the kit stays once the centre is made";
    }
    // The shared instance points at a local object, so it is cleared before settings goes out of
    // scope. The block above has already ended the centre by then.
    CSettings::setInstance(nullptr);
}
