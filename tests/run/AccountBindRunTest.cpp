// The binding screen in a shell run against the local server, on builds that
// ship one platform type: the demo's microblog account that no game account
// is tied to creates a new one and plays its ranch, and its next login goes
// straight to that ranch; the demo's store-platform account that no game
// account is tied to is refused an account bound elsewhere and a wrong
// password, then binds an account by typed name and password and plays its ranch.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/run/ShippedPlatform.h"
#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

size_t count(const std::vector<int>& acts, int act) {
    return static_cast<size_t>(std::count(acts.begin(), acts.end(), act));
}

TEST(AccountBindRun, AnUnboundMicroblogAccountCreatesAnAccountPlaysItsRanchAndComesBackStraightToIt) {
    DemoRun run;
    shipPlatType(run, 10003);
    const int status = run.playScript("microblog.txt", R"(await 登录
tap-tag 11
key Ctrl-A
type ahua@weibo
key Tab
type ahua1234
key Return
await 继续使用
tap 继续使用
await 绑定后可用新浪微博账号管理原牧场
expect 创建新账号
# The ripple over the login screen takes half a second.
frames 40
shot bind.png
tap 创建新账号
await-ranch
frames 30
expect-game running
expect-not 绑定后可用新浪微博账号管理原牧场
game-shot created.png
# Back to the login screen by the game's back button.
game-tap 202
await-game box-yes
game-tap box-yes
expect-game none
await 登录
tap-tag 11
key Ctrl-A
type ahua@weibo
tap-tag 12
key Ctrl-A
type ahua1234
key Return
await 继续使用
tap 继续使用
await-ranch
frames 30
expect-game running
expect-not 绑定后可用新浪微博账号管理原牧场
)");
    ASSERT_EQ(status, 0) << run.output() << run.serverLog();

    const std::vector<int> acts = answeredActs(run.serverLog());
    EXPECT_EQ(count(acts, 1101), 2u) << run.serverLog();
    EXPECT_EQ(count(acts, 1103), 1u) << "one account, made once";
    EXPECT_EQ(count(acts, 1102), 0u);
    const auto created = std::find(acts.begin(), acts.end(), 1103);
    ASSERT_NE(created, acts.end());
    EXPECT_NE(std::find(created, acts.end(), 1088), acts.end()) << "the new account's ranch was pulled";
    EXPECT_LT(created - acts.begin(), std::find(acts.rbegin(), acts.rend(), 1101).base() - acts.begin())
        << "the second login came after the creation";
    // The microblog password reached the local services only.
    EXPECT_EQ(run.output().find("ahua1234"), std::string::npos);
    EXPECT_EQ(run.serverLog().find("ahua1234"), std::string::npos);

    Picture bind;
    ASSERT_TRUE(bind.load(run.shots() + "/bind.png")) << run.output();
    // Its back button's white box at the top left, where the login screen is green.
    const auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
    const auto green = [](int r, int g, int b) { return std::abs(r - 156) < 8 && std::abs(g - 222) < 8 && std::abs(b - 145) < 8; };
    EXPECT_GT(bind.share(16, 14, 68, 38, white), 0.6);
    EXPECT_GT(bind.share(0, 260, 480, 320, green), 0.9) << "on the login screen's green";
}

TEST(AccountBindRun, AnUnboundStorePlatformAccountIsRefusedTwiceThenBindsAnAccountAndPlaysItsRanch) {
    DemoRun run;
    shipPlatType(run, 10002);
    const int status = run.playScript("store.txt", R"(await 平台账号登录
tap 平台账号登录
await 91账号登录
tap-tag 9101
type 91000002
tap-tag 9102
type nd234567
tap 登录
await 继续使用
tap 继续使用
await 绑定后可用91账号管理原牧场
# demo belongs to the platform account 91000001 already.
tap-tag 21
type demo
key Tab
type demo1234
key Return
await 原Qv账户已经被其他91账号绑定过
tap 确定
frames 10
tap-tag 21
type ahua
key Tab
type wrong-pw
key Return
await 原Qv账户密码错误,绑定失败
tap 确定
frames 10
tap-tag 21
type ahua
key Tab
type ahua1234
key Return
await-ranch
frames 30
expect-game running
expect-not 绑定后可用91账号管理原牧场
await-game-text 邻居阿花
)");
    ASSERT_EQ(status, 0) << run.output() << run.serverLog();
    const std::vector<int> acts = answeredActs(run.serverLog());
    EXPECT_EQ(count(acts, 1101), 1u) << run.serverLog();
    EXPECT_EQ(count(acts, 1102), 3u) << "refused twice, then bound";
    EXPECT_EQ(count(acts, 1103), 0u);
    const auto bound = std::find(acts.rbegin(), acts.rend(), 1102).base();  // after the last 1102
    EXPECT_NE(std::find(bound, acts.end(), 1088), acts.end()) << "the bound account's ranch was pulled";
    for (const char* secret : {"demo1234", "wrong-pw", "ahua1234", "nd234567"}) {
        EXPECT_EQ(run.output().find(secret), std::string::npos) << secret;
        EXPECT_EQ(run.serverLog().find(secret), std::string::npos) << secret;
    }
}

} // namespace
} // namespace tillora::test
