// The web-page screens in the shell's run, headless through the run command: the
// match page asked by the game's match dialog, its sign-up reaching the server and
// back to the ranch; the bundled help page; the forum page as a picture with its
// links in the dump, its return command back to the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

// Runs the script after the login into the ranch; the run's exit status.
// The cream ground of the local server's pages.
bool cream(int r, int g, int b) { return r > 245 && g > 240 && b > 220 && b < 240; }

int play(DemoRun& run, const std::string& name, const std::string& body) {
    const std::string script = run.writeFile(name, std::string(DemoRun::kLogIn) + "frames 30\n" + body);
    if (!run.start({"--shell-script", script, "--shot", run.shots()})) return -1;
    int status = -1;
    if (!run.wait(std::chrono::minutes(3), status)) return -2;
    return status;
}

} // namespace

TEST(WebPagesRun, TheMatchPageSignsUpAndGoesBackToTheRanch) {
    DemoRun run;
    ASSERT_EQ(play(run, "match.txt", R"(match-page /web/match?id=1
frames 1
expect-game native
expect 比赛
await 报名 -> qvMatch@qvApply
await-page
shot match.png
web-tap 报名
await 报名成功
shot signed-up.png
tap 回到游戏
frames 40
expect-game running
expect-not 报名成功
)"), 0) << run.output();
    const std::vector<int> acts = answeredActs(run.serverLog());
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 3712), 1) << run.serverLog();
    // The page was asked with the session; no log line shows it.
    EXPECT_NE(run.serverLog().find("/web/match"), std::string::npos) << run.serverLog();
    EXPECT_EQ(run.serverLog().find("Session="), std::string::npos) << run.serverLog();
    EXPECT_EQ(run.output().find("Session="), std::string::npos) << run.output();

    Picture page;
    ASSERT_TRUE(page.load(run.shots() + "/match.png"));
    // The page's cream ground below the bar, its orange buttons.
    EXPECT_GT(page.share(0, 60, 480, 300, cream), 0.4);
    const auto orange = [](int r, int g, int b) { return r > 210 && g > 140 && g < 180 && b < 90; };
    EXPECT_GT(page.share(0, 44, 480, 320, orange), 0.005);
}

TEST(WebPagesRun, CodeSevenShowsTheBundledHelpPage) {
    DemoRun run;
    ASSERT_EQ(play(run, "faq.txt", R"(game-code 7
frames 1
expect-game native
expect FAQ
await login_res/index.html
await-page
expect drawn
shot faq.png
tap 返回
frames 40
expect-game running
)"), 0) << run.output();
    Picture page;
    ASSERT_TRUE(page.load(run.shots() + "/faq.png"));
    const auto blueish = [](int r, int g, int b) { return std::abs(r - 0xee) < 6 && std::abs(g - 0xf6) < 6 && b > 248; };
    EXPECT_GT(page.share(0, 60, 480, 320, blueish), 0.4);
}

TEST(WebPagesRun, TheForumPageIsAPictureWithItsLinksAndItsReturnLeadsBack) {
    DemoRun run;
    ASSERT_EQ(play(run, "forum.txt", R"(game-code 15
frames 1
expect-game native
expect 论坛
await 登录论坛 -> qvBBS@qvGetSession()
expect 返回游戏 -> qvBBS@qvReturn()
expect 新手养殖心得 -> /web/bbs/topic?id=1
await-page
shot forum.png
dump forum.txt
web-tap 登录论坛
frames 10
expect-game native
web-tap 返回游戏
await 操作异常，请返回
tap 返回
frames 40
expect-game running
)"), 0) << run.output();
    Picture page;
    ASSERT_TRUE(page.load(run.shots() + "/forum.png"));
    EXPECT_GT(page.share(0, 60, 480, 300, cream), 0.4);
    std::ifstream dump(run.shots() + "/forum.txt");
    const std::string text((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("BBSWebView"), std::string::npos) << text;
    // The page's address is there with its session values hidden.
    EXPECT_NE(text.find("Session=***"), std::string::npos) << text;
    for (const std::string key : {"Session=", "SKey="})
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
            EXPECT_EQ(text.compare(at + key.size(), 3, "***"), 0) << text.substr(at, 40);
}

} // namespace tillora::test
