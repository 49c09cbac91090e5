// The leave-message screen in its three uses (codes 3, 4, 5), the friend
// search (code 6) and the invitations with their text message (code 9).
#include "tests/run/shelltour/ShellTourRows.h"

#include <iterator>

namespace tillora::test {

namespace {

// The canned message put into the box and sent.
const char* const kCannedSent = "tap-at 60 135\nexpect tag=1 \"\ntap 提交";

// One use of the leave-message screen: empty first, then the canned text sent.
ShellTourScreen leaveMessage(int code, const std::string& title, const std::string& sent, int act) {
    ShellTourScreen s = tourScreen("LeaveMesView-" + std::to_string(code), "LeaveMesView", title,
                                   {"game-code " + std::to_string(code)});
    s.taps = {
        stays("提交", {awaitTip("留言不能为空！")}, {"tap 确定"}),
        // A second later the canned message is another one.
        stays("换一条", {"frames 5"}).by("frames 60\ntap 换一条"),
        // A tap on the canned message puts it into the box, and it is sent.
        stays("提交", {awaitTip(sent)}, {"tap 取消"}).by(kCannedSent).sending(act),
        // Sent again, "回到游戏" closes the screen for the game.
        toGame("提交", {awaitTip(sent)}, {"tap 回到游戏"}).by(kCannedSent),
        toGame("返回"),
    };
    return s;
}

ShellTourScreen findFriend() {
    ShellTourScreen s = tourScreen("AddFriendView", "AddFriendView", "\"查找牧友\"", {"game-code 6"});
    s.taps = {
        stays("tag=97", {awaitTip("查找内容不能为空！")}, {"tap 确定"}),
        stays("tag=110", {awaitTip("查找内容不能为空！")}, {"tap 确定"}),
        toGame("tag=110", {awaitTip("查找牧友成功,是否前去逛逛")}, {"tap 返回游戏"})
            .by("tap-tag 2\ntype 邻居阿花\ntap-tag 110")
            .sending(3106),
        toGame("返回"),
        // Last: "前去逛逛" visits the friend found; the tour goes on in her ranch.
        toGame("tag=110", {awaitTip("查找牧友成功,是否前去逛逛")}, {"tap 前去逛逛", "await-ranch", "await-game-text 邻居阿花"})
            .by("tap-tag 2\nkey Ctrl-A\ntype 邻居阿花\ntap-tag 110"),
    };
    return s;
}

} // namespace

std::vector<ShellTourScreen> messageTourScreens() {
    ShellTourScreen invite = tourScreen("InvistView", "InvistView", "\"好友邀请\"", {"game-code 9"});
    // The demo's vCards in the list's order, a row a number.
    const char* const contacts[] = {"bob 13700002222",   "李 雷 13511112222", "李 雷 13533334444",
                                    "略 晓 13600003333", "王 小明 13812345678", "Zhou Zoe 13900001111"};
    for (size_t row = 0; row < std::size(contacts); ++row)
        invite.taps.push_back(
            opens(contacts[row], {"await 短信邀请"}, "SMSView").by("tap-path 0/0/0/1/" + std::to_string(row)));
    invite.taps.push_back(toGame("返回"));

    ShellTourScreen sms = tourScreen("SMSView", "SMSView", "\"短信邀请\"");
    sms.taps = {stays("提交", {awaitTip("发送短信成功")}, {"tap 取消"}),
                // "返回" closes it for the list, whose first row opens it again.
                stays("提交", {awaitTip("发送短信成功")},
                      {"tap 返回", "await \"好友邀请\"", "frames 30", "expect-not SMSView", "tap-path 0/0/0/1/0",
                       "await 短信邀请"})};
    sms.wayBack = {"tap 返回", "await \"好友邀请\""};

    return {leaveMessage(3, "留言(限制30个字)", "留言成功", 2006), leaveMessage(4, "喊喇叭(限制30个字)", "喊喇叭成功", 2008),
            leaveMessage(5, "反馈(限制30个字)", "反馈成功", 3305), findFriend(), invite, sms};
}

} // namespace tillora::test
