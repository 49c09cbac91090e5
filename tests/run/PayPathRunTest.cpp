// The top-up paths through the run command, headless and scripted: on the App
// Store build with the tier list switched on, code 8 buys a tier from the local
// store, the receipt is synced with the local server and the beans land on the
// ranch; on the own-account build, code 8 opens the chooser and its pay page.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/run/ShippedPlatform.h"
#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

std::string writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo player's balance in the ranch the server saved.
long long savedQvB(const DemoRun& run) {
    const std::string saved = readAll(run.save() + "/ranch-scenario.xml");
    std::smatch m;
    if (!std::regex_search(saved, m, std::regex("<uQvB>([0-9]+)</uQvB>"))) return -1;
    return std::stoll(m[1]);
}

TEST(PayPathRun, TheAppStoreTierBuysFromTheLocalStoreAndTheBeansReachTheRanch) {
    DemoRun run;
    shipPlatType(run, 10005);
    const std::string script = writeFile(run.save() + "/tiers.txt", std::string(DemoRun::kLogIn) + R"(frames 60
game-code 8
frames 1
expect-game native
await 0.99$兑换70个Qv豆
frames 40
expect 推荐在wifi环境下充值Qv豆，如果充值失败请到个人信息界面向GM反馈
expect 4.99$兑换350个Qv豆
shot tiers.png
tap 0.99$兑换70个Qv豆
await 确认购买
tap 购买
await 正在同步充值信息
await 成功充值70个Qv豆，请稍候查询你的Qv豆数量
tap 确定
frames 60
tap 返回
frames 30
expect-game running
frames 30
)");
    ASSERT_TRUE(run.start({"--shell-script", script, "--shot", run.shots(), "--appstore-tiers"}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    ASSERT_EQ(status, 0) << run.output() << run.serverLog();

    // The server credited the store's product once, and the client pulled its ranch after it.
    const std::vector<int> acts = answeredActs(run.serverLog());
    ASSERT_EQ(std::count(acts.begin(), acts.end(), 1202), 1) << run.serverLog();
    EXPECT_EQ(savedQvB(run), 40 + 70) << "the demo ranch starts with 40";
    const auto pay = std::find(acts.begin(), acts.end(), 1202);
    EXPECT_NE(std::find(pay, acts.end(), 1088), acts.end()) << "a ranch pull after the credit:\n" << run.serverLog();

    // No secret of the upload in the run's output or the server's log.
    const std::string settings = readAll(run.save() + "/settings.ini");
    std::smatch key;
    ASSERT_TRUE(std::regex_search(settings, key, std::regex("receipt_key = ([0-9a-f]{16})")));
    EXPECT_EQ(run.output().find(key[1].str()), std::string::npos);
    EXPECT_EQ(run.serverLog().find(key[1].str()), std::string::npos);
    for (const char* name : {"AppPayKey", "SKey=", "Session=", "AppOrderData"}) {
        EXPECT_EQ(run.output().find(name), std::string::npos) << name;
        EXPECT_EQ(run.serverLog().find(name), std::string::npos) << name;
    }
}

TEST(PayPathRun, TheOwnAccountsChooserOpensThePayPageOfTheLoggedInAccount) {
    DemoRun run;
    shipPlatType(run, 10001);
    const std::string script = writeFile(run.save() + "/chooser.txt", std::string(DemoRun::kLogIn) + R"(frames 30
game-code 8
frames 1
expect-game native
await 支付选择
expect 官网充值
tap 手机支付(支持手机充值卡和淘宝支付)
await /wap/index.php?N=demo
expect Qv豆充值
await-page
shot pay-page.png
# Back to the chooser, then to the game.
tap 返回
frames 30
expect 支付选择
tap 返回
frames 30
expect-game running
)");
    ASSERT_TRUE(run.start({"--shell-script", script, "--shot", run.shots()}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    ASSERT_EQ(status, 0) << run.output();
}

TEST(PayPathRun, TheRunCommandKeepsThePayAndReceiptKeysOfASaveFolder) {
    DemoRun run;
    const std::string script = writeFile(run.save() + "/none.txt", "expect 登录\n");
    const auto keys = [&run] {
        const std::string settings = readAll(run.save() + "/settings.ini");
        std::smatch pay, receipt;
        EXPECT_TRUE(std::regex_search(settings, pay, std::regex("\napp_pay_key = ([0-9A-F])\n"))) << settings;
        EXPECT_TRUE(std::regex_search(settings, receipt, std::regex("\nreceipt_key = ([0-9a-f]{16})\n"))) << settings;
        EXPECT_EQ(settings.find("appstore_tiers"), std::string::npos) << "off unless asked";
        return pay.str(1) + receipt.str(1);
    };
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(run.start({"--shell-script", script}));
        int status = -1;
        ASSERT_TRUE(run.wait(std::chrono::minutes(1), status)) << run.output();
        ASSERT_EQ(status, 0) << run.output();
        static std::string first;
        if (round == 0)
            first = keys();
        else
            EXPECT_EQ(keys(), first) << "kept from run to run";
    }
}

} // namespace
} // namespace tillora::test
