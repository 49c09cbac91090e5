// The game left (code 1): the login screen again, the saved account in the
// list, and the trial ranch entered from it.
#include "tests/run/shelltour/ShellTourRows.h"

namespace tillora::test {

std::vector<ShellTourScreen> leavingTourScreens() {
    ShellTourScreen login = tourScreen("LoginView-again", "", "\"登录\"", {"game-code 1"});
    login.overGame = false;
    login.taps = {
        opens("▼", {"await AccountView"}, "AccountView-saved"),
        toGame("试玩", {"await-ranch"}).sending(1002),
    };
    // Toured on the way in.
    login.notPressed = {"SKButton(0,0,480,320)", "切换平台", "记住密码", "注册", "登录"};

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
