// The top-up screens: on the own-account build the chooser (code 8) with its
// pay page and the official-site note, the bean form (code 10); on the App
// Store build with its tier list switched on, the tiers (code 8) and the form
// (code 10); on the store platform's build the form on both codes.
#include "tests/run/shelltour/ShellTourRows.h"

namespace tillora::test {

namespace {

// The bean form, its order turned down at the confirmation, then taken to
// the platform's payment, which shows what it says (the kit's word without a
// platform login, or its confirm button) and is closed unpaid.
ShellTourScreen beanForm(const std::string& name, int code, const std::string& kitShows) {
    ShellTourScreen form = tourScreen(name, "PlatPayView", "PlatPayView", {"game-code " + std::to_string(code)});
    const std::string confirm = awaitTip("当前充值100个Qv豆(10个91豆)");
    form.taps = {stays("提交", {confirm}, {"tap 取消"}),
                 stays("提交", {confirm, "tap 确定", "await 91豆支付", "expect 购买：100 Qv豆", "expect " + kitShows},
                       {"tap 取消", "frames 10", "expect-not 91豆支付"}),
                 toGame("返回")};
    return form;
}

// The own-account and App Store builds log in to no platform account.
const char* const kKitWithoutLogin = "请先登录91账号";

} // namespace

std::vector<ShellTourScreen> payTourScreens() {
    ShellTourScreen chooser = tourScreen("PaySelView", "PaySelView", "\"支付选择\"", {"game-code 8"});
    chooser.taps = {
        opens("手机支付(支持手机充值卡和淘宝支付)", {"await \"Qv豆充值\""}, "PayWebview"),
        stays("官网充值", {"await \"提示 | 官网充值支持银联，手机充值卡和淘宝支付，在PC上登陆付费网页("}, {"tap 确定"}),
        toGame("返回"),
    };

    ShellTourScreen page = tourScreen("PayWebview", "PayWebview", "\"Qv豆充值\"");
    page.ready = {"await-page"};
    page.taps = {stays("返回", {"await \"支付选择\""}, {"tap 手机支付(支持手机充值卡和淘宝支付)", "await-page"})};
    page.wayBack = {"tap 返回", "await \"支付选择\""};
    return {chooser, page, beanForm("PlatPayView", 10, kKitWithoutLogin)};
}

std::vector<ShellTourScreen> storePlatformPayTourScreens() {
    return {beanForm("PlatPayView-10002-8", 8, "\"确认支付\""), beanForm("PlatPayView-10002-10", 10, "\"确认支付\"")};
}

std::vector<ShellTourScreen> appStorePayTourScreens() {
    ShellTourScreen tiers = tourScreen("AppStoreTierView", "AppStoreTierView", "AppStoreTierView", {"game-code 8"});
    // Each tier asks the store, whose sheet is turned down; the first is bought.
    for (const char* tier : {"0.99$兑换70个Qv豆", "1.99$兑换140个Qv豆", "4.99$兑换350个Qv豆"})
        tiers.taps.push_back(stays(tier, {"await \"确认购买 | "}, {"tap 取消", "frames 30"}));
    tiers.taps.push_back(stays("0.99$兑换70个Qv豆",
                               {"await \"确认购买 | ", "tap 购买", awaitTip("成功充值70个Qv豆，请稍候查询你的Qv豆数量")},
                               {"tap 确定", "frames 60"})
                             .sending(1202));
    tiers.taps.push_back(toGame("返回"));
    return {tiers, beanForm("PlatPayView-10005", 10, kKitWithoutLogin)};
}

} // namespace tillora::test
