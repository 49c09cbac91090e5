// The registration screen in the run, played by scripts headless through the
// run command: a new save folder registers from the login screen and reaches
// the ranch as the new player; a guest at the end of the trial registers from
// the game (code 27) and plays on in the same ranch, which the server now keeps
// as the new player's, and a later "试玩" gets a new trial.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "tests/support/DemoRun.h"
#include "tests/support/TempDir.h"

namespace tillora::test {
namespace {

// "试玩", the offer passed by, the trial ranch.
const char* const kGuestEnters = "await 试玩\ntap 试玩\nawait 继续使用\ntap 继续使用\nawait-ranch\n";

// The files a secret must never reach in the clear.
void expectNoSecret(const DemoRun& run, const std::string& secret) {
    for (const char* file : {"/run.log", "/devserver.log", "/Save/acc.dat"})
        EXPECT_EQ(readFile(run.save() + file).find(secret), std::string::npos) << file;
}

// The server log's line index of the first answer to act with that code, or npos.
size_t answered(const std::string& log, int act, int code) {
    return log.find("act=" + std::to_string(act) + " status=200 code=" + std::to_string(code));
}

TEST(RegisterRun, ANewSaveFolderRegistersFromTheLoginScreenAndReachesTheRanch) {
    DemoRun run;
    ASSERT_EQ(run.playScript("register.txt", R"(await 登录
tap 注册
await 注册账号
expect 确认密码
tap-tag 21
type tester01
key Return
type secret77
key Return
type secret77
key Return
key Return
frames 2
expect 注册中请稍候...
await 继续使用
tap 继续使用
await-ranch
frames 30
expect-game running
game-shot ranch.png
)"),
              0)
        << run.output();

    const std::string log = run.serverLog();
    const size_t registered = answered(log, 1000, 10000), login = answered(log, 1001, 10000);
    const size_t ranch = log.find("act=1088 status=200");
    ASSERT_NE(registered, std::string::npos) << log;
    ASSERT_NE(login, std::string::npos) << log;
    ASSERT_NE(ranch, std::string::npos) << log;
    EXPECT_LT(registered, login);
    EXPECT_LT(login, ranch);
    const std::vector<int> acts = answeredActs(log);
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1000), 1) << log;
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1001), 1) << log;
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1002), 0) << log;
    // The new account is remembered for the login screen, its password nowhere in the clear.
    EXPECT_NE(readFile(run.save() + "/Save/acc.dat"), "");
    expectNoSecret(run, "secret77");
}

TEST(RegisterRun, AGuestAtTheTrialsEndRegistersFromTheGameAndKeepsTheRanch) {
    DemoRun run;
    const std::string script = run.writeFile("trial.txt", std::string(kGuestEnters) + R"(frames 60
expect-game running
game-shot trial.png
game-code 27
await 注册账号
expect-game native
tap-tag 21
type tester02
key Tab
type secret88
key Tab
type secret88
tap 注册
await-ranch
frames 60
expect-game running
await-game-text 试玩牧场
game-shot registered.png
game-code 1
frames 1
expect-game none
frames 40
expect tester02
)" + kGuestEnters + R"(frames 30
expect-game running
)");
    // The trial ends with the ranch's first pull, as if the guest had walked the guide.
    ASSERT_TRUE(run.start({"--shell-script", script, "--shot", run.shots()}, {},
                          {{"<Trial>", "<Trial endOn=\"1088\">"}}));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::minutes(3), status)) << run.output();
    ASSERT_EQ(status, 0) << run.output();

    const std::string log = run.serverLog();
    const size_t guest = answered(log, 1002, 10000), registered = answered(log, 1000, 10000);
    const size_t handedOver = answered(log, 1087, 10000);
    ASSERT_NE(guest, std::string::npos) << log;
    ASSERT_NE(registered, std::string::npos) << log;
    ASSERT_NE(handedOver, std::string::npos) << log;
    EXPECT_LT(guest, registered);
    EXPECT_LT(registered, handedOver);
    const std::vector<int> acts = answeredActs(log);
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1001), 0) << "no login after a registration from the game\n" << log;
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1087), 1) << log;
    // Back at the login screen the new account is offered; "试玩" again names
    // the old trial (the guest file is the guest's, as it was written) and the
    // server starts a new one: nothing more is handed over.
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1002), 2) << log;
    EXPECT_NE(log.find("act=1002 status=200 code=10000", handedOver), std::string::npos) << log;

    // The server keeps the trial ranch as the new player's: his guide is marked
    // done, and his saved ranch has the trial's name and its two animals.
    const std::string saved = readFile(run.save() + "/ranch-scenario.xml");
    const std::regex player(R"re(<GuideDone uid="(\d+)")re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(saved, m, player)) << saved.substr(0, 4000);
    EXPECT_GT(std::stoul(m[1].str()), 20030u) << "a new player, not one of the scenario's";
    const std::string ranchStart = "<Ranch uid=\"" + m[1].str() + "\"";
    const size_t at = saved.find(ranchStart);
    ASSERT_NE(at, std::string::npos) << saved.substr(0, 2000);
    const std::string ranch = saved.substr(at, saved.find("</Ranch>", at) - at);
    EXPECT_NE(ranch.find("试玩牧场"), std::string::npos) << ranch;
    for (const char* animal : {R"(<uID>1</uID>\s*<uBaseID>1001</uBaseID>)", R"(<uID>2</uID>\s*<uBaseID>1002</uBaseID>)"})
        EXPECT_TRUE(std::regex_search(ranch, std::regex(animal))) << animal << "\n" << ranch;
    expectNoSecret(run, "secret88");
}

// While the guide runs, its own register button (the guide frame's, after the
// phase box's OK) asks to confirm and leaves with code 27; the registration
// then only resumes the game: the guide goes on, nothing is handed over.
TEST(RegisterRun, TheGuidesRegisterButtonOpensTheRegistrationAndTheGuideGoesOn) {
    DemoRun run;
    ASSERT_EQ(run.playScript("guide.txt", std::string(kGuestEnters) + R"(await-game @49/1/4
game-tap @49/1/4
await-game @48/2
game-tap @48/2
await-game box-yes
game-tap box-yes
await 注册账号
expect-game native
tap-tag 21
type tester03
key Tab
type secret99
key Tab
type secret99
tap 注册
await-ranch
frames 60
expect-game running
await-game @48
game-shot resumed.png
)"),
              0)
        << run.output();
    const std::string log = run.serverLog();
    ASSERT_NE(answered(log, 1002, 10000), std::string::npos) << log;
    ASSERT_NE(answered(log, 1000, 10000), std::string::npos) << log;
    const std::vector<int> acts = answeredActs(log);
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1087), 0) << "the guide still runs: nothing handed over\n" << log;
    EXPECT_EQ(std::count(acts.begin(), acts.end(), 1001), 0) << log;
    expectNoSecret(run, "secret99");
}

} // namespace
} // namespace tillora::test
