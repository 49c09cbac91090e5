// The game left (code 1): the login screen again, the update the way in
// declined taken now with its failing file, the saved account in the list, and
// the trial ranch entered from it.
#include "tests/run/shelltour/ShellTourRows.h"

namespace tillora::test {

std::vector<ShellTourScreen> leavingTourScreens() {
    // The demo account typed over whatever the fields hold.
    const std::string logIn = "tap-tag 11\nkey Ctrl-A\ntype demo\ntap-tag 12\nkey Ctrl-A\ntype demo1234\ntap 登录";
    const std::string failed = std::string("await \"提示 | ") + kUpdateFileFailed;
    ShellTourScreen login = tourScreen("LoginView-again", "", "\"登录\"", {"game-code 1"});
    login.overGame = false;
    login.taps = {
        // The run's file fails twice: "取消" leaves the update and the login
        // screen is up again, its login at hand.
        stays("登录",
              {awaitTip(kUpdateOffer), "tap 开始升级", "await 资源升级", "dump LoginView-update.txt", failed},
              {"tap 取消", "frames 30", "expect-not UpdateView", "expect-not 资源升级"})
            .by(logIn),
        // The new list came before the file failed: the file is missing, so
        // the update is required now; "返回" stays at the login.
        stays("登录", {awaitTip(kUpdateRequired)}, {"tap 返回", "frames 30", "expect-not UpdateView"}).by(logIn),
        // The file fails again: "重试" fetches it whole and the game follows.
        toGame("登录", {awaitTip(kUpdateRequired), "tap 开始升级", failed, "tap 重试", "await-ranch", "expect-not UpdateView"})
            .by(logIn)
            .sending(1001),
        opens("▼", {"await AccountView"}, "AccountView-saved"),
        toGame("试玩", {"await-ranch"}).sending(1002),
    };
    // Toured on the way in.
    login.notPressed = {"SKButton(0,0,480,320)", "切换平台", "记住密码", "注册"};

    ShellTourScreen list = tourScreen("AccountView-saved", "AccountView", "AccountView");
    list.taps = {
        stays("demo", {"frames 10", "expect-not AccountView", "expect tag=11 \"demo\""}, {"tap ▼"}),
        stays("返回", {"frames 10", "expect-not AccountView"}, {"tap ▼"}),
        // Last: the account goes from the list and its file.
        stays("tag=100", {"frames 10", "expect-not \"demo\" ["}),
    };
    list.wayBack = {"tap 返回", "frames 10", "expect-not AccountView"};
    return {login, list};
}

} // namespace tillora::test
