// The store platform's road in a shell run against the local server: the kit's
// login from the login screen refusing a wrong password and taking the right
// one, the ranch, the account centre, and the top-up form paying through its
// pay screen, credited once on the ranch; Esc closing the kit's login as its
// close button does, which ends the app on this road.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/run/ShippedPlatform.h"
#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PlatformKitRun, LoginWrongThenRightAccountCentreAndPayAgainstTheLocalServer) {
    DemoRun run;
    shipPlatType(run, 10002);
    const std::string script = run.save() + "/kit.txt";
    std::ofstream(script) << R"(await 平台账号登录
tap 平台账号登录
await 91账号登录
tap-tag 9101
type 91000001
tap-tag 9102
type nd-wrong
tap 登录
await 平台账号的密码不对
shot kit-refused.png
expect-not ••••••••
tap-tag 9102
key Ctrl-A
type nd123456
tap 登录
await 继续使用
tap 继续使用
await-ranch
frames 30
kit-account
await 91账号：91000001
expect 昵称：九一牧友
shot kit-account.png
tap 关闭
frames 10
game-code 8
frames 40
expect 充值Qv豆
tap 提交
await 当前充值100个Qv豆(10个91豆)
tap 确定
await 91豆支付
expect 购买：100 Qv豆
tap 确认支付
await 支付成功，得到 100 Qv豆
shot kit-paid.png
tap 完成
frames 10
tap 返回
frames 30
expect-game running
)";
    ASSERT_TRUE(run.start({"--shell-script", script, "--shot", run.shots()}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    ASSERT_EQ(status, 0) << run.output() << run.serverLog();

    const std::string saved = readAll(run.save() + "/ranch-scenario.xml");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(saved, m, std::regex("<uQvB>([0-9]+)</uQvB>")));
    EXPECT_EQ(m[1], "140") << "40 and the 100 paid, once";
    // The platform's requests are posts whose secrets the log never shows.
    const std::string log = run.serverLog();
    EXPECT_NE(log.find("path=/platform/login"), std::string::npos) << log;
    for (const char* secret : {"nd123456", "nd-wrong", "appkey", "session="})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    EXPECT_EQ(run.output().find("nd123456"), std::string::npos);
}

TEST(PlatformKitRun, EscOnTheKitsLoginClosesItAndTheStorePlatformsRoadEndsTheApp) {
    DemoRun run;
    shipPlatType(run, 10002);
    const std::string script = run.save() + "/esc.txt";
    std::ofstream(script) << R"(await 平台账号登录
tap 平台账号登录
await 91账号登录
key Escape
frames 30
# Not reached: the app has ended.
expect 不会出现的文字
)";
    ASSERT_TRUE(run.start({"--shell-script", script, "--shot", run.shots()}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(2), status)) << run.output();
    EXPECT_EQ(status, 0) << run.output();
    EXPECT_EQ(run.output().find("不会出现的文字"), std::string::npos) << run.output();
    const std::vector<int> acts = answeredActs(run.serverLog());
    EXPECT_EQ(std::find(acts.begin(), acts.end(), 1101), acts.end()) << run.serverLog();
}

} // namespace
} // namespace tillora::test
