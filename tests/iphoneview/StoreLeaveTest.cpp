// Leaving the game on the store platform: the exit-code switch's choice as the
// game view hands it to the platform centre, on the fake kit. Code 20 logs out
// with 1 and opens the platform login for the login screen; code 1 logs out
// with 0 and opens nothing; other platforms ask the kit nothing.
#include "AccessPlat/NDDataCenter.h"
#include "IPhoneView/ExitCodeSwitch.h"
#include "Platform/services/FakePlatformKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GEngine;

namespace {

using Calls = std::vector<std::string>;
const char kKey[] = "00112233445566778899aabbccddeeff0011223344556677";

// What the game view does with a leave choice on the platform centre.
void leave(const tag_exit_choice& choice, NDDataCenter& dc, const std::shared_ptr<void>& loginScreen,
           NDDataCenter::Callback callback) {
    if (choice.action == EXIT_LEAVE && choice.storeLogout) dc.leaveGame(choice.switchAccount, loginScreen, callback);
}

} // namespace

TEST(StoreLeave, Code20SwitchesTheAccountAndCode1OnlyLogsOut) {
    struct Case {
        int code;
        int platType;
        Calls calls;
        size_t observers;
    };
    const Case cases[] = {
        {20, NDDataCenter::kPlatType, {"logout 1", "setAppId 9", "setAppKey", "login 0"}, 1},
        {1, NDDataCenter::kPlatType, {"logout 0"}, 0},
        {20, 10000, {}, 0},
        {1, 10001, {}, 0},
        {1, 10003, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " on " + std::to_string(c.platType));
        FakePlatformKit kit;
        NDDataCenter dc(kit, 9, kKey);
        kit.clearCalls();
        auto loginScreen = std::make_shared<int>(0);
        int heard = 0;
        const tag_exit_choice choice = ExitCodeSwitch::choose(c.code, c.platType, 0);
        ASSERT_EQ(choice.action, EXIT_LEAVE);
        leave(choice, dc, loginScreen, [&heard](bool success, int) { heard += success ? 1 : 0; });
        EXPECT_EQ(kit.calls(), c.calls);
        EXPECT_EQ(kit.observerCount(), c.observers);
        kit.finishLogin(true, 0);
        EXPECT_EQ(heard, static_cast<int>(c.observers)) << "the login screen hears the new login";
    }
}
