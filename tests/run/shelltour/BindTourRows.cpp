// The binding screen over the login screen, after a platform login no game
// account is tied to: its ground, a bind with nothing typed, a bind refused
// for a wrong password, the way back to the login and in again, and a new
// account created for the login, whose ranch draws; then the game is left and
// the same login goes straight to that ranch.
#include "tests/run/shelltour/ShellTourRows.h"

namespace tillora::test {

namespace {

// One platform's road to the binding screen.
struct BindRoad {
    std::string name;       // the dumps' names
    std::string info;       // the screen's explanation for the platform
    std::string login;      // from the login screen, the platform login no game account is tied to
    std::string again;      // from where "返回" leads, the same login again
    std::string refusal;    // the alert of a wrong password
    std::string refused;    // lines that check the fields after the refusal
    std::string loginTitle; // the login screen is up
    std::string loginControl;  // the control the login starts at
    std::set<std::string> loginControls;  // the login screen's controls, toured on the own-account build
};

std::string updateDeclined() { return awaitTip(kUpdateOffer) + "\ntap 继续使用"; }

BindRoad microblog() {
    const std::string login =
        "tap-tag 11\nkey Ctrl-A\ntype ahua@weibo\ntap-tag 12\nkey Ctrl-A\ntype ahua1234\ntap 登录\n" + updateDeclined();
    return {"microblog", "绑定后可用新浪微博账号管理原牧场", login, "await \"登录\"\n" + login, awaitTip("密码错误"),
            // A refusal by result code keeps the name and empties the password.
            "expect tag=21 \"ahua\"\nexpect-not tag=22 \"", "\"登录\"", "登录",
            {"SKButton(0,0,480,320)", "▼", "记住密码", "注册", "试玩"}};
}

BindRoad storePlatform() {
    // "返回" logs the platform out and opens its login again.
    const std::string again =
        "await 91账号登录\ntap-tag 9101\nkey Ctrl-A\ntype 91000002\ntap-tag 9102\nkey Ctrl-A\ntype nd234567\ntap 登录\n" +
        updateDeclined();
    return {"store", "绑定后可用91账号管理原牧场", "tap 平台账号登录\n" + again, again,
            awaitTip("原Qv账户密码错误,绑定失败"), "expect-not tag=21 \"\nexpect-not tag=22 \"", "\"平台账号登录\"",
            "平台账号登录", {"SKButton(0,0,480,320)", "试玩"}};
}

std::vector<ShellTourScreen> bindTour(const BindRoad& road) {
    const std::string info = "\"" + road.info + "\"";
    // The screen's view is tagged 118, its name field 21.
    ShellTourScreen bind = tourScreen("AccountBindView-" + road.name, "tag=118", info, {road.login});
    bind.overGame = false;
    // The update is taken, its file failing, on the own-account build.
    bind.alertNotPressed = {{kUpdateOffer, "开始升级"}};
    bind.taps = {
        // The ground ends typing (tapped low on the left: the top left corner holds "返回").
        stays("SKButton(0,0,480,320)", {"frames 5", "expect-not [editing"}).by("tap-tag 21\nexpect [editing\ntap-at 20 300"),
        stays("绑定原账号", {awaitTip("账户名或者密码不能为空")}, {"tap 确定", "frames 10"}),
        stays("绑定原账号", {road.refusal, road.refused}, {"tap 确定", "frames 10"})
            .by("tap-tag 21\ntype ahua\nkey Tab\ntype wrong-pw\ntap 绑定原账号")
            .sending(1102),
        stays("返回", {"frames 30", "expect-not " + info}, {road.again}),
        toGame("创建新账号", {"await-ranch", "expect-not " + info}).sending(1103),
    };

    // Left, the same login enters the new account's ranch at once.
    ShellTourScreen again = tourScreen("LoginView-bound-" + road.name, "", road.loginTitle, {"game-code 1"});
    again.overGame = false;
    again.taps = {toGame(road.loginControl, {"await-ranch", "expect-not " + info}).by(road.login)};
    again.notPressed = road.loginControls;
    return {bind, again};
}

} // namespace

std::vector<ShellTourScreen> microblogBindTourScreens() { return bindTour(microblog()); }

std::vector<ShellTourScreen> storePlatformBindTourScreens() { return bindTour(storePlatform()); }

} // namespace tillora::test
