// The leave-message, find-friend and invitation screens in the run, played by a
// script headless through the run command: a friend found and visited, a
// message typed in Chinese left on his ranch and the way back to the game; the
// invitation list from the demo's vCards in its order, a message sent into the
// save folder's outbox.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

// The login with the demo account, the ranch entered and settled.
const std::string kIntoTheRanch = std::string(DemoRun::kLogIn) + "frames 30\n";

TEST(LeaveScreensRun, FindAFriendVisitHimAndLeaveAMessage) {
    DemoRun run;
    ASSERT_EQ(run.playScript("leave.txt", kIntoTheRanch + R"(# The friends screen's find button.
game-code 6
frames 1
expect-game native
frames 30
expect 查找牧友
tap-tag 2
type 邻居阿花
tap-tag 110
await 查找牧友成功,是否前去逛逛
tap 前去逛逛
frames 30
expect-game running
frames 120
# The leave-message button of the message detail dialog.
game-code 3
frames 1
expect-game native
frames 30
expect 留言(限制30个字)
tap-tag 1
type 阿花你好，你家的小猪真可爱！
shot typed.png
tap 提交
await 留言成功
tap 回到游戏
frames 30
expect-game running
expect-not 留言成功
)"), 0) << run.output();

    // The search, then the friend's ranch loaded, then the message.
    const std::vector<int> acts = answeredActs(run.serverLog());
    const auto find = std::find(acts.begin(), acts.end(), 3106);
    ASSERT_NE(find, acts.end()) << run.serverLog();
    const auto visit = std::find(find, acts.end(), 1088);
    ASSERT_NE(visit, acts.end()) << run.serverLog();
    EXPECT_NE(std::find(visit, acts.end(), 2006), acts.end()) << run.serverLog();

    // The typed text in its box on the frame's grey.
    Picture typed;
    ASSERT_TRUE(typed.load(run.shots() + "/typed.png"));
    const auto grey = [](int r, int g, int b) { return std::abs(r - 197) < 8 && std::abs(g - 204) < 8 && std::abs(b - 212) < 8; };
    const auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
    const auto ink = [](int r, int g, int b) { return r < 90 && g < 90 && b < 90; };
    EXPECT_GT(typed.share(0, 250, 480, 320, grey), 0.9);
    EXPECT_GT(typed.share(32, 57, 448, 118, white), 0.5) << "the text box";
    EXPECT_GT(typed.share(32, 57, 448, 80, ink), 0.01) << "the typed line";
}

TEST(LeaveScreensRun, TheSortedContactsAndAnInvitationIntoTheOutbox) {
    DemoRun run;
    ASSERT_EQ(run.playScript("invite.txt", kIntoTheRanch + R"(# The friends screen's invitation button.
game-code 9
frames 1
expect-game native
frames 30
expect 好友邀请
dump contacts.txt
tap 王 小明
frames 40
expect 短信邀请
expect 我的帐号是demo，
tap 提交
await 发送短信成功
tap 返回
frames 40
expect 好友邀请
expect-not 短信邀请
tap 返回
frames 30
expect-game running
)"), 0) << run.output();

    const std::string dump = readFile(run.shots() + "/contacts.txt");
    std::vector<size_t> at;
    for (const char* name : {"bob", "李 雷", "略 晓", "王 小明", "Zhou Zoe"}) {
        at.push_back(dump.find(name));
        ASSERT_NE(at.back(), std::string::npos) << name << "\n" << dump;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << dump;
    EXPECT_EQ(dump.find("陈 家"), std::string::npos) << "a home number only";

    std::vector<std::string> messages;
    for (const auto& entry : std::filesystem::directory_iterator(run.save() + "/sms_outbox"))
        messages.push_back(readFile(entry.path().string()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("To: 13812345678\n", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("我在玩Qv牧场，一起来养动物吧！我的帐号是demo，进来加我为好友。"), std::string::npos)
        << messages[0];
}

} // namespace
} // namespace tillora::test
