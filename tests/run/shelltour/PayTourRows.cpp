// The top-up screens of the own-account build: the chooser (code 8) with its
// pay page and the official-site note, the bean form (code 10).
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

} // namespace tillora::test
