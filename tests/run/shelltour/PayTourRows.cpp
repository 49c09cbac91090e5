// The top-up screens: on the own-account build the chooser (code 8) with its
// pay page and the official-site note, the bean form (code 10); on the App
// Store build with its tier list switched on, the tiers (code 8) and the form
// (code 10).
#include "tests/run/shelltour/ShellTourRows.h"

namespace tillora::test {

std::vector<ShellTourScreen> payTourScreens() {
    ShellTourScreen chooser;
    chooser.name = "PaySelView";
    chooser.root = "PaySelView";
    chooser.title = "\"支付选择\"";
    chooser.open = {"game-code 8"};
    chooser.taps = {
        opens("手机支付(支持手机充值卡和淘宝支付)", {"await \"Qv豆充值\""}, "PayWebview"),
        stays("官网充值", {"await 官网充值支持银联，手机充值卡和淘宝支付，在PC上登陆付费网页("}, {"tap 确定"}),
        toGame("返回"),
    };
    chooser.wayBack = {"tap 返回"};

    ShellTourScreen page;
    page.name = "PayWebview";
    page.root = "PayWebview";
    page.title = "\"Qv豆充值\"";
    page.ready = {"await-page"};
    page.taps = {stays("返回", {"await \"支付选择\""}, {"tap 手机支付(支持手机充值卡和淘宝支付)", "await-page"})};
    page.wayBack = {"tap 返回", "await \"支付选择\""};

    ShellTourScreen form;
    form.name = "PlatPayView";
    form.root = "PlatPayView";
    form.title = "\"充值Qv豆\"";
    form.open = {"game-code 10"};
    form.taps = {
        stays("提交", {awaitTip("当前充值100个Qv豆(10个91豆)")}, {"tap 取消"}),
        toGame("返回"),
    };
    form.wayBack = {"tap 返回"};
    return {chooser, page, form};
}

std::vector<ShellTourScreen> storePlatformPayTourScreens() {
    std::vector<ShellTourScreen> screens;
    for (int code : {8, 10}) {
        ShellTourScreen form;
        form.name = "PlatPayView-10002-" + std::to_string(code);
        form.root = "PlatPayView";
        form.title = "PlatPayView";
        form.open = {"game-code " + std::to_string(code)};
        form.taps = {
            stays("提交", {awaitTip("当前充值100个Qv豆(10个91豆)")}, {"tap 取消"}),
            toGame("返回"),
        };
        screens.push_back(form);
    }
    return screens;
}

std::vector<ShellTourScreen> appStorePayTourScreens() {
    ShellTourScreen tiers;
    tiers.name = "AppStoreTierView";
    tiers.root = "AppStoreTierView";
    tiers.title = "AppStoreTierView";
    tiers.open = {"game-code 8"};
    // Each tier asks the store, whose sheet is turned down; the first is bought.
    for (const char* tier : {"0.99$兑换70个Qv豆", "1.99$兑换140个Qv豆", "4.99$兑换350个Qv豆"})
        tiers.taps.push_back(stays(tier, {"await \"确认购买 | "}, {"tap 取消", "frames 30"}));
    tiers.taps.push_back(stays("0.99$兑换70个Qv豆", {"await \"确认购买 | ", "tap 购买", awaitTip("成功充值70个Qv豆，请稍候查询你的Qv豆数量")},
                               {"tap 确定", "frames 60"})
                             .sending(1202));
    tiers.taps.push_back(toGame("返回"));

    ShellTourScreen form;
    form.name = "PlatPayView-10005";
    form.root = "PlatPayView";
    form.title = "PlatPayView";
    form.open = {"game-code 10"};
    form.taps = {
        stays("提交", {awaitTip("当前充值100个Qv豆(10个91豆)")}, {"tap 取消"}),
        toGame("返回"),
    };
    return {tiers, form};
}

} // namespace tillora::test
