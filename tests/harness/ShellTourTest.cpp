// The shell tour's own parts: the controls it reads from a view dump (shown,
// enabled, named), the controls no row names, the Latin-letter rule for alerts
// and the order of the script it writes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/ShellTour.h"

namespace tillora::test {
namespace {

// A screen over the game with an alert up, in the driver's dump format.
const char* const kDump = R"(/ SKView (0,0,480,320)
  0 SKView (0,0,480,320)
    0/0 SKView (0,0,480,320)
      0/0/0 DemoView (0,0,480,320) "演示"
        0/0/0/0 SKNavigationBar (0,0,480,44) "演示"
          0/0/0/0/0 SKButton (5,7,50,30) "返回"
          0/0/0/0/1 SKButton (425,7,50,30) "提交" [disabled]
        0/0/0/1 SKTableView (80,44,320,276) [rows=4 offset=0]
          0/0/0/1/0 SKTableViewCell (10,10,300,40) "修改昵称" [disclosure]
          0/0/0/1/1 SKTableViewCell (10,50,300,40)
            0/0/0/1/1/0 SKLabel (10,0,204,38) "王 小明"
            0/0/0/1/1/1 SKLabel (0,0,0,0) "隐藏" hidden
            0/0/0/1/1/2 SKButton (224,6,26,26) tag=100 "删除"
          0/0/0/1/2 SKTableViewCell (10,90,300,40) "好友验证开关"
            0/0/0/1/2/0 SKSwitch (130,7,79,27) [off]
          0/0/0/1/3 SKTableViewCell (10,130,300,20)
        0/0/0/2 SKView (90,120,300,120) hidden
          0/0/0/2/0 SKButton (60,0,200,40) "平台账号登录"
        0/0/0/3 SKButton (0,0,480,320)
        0/0/0/4 WaitView (150,110,180,100) "请稍候" [stopped] hidden
      0/0/1 OtherView (0,0,480,320)
        0/0/1/0 SKButton (0,0,10,10) "别的"
alert/0 SKAlertView (0,0,480,320) "提示 | 留言成功"
  alert/0/0 SKView (98,101,284,118)
    alert/0/0/2 SKButton (12,70,126,36) "回到游戏"
)";

std::vector<std::string> names(const std::vector<ShellTourControl>& controls) {
    std::vector<std::string> out;
    for (const ShellTourControl& c : controls) out.push_back(c.name);
    return out;
}

TEST(ShellTour, TheScreensShownEnabledControlsByTagTextLabelsRowOrPlace) {
    const std::vector<std::string> screen = {"返回",          "修改昵称",        "王 小明", "tag=100",
                                             "好友验证开关/SKSwitch", "SKButton(0,0,480,320)"};
    EXPECT_EQ(names(ShellTour::controls(kDump, "DemoView")), screen);
    // By path the same subtree; the whole window takes the other view too, never the alerts.
    EXPECT_EQ(names(ShellTour::controls(kDump, "path:0/0/0")), screen);
    // By tag the subtree of the view that carries it.
    EXPECT_EQ(names(ShellTour::controls(kDump, "tag=100")), std::vector<std::string>{"tag=100"});
    std::vector<std::string> window = screen;
    window.push_back("别的");
    EXPECT_EQ(names(ShellTour::controls(kDump, "")), window);
    EXPECT_EQ(names(ShellTour::controls(kDump, "OtherView")), std::vector<std::string>{"别的"});
    // A root that is not shown has no controls.
    EXPECT_TRUE(ShellTour::controls(kDump, "WaitView").empty());
    EXPECT_TRUE(ShellTour::controls(kDump, "NoSuchView").empty());
}

TEST(ShellTour, AControlNoTapNoWayBackAndNoReasonNamesIsUntoured) {
    ShellTourScreen s;
    s.root = "DemoView";
    s.taps = {stays("修改昵称", {}), stays("tag=100", {}), toGame("王 小明")};
    s.wayBack = {"tap 返回"};
    s.notPressed = {"SKButton(0,0,480,320)"};
    const std::vector<std::string> missing = ShellTour::untoured(s, kDump);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].rfind("好友验证开关/SKSwitch   (", 0), 0u) << missing[0];
    EXPECT_NE(missing[0].find("0/0/0/1/2/0 SKSwitch"), std::string::npos) << missing[0];
    s.taps.push_back(stays("好友验证开关/SKSwitch", {}));
    EXPECT_TRUE(ShellTour::untoured(s, kDump).empty());
    // A way back by tag counts as well.
    s.taps.erase(s.taps.begin() + 1);
    EXPECT_EQ(ShellTour::untoured(s, kDump).size(), 1u);
    s.wayBack.push_back("tap-tag 100");
    EXPECT_TRUE(ShellTour::untoured(s, kDump).empty());
}

TEST(ShellTour, LatinLettersOutsideTheAllowedWords) {
    const struct {
        const char* text;
        bool latin;
    } cases[] = {
        {"提示 | 留言成功", false},
        {"0.99$兑换70个Qv豆", false},
        {"当前版本V1.2.11", false},
        {"官网充值支持银联，在PC上登陆付费网页(http://127.0.0.1/pay/)进行支付", false},
        {"购买1份“tillora.qvb.1”？", false},
        {"91账号：91000001", false},
        {"Error 404", true},
        {"请稍候 loading", true},
        {"QvB", true},
        {"版本V", true},
        {"地址 http://127.0.0.1/a 之后 ok", true},
        {"购买“tillora.qvb.1", true},
        {"season.txt下载失败:网络连接失败", false},
        {"season.txt.bak下载失败", true},
        {"Failed: season.txt", true},
    };
    for (const auto& c : cases) EXPECT_EQ(ShellTour::hasLatin(c.text), c.latin) << c.text;
    EXPECT_TRUE(ShellTour::latinInAlerts(kDump).empty());
    const std::string english = std::string(kDump) + "alert/1 SKAlertView (0,0,480,320) \"Notice | Saved\"\n";
    EXPECT_EQ(ShellTour::latinInAlerts(english), std::vector<std::string>{"Notice | Saved"});
}

// Lines of a script from the first that equals from on.
size_t lineAt(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    return std::string::npos;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) lines.push_back(text.substr(at, end - at));
    return lines;
}

TEST(ShellTour, TheScriptOpensByCodeToursInPlaceAndReopensAfterTheGame) {
    ShellTourScreen menu;
    menu.name = "Menu";
    menu.title = "菜单";
    menu.open = {"game-code 2"};
    menu.taps = {opens("编辑", {"await 编辑器"}, "Editor"), toGame("回家"), stays("提示", {"await 好"}, {"tap 确定"})};
    menu.wayBack = {"tap 返回"};
    ShellTourScreen editor;
    editor.name = "Editor";
    editor.title = "编辑器";
    editor.taps = {stays("提交", {"await 成功"}, {"tap 取消"}).by("type 字\ntap 提交")};
    editor.wayBack = {"tap 返回", "await 菜单"};
    ShellTourScreen last;
    last.name = "Last";
    last.title = "最后";
    last.open = {"game-code 7"};
    last.taps = {toGame("离开")};
    last.wayBack = {"tap 不该出现"};

    const std::vector<std::string> l = split(ShellTour::script({menu, editor, last}, "开头\n", "结尾\n"));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "开头");
    EXPECT_EQ(l.back(), "结尾");
    // Opened from the game and read once.
    const size_t open = lineAt(l, "game-code 2");
    ASSERT_NE(open, std::string::npos);
    EXPECT_EQ(l[open + 1], "frames 1");
    EXPECT_EQ(l[open + 2], "expect-game native");
    EXPECT_EQ(l[open + 3], "await 菜单");
    const size_t read = lineAt(l, "dump Menu.txt", open);
    ASSERT_NE(read, std::string::npos);
    // The editor is toured where it opens, its press as written, its way back after.
    const size_t edit = lineAt(l, "tap 编辑", read);
    const size_t typed = lineAt(l, "type 字", edit);
    const size_t submit = lineAt(l, "tap 提交", typed);
    const size_t editorBack = lineAt(l, "await 菜单", submit);
    ASSERT_NE(editorBack, std::string::npos);
    EXPECT_LT(lineAt(l, "dump Editor.txt", edit), typed);
    // Its press answered, it is up again with nothing left over, then its way back.
    const size_t answered = lineAt(l, "tap 取消", submit);
    EXPECT_EQ(l[answered + 1], "await 编辑器");
    EXPECT_EQ(lineAt(l, "tap 返回", submit), lineAt(l, "expect-not blocking", answered) + 1);
    // Back in the game: it runs and draws; the menu opens again for the next press.
    const size_t home = lineAt(l, "tap 回家", editorBack);
    const size_t running = lineAt(l, "expect-game running", home);
    EXPECT_EQ(l[running + 1], "game-shot Menu-2.png");
    const size_t again = lineAt(l, "game-code 2", running);
    EXPECT_LT(again, lineAt(l, "tap 提示", running));
    EXPECT_EQ(lineAt(l, "dump Menu.txt", again), std::string::npos) << "read once";
    // Each press ends with nothing left up.
    EXPECT_EQ(l[lineAt(l, "tap 确定", again) + 2], "frames 20");
    EXPECT_EQ(l[lineAt(l, "tap 确定", again) + 3], "expect-not SKAlertView");
    EXPECT_EQ(l[lineAt(l, "tap 确定", again) + 4], "expect-not blocking");
    // A screen its last press left is not left again by its way back.
    const size_t lastOpen = lineAt(l, "game-code 7");
    EXPECT_NE(lineAt(l, "tap 离开", lastOpen), std::string::npos);
    EXPECT_EQ(lineAt(l, "tap 不该出现"), std::string::npos);
    EXPECT_EQ(lineAt(l, "game-shot Menu-back.png"), lineAt(l, "tap 返回", again) + 3);

    // A press that opens a screen the tour lacks stops the run there.
    last.taps.insert(last.taps.begin(), opens("别处", {}, "Nowhere"));
    const std::vector<std::string> lacking = split(ShellTour::script({last}, "", ""));
    EXPECT_EQ(lineAt(lacking, "tour-lacks-the-screen Nowhere"), lineAt(lacking, "dump Last-1.txt") + 1);
}

TEST(ShellTour, AnAlertAwaitedByItsTextIsDumpedAndTheNextPressIsItsAnswer) {
    ShellTourScreen menu;
    menu.name = "Menu";
    menu.title = "菜单";
    menu.open = {"game-code 2"};
    menu.taps = {stays("提交", {"await \"提示 | 成功\""}, {"frames 5", "tap 取消"}),
                 // Rows may join lines; an await of a plain text is no alert.
                 stays("登录", {"await \"提示 | 升级？\"\ntap 继续使用\nawait 资源"}, {"tap-tag 4"}),
                 stays("空", {"await \"提示 | 空"}, {"frames 5"})};
    menu.wayBack = {"tap 返回"};
    const ShellTourPlan plan = ShellTour::plan({menu}, "", "");
    const std::vector<std::string> l = split(plan.script);
    ASSERT_EQ(plan.answers.size(), 3u);
    const struct {
        const char* awaited;
        const char* button;
        const char* where;
    } expected[] = {{"提示 | 成功", "取消", "Menu: 提交 (press 1)"},
                    {"提示 | 升级？", "继续使用", "Menu: 登录 (press 2)"},
                    {"提示 | 空", "返回", "Menu: 空 (press 3)"}};
    for (size_t i = 0; i < plan.answers.size(); ++i) {
        const ShellTourAnswer& a = plan.answers[i];
        EXPECT_EQ(a.awaited, expected[i].awaited);
        // The last one's rows press nothing: the way back's press is taken as its answer.
        EXPECT_EQ(a.button, expected[i].button);
        EXPECT_EQ(a.where, expected[i].where);
        EXPECT_EQ(a.dump, "alert-" + std::to_string(i + 1) + ".txt");
        const size_t awaited = lineAt(l, "await \"" + a.awaited + (i < 2 ? "\"" : ""));
        ASSERT_NE(awaited, std::string::npos) << a.awaited;
        EXPECT_EQ(l[awaited + 1], "dump " + a.dump);
    }
    EXPECT_EQ(lineAt(l, "await 资源") , lineAt(l, "tap 继续使用") + 1);
}

// An alert up in a dump, with its buttons.
std::string alertDump(const std::string& text, const std::vector<std::string>& buttons) {
    std::string dump = "/ SKView (0,0,480,320)\nalert/0 SKAlertView (0,0,480,320) \"" + text +
                       "\"\n  alert/0/0 SKView (98,101,284,118)\n";
    for (size_t i = 0; i < buttons.size(); ++i)
        dump += "    alert/0/0/" + std::to_string(i + 2) + " SKButton (12,70,126,36) \"" + buttons[i] + "\"\n";
    return dump;
}

ShellTourAnswer answer(const std::string& dump, const std::string& awaited, const std::string& button) {
    return {dump, awaited, button, "Menu: 提交 (press 1)"};
}

TEST(ShellTour, TheAlertsButtonsAreReadShownAndEnabled) {
    std::string text;
    std::vector<std::string> buttons;
    ASSERT_TRUE(ShellTour::alertIn(kDump, text, buttons));
    EXPECT_EQ(text, "提示 | 留言成功");
    EXPECT_EQ(buttons, std::vector<std::string>{"回到游戏"});
    const std::string more = alertDump("提示 | 修改成功", {"确定", "取消"}) +
                             "    alert/0/0/4 SKButton (0,0,1,1) \"隐藏\" hidden\n"
                             "    alert/0/0/5 SKButton (0,0,1,1) \"不可按\" [disabled]\n";
    ASSERT_TRUE(ShellTour::alertIn(more, text, buttons));
    EXPECT_EQ(text, "提示 | 修改成功");
    EXPECT_EQ(buttons, (std::vector<std::string>{"确定", "取消"}));
    // The window without an alert.
    EXPECT_FALSE(ShellTour::alertIn(std::string(kDump).substr(0, std::string(kDump).find("alert/")), text, buttons));
}

TEST(ShellTour, AnAlertsButtonNoRowPressesFailsNamingTheAlertAndTheButton) {
    const std::map<std::string, std::string> dumps = {
        {"alert-1.txt", alertDump("提示 | 留言成功", {"回到游戏", "取消"})},
        {"alert-2.txt", alertDump("提示 | 留言成功", {"回到游戏", "取消"})},
        {"Menu-1.txt", alertDump("提示 | 留言成功", {"回到游戏", "取消"})},
    };
    ShellTourScreen menu;
    const std::vector<ShellTourAnswer> once = {answer("alert-1.txt", "提示 | 留言成功", "取消")};
    const std::vector<std::string> wrong = ShellTour::unansweredAlerts({menu}, once, dumps);
    ASSERT_EQ(wrong.size(), 1u) << ::testing::PrintToString(wrong);
    EXPECT_EQ(wrong[0], "the alert \"提示 | 留言成功\" (Menu: 提交 (press 1)): no row presses \"回到游戏\"");

    // Pressed on another of its roads, or left with a reason: nothing is wrong.
    std::vector<ShellTourAnswer> twice = once;
    twice.push_back(answer("alert-2.txt", "提示 | 留言成功", "回到游戏"));
    EXPECT_TRUE(ShellTour::unansweredAlerts({menu}, twice, dumps).empty());
    menu.alertNotPressed = {{"留言成功", "回到游戏"}};
    EXPECT_TRUE(ShellTour::unansweredAlerts({menu}, once, dumps).empty());
    // A reason for another alert's button does not count.
    menu.alertNotPressed = {{"修改成功", "回到游戏"}};
    EXPECT_EQ(ShellTour::unansweredAlerts({menu}, once, dumps).size(), 1u);
}

TEST(ShellTour, AnAnswerThatPressesNothingOrAButtonTheAlertLacksAndAnAlertNoRowAwaitsFail) {
    const std::map<std::string, std::string> dumps = {
        {"alert-1.txt", alertDump("提示 | 成功", {"确定"})},
        {"Menu-2.txt", alertDump("提示 | 没人等的", {"好", "不好"})},
    };
    const struct {
        std::vector<ShellTourAnswer> answers;
        std::vector<std::string> wrong;
    } cases[] = {
        {{answer("alert-1.txt", "提示 | 成功", "取消")},
         {"the alert \"提示 | 成功\" (Menu: 提交 (press 1)): \"取消\" is pressed, which it does not show",
          "the alert \"提示 | 成功\" (Menu: 提交 (press 1)): no row presses \"确定\""}},
        {{answer("alert-1.txt", "提示 | 成功", "")},
         {"the alert \"提示 | 成功\" (Menu: 提交 (press 1)): nothing is pressed after it",
          "the alert \"提示 | 成功\" (Menu: 提交 (press 1)): no row presses \"确定\""}},
        {{answer("alert-9.txt", "提示 | 成功", "确定")}, {"the alert \"提示 | 成功\" (Menu: 提交 (press 1)) is in no dump"}},
        {{answer("alert-1.txt", "提示 | 成功", "确定")}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> wrong = ShellTour::unansweredAlerts({ShellTourScreen{}}, c.answers, dumps);
        // The alert of Menu-2.txt no row awaits is always named last.
        ASSERT_FALSE(wrong.empty());
        EXPECT_EQ(wrong.back(), "the alert \"提示 | 没人等的\" in Menu-2.txt: no row awaits it (its buttons \"好\", \"不好\")");
        wrong.pop_back();
        EXPECT_EQ(wrong, c.wrong);
    }
}

} // namespace
} // namespace tillora::test
