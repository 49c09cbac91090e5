// The login screen on the way into the game: its buttons, the account list,
// the platform chooser, the update offer taken and the update screen.
#include "tests/run/shelltour/ShellTourRows.h"

#include <algorithm>

namespace tillora::test {

namespace {

// The demo account typed in, as the player does.
const char* const kTypeDemo = "tap-tag 11\ntype demo\nkey Tab\ntype demo1234";
// The chooser's second button, which nothing else of the screen draws there.
const char* const kChooserUp = "(100,103,280,34) \"91平台(本地)\"";

// The login screen's whole window (it has no view class of its own), up before the game.
ShellTourScreen loginWindow(const std::string& name, const std::string& title) {
    ShellTourScreen s = tourScreen(name, "", title);
    s.overGame = false;
    return s;
}

ShellTourScreen loginScreen() {
    ShellTourScreen s = loginWindow("LoginView", "\"登录\"");
    s.taps = {
        // The ground under the form ends typing.
        stays("SKButton(0,0,480,320)", {"frames 5", "expect-not [editing"}).by("tap-tag 11\nexpect [editing\ntap-at 20 20"),
        opens("▼", {"await AccountView"}, "AccountView"),
        opens("切换平台", {std::string("await ") + kChooserUp}, "PlatformChooser"),
        stays("记住密码", {"frames 5", "expect \"记住密码\" [selected]"},
              {"tap 记住密码", "frames 5", "expect-not \"记住密码\" [selected]"}),
        opens("注册", {"await \"注册账号\""}, "AccountRegisterView"),
        // The update is declined here and taken once the game is left.
        toGame("登录", {awaitTip(kUpdateOffer), "tap 继续使用", "await-ranch"})
            .by(std::string(kTypeDemo) + "\ntap 登录")
            .sending(1001),
    };
    s.notPressed = {"试玩"};  // pressed once the game is left: it logs in
    return s;
}

// The registration form from the login screen: an empty form is turned away
// before anything is sent; "返回" goes back to the login screen.
ShellTourScreen registerScreen() {
    // Pushed in place of the login screen, it has the whole window.
    ShellTourScreen s = tourScreen("AccountRegisterView", "", "\"注册账号\"");
    s.overGame = false;
    s.taps = {
        stays("SKButton(0,0,480,320)", {"frames 5", "expect-not [editing"}).by("tap-tag 21\nexpect [editing\ntap-at 20 20"),
        stays("注册", {awaitTip("账号或密码不能为空")}, {"tap 确定", "frames 10"}),
        stays("返回", {"frames 30", "expect-not \"注册账号\"", "expect \"登录\""}, {"tap 注册", "await \"注册账号\""}),
    };
    s.wayBack = {"tap 返回", "frames 30", "expect-not \"注册账号\""};
    return s;
}

// The ▼ list with no account saved yet: its one row closes it.
ShellTourScreen accountList() {
    ShellTourScreen s = tourScreen("AccountView", "AccountView", "AccountView");
    s.taps = {stays("返回", {"frames 10", "expect-not AccountView"}, {"tap ▼"})};
    s.wayBack = {"tap 返回", "frames 10", "expect-not AccountView"};
    return s;
}

// The chooser of the platform types the bundle offers; each choice closes it
// and names the type under the form.
ShellTourScreen platformChooser() {
    ShellTourScreen s = tourScreen("PlatformChooser", "path:0/0/7", kChooserUp);
    const auto choose = [](const std::string& button) {
        return stays(button, {"frames 10", "expect-not \"返回\"", "expect (10,286,120,24) \"" + button + "\""},
                     {"tap 切换平台"});
    };
    // The own account last, as the tour goes on with it.
    s.taps = {choose("91平台(本地)"), choose("微博(本地)"), choose("App Store账号"), choose("游戏账号"),
              stays("返回", {"frames 10", "expect-not \"返回\""}, {"tap 切换平台"})};
    s.wayBack = {"tap 返回", "frames 10", "expect-not \"返回\""};
    return s;
}

} // namespace

std::vector<ShellTourScreen> loginTourScreens() { return {loginScreen(), registerScreen(), accountList(), platformChooser()}; }

std::vector<ShellTourScreen> storePlatformLoginTourScreens() {
    ShellTourScreen s = loginWindow("LoginView-10002", "\"平台账号登录\"");
    s.taps = {
        // No field on this build: the ground's tap leaves the panel as it is.
        stays("SKButton(0,0,480,320)", {"frames 5", "expect \"平台账号登录\"", "expect-not SKAlertView"}).by("tap-at 20 20"),
        toGame("平台账号登录",
               {"await 91账号登录", "tap-tag 9101", "type 91000001", "tap-tag 9102", "type nd123456", "tap 登录",
                awaitTip("游戏资源有新的版本，是否现在升级？"), "tap 继续使用", "await-ranch"})
            .sending(1101),
    };
    s.notPressed = {"试玩"};  // the guest road, toured on the own-account build
    // The update is taken, its file failing, on the own-account build.
    s.alertNotPressed = {{kUpdateOffer, "开始升级"}};
    return {s};
}

std::vector<ShellTourScreen> shippedLoginTourScreens() {
    ShellTourScreen login = loginScreen();
    // The update is taken, its file failing, on the own-account build.
    login.alertNotPressed = {{kUpdateOffer, "开始升级"}};
    // One type shipped: no chooser.
    login.taps.erase(std::remove_if(login.taps.begin(), login.taps.end(),
                                    [](const ShellTourTap& t) { return t.control == "切换平台"; }),
                     login.taps.end());
    return {login, registerScreen(), accountList()};
}

} // namespace tillora::test
