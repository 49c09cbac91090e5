// The personal settings (code 2): the menu, the nickname, signature and
// password editors and the detail settings, each sent unchanged or empty first;
// on the store platform's build the menu's account centre instead of the
// password.
#include "tests/run/shelltour/ShellTourRows.h"

namespace tillora::test {

namespace {

const char* const kMenu = "\"个人设置\"";

// An editor reached from the menu: back by its bar's "返回".
ShellTourScreen editor(const std::string& name, const std::string& title, std::vector<ShellTourTap> taps) {
    ShellTourScreen s = tourScreen(name, name, title);
    s.taps = std::move(taps);
    s.wayBack = {"tap 返回", std::string("await ") + kMenu};
    return s;
}

} // namespace

std::vector<ShellTourScreen> settingsTourScreens() {
    ShellTourScreen menu = tourScreen("NickNameView", "NickNameView", kMenu, {"game-code 2"});
    menu.taps = {
        opens("高级设置", {"await \"性别\""}, "DetailView").sending(3002),
        opens("修改昵称", {"await 昵称限制在3-6个字符"}, "NickNameDetailView"),
        opens("修改签名", {"await 签名限制在20个字符以内"}, "SigModifyView"),
        opens("修改密码", {"await 密码修改(4-10个字符)"}, "PassModifyView"),
        toGame("返回"),
    };

    ShellTourScreen detail = editor("DetailView", "\"高级设置\"", {
        stays("美女|帅哥", {"frames 5"}).by("tap-path 0/0/0/0/0/0"),
        stays("好友验证开关/SKSwitch", {"frames 5", "expect [on]"}, {"tap-path 0/0/0/0/2/0", "frames 5"}).by("tap-path 0/0/0/0/2/0"),
        stays("配种开关/SKSwitch", {"frames 5", "expect [on]"}, {"tap-path 0/0/0/0/4/0", "frames 5"}).by("tap-path 0/0/0/0/4/0"),
        // The demo profile has no breeding guard (0), which the switch's off (1)
        // differs from, so an untouched form is sent.
        stays("提交", {awaitTip("修改成功")}, {"tap 取消"}).sending(3001),
        // "确定" closes the form: the menu again, the form opened anew.
        stays("提交", {awaitTip("修改成功")},
              {"tap 确定", std::string("await ") + kMenu, "frames 30", "expect-not DetailView", "tap 高级设置", "await \"性别\""}),
    });
    // Its tip rows cannot be selected.
    detail.notPressed = {"性别", "开启后其他牧友加你为好友时需经你确认", "开启后守护精灵会尽力阻止好友来你牧场配种"};
    ShellTourScreen nick = editor("NickNameDetailView", "昵称限制在3-6个字符", {
        stays("提交", {awaitTip("您的昵称还未修改")}, {"tap 确定"}),
    });
    ShellTourScreen sig = editor("SigModifyView", "签名限制在20个字符以内", {
        stays("提交", {awaitTip("您的签名并未修改")}, {"tap 确定"}),
    });
    ShellTourScreen pass = editor("PassModifyView", "密码修改(4-10个字符)", {
        stays("提交", {awaitTip("旧密码不能为空")}, {"tap 确定"}),
    });
    return {menu, detail, nick, sig, pass};
}

std::vector<ShellTourScreen> storePlatformSettingsTourScreens() {
    std::vector<ShellTourScreen> screens = settingsTourScreens();
    ShellTourScreen& menu = screens.front();
    for (ShellTourTap& t : menu.taps)
        if (t.control == "修改密码")
            t = stays("91设置中心", {"await 91账号：91000001", "expect 昵称：九一牧友"}, {"tap 关闭", "frames 10"});
    // No password editor on this build.
    screens.pop_back();
    return screens;
}

} // namespace tillora::test
