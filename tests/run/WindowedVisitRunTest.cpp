// The shell's whole path by clicks in the real window on a virtual X display:
// the login screen's typed account, the friends button, a friend of the grid, the
// visited bar's leave-message button into the native frame, its "返回", home,
// the back button's exit confirmation back to the login screen, and in again.
// Each step is seen in what the local game server is asked for; each click waits
// until the window shows what it is meant for, standing still.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/support/DemoRun.h"
#include "tests/support/WindowPicture.h"
#include "tests/support/WindowStart.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"

namespace tillora::test {
namespace {

using namespace DemoLooks;

struct Point {
    int x, y;
};
// Centres in the window's 480 x 320 points.
constexpr Point kFriends{244, 18};         // the info panel's friends button
constexpr Point kSecondFriend{200, 85};    // the grid's second cell (its photo)
constexpr Point kLeaveMessage{22, 296};    // the visited bar's "留言"
constexpr Point kBack{30, 22};             // the native frame's "返回"
constexpr Point kHome{456, 296};           // "回家" on the friend's ranch, back on the own
constexpr Point kConfirm{180, 212};        // the exit confirmation's "确定"

size_t countOf(const std::string& log, const std::string& text) {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

TEST(WindowedRun, TheFriendVisitPathAndTheExitConfirmationByClicks) {
    Xvfb x;
    DemoRun run;
    unsigned long window = 0;
    std::string error;
    // No polls in the few seconds of the run: each ranch load is a step's.
    ASSERT_TRUE(startWindowedRun(x, run, {"--frames", "20000"}, window, error,
                                 {DemoRun::noPolls(), DemoRun::openMainTask()}))
        << error;
    // Each click waits (20 s at most) until the window shows what it is meant for
    // and the area around the point stands still (screens slide in real time).
    WindowPicture picture(x.display(), window);
    const auto ready = [&](Point p, const DemoLooks::Look& look, const char* what) {
        std::string why;
        if (picture.awaitAt(p.x, p.y, look, what, why)) return true;
        ADD_FAILURE() << why;
        return false;
    };
    const auto click = [&](Point p, const DemoLooks::Look& look, const char* what) {
        if (!ready(p, look, what)) return;
        std::string out;
        EXPECT_TRUE(x.run({"/usr/bin/xdotool", "mousemove", "--window", std::to_string(window), std::to_string(p.x),
                           std::to_string(p.y), "click", "1"},
                          out))
            << out;
    };
    // Until the server's log holds the text n times.
    const auto served = [&](const std::string& text, size_t n) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (countOf(run.serverLog(), text) < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return countOf(run.serverLog(), text) >= n;
    };
    const std::string login = "act=1001 status=200", ranch = "act=1088 status=200", friends = "act=3110 status=200";

    // The account typed in; Return takes the update the reply offers.
    const auto logIn = [&] {
        if (!ready({240, 20}, kLoginScreen, "the login screen")) return;
        std::string out;
        EXPECT_TRUE(typeLogin(x, window, "demo", "demo1234", out)) << out;
    };
    logIn();
    ASSERT_TRUE(served(login, 1)) << run.output();
    ASSERT_TRUE(ready({240, 160}, kUpdateOffer, "the update offer"));
    std::string typed;
    ASSERT_TRUE(x.run({"/usr/bin/xdotool", "key", "Return"}, typed)) << typed;
    ASSERT_TRUE(served(ranch, 1)) << run.output();
    click(kFriends, kOwnBar, "the own ranch's bar");
    ASSERT_TRUE(served(friends, 1)) << run.serverLog();
    click(kSecondFriend, kFriendGrid, "the friend grid");
    ASSERT_TRUE(served(ranch, 2)) << "the friend's ranch\n" << run.serverLog();
    // Into the native frame and back: only a running game takes the home click.
    click(kLeaveMessage, kVisitedBar, "the visited bar");
    click(kHome, kNativeFrame, "the native frame");
    ASSERT_TRUE(ready(kBack, kNativeFrame, "the native frame after the click"));
    EXPECT_EQ(countOf(run.serverLog(), ranch), 2u) << "the native frame covers the game\n" << run.serverLog();
    click(kBack, kNativeFrame, "the native frame's back button");
    click(kHome, kVisitedHome, "the visited ranch's home button");
    ASSERT_TRUE(served(ranch, 3)) << "home after the native frame\n" << run.serverLog();
    click(kHome, kOwnHome, "the own ranch's home button");
    click(kConfirm, kExitBox, "the exit confirmation");
    // The login screen again: it logs in once more. No other ranch load came
    // (a home click the native frame had let through would have made one).
    ASSERT_TRUE(ready({240, 20}, kLoginScreen, "the login screen again"));
    EXPECT_EQ(countOf(run.serverLog(), login), 1u);
    logIn();
    EXPECT_TRUE(served(login, 2)) << "the login screen after the confirmation\n" << run.serverLog();
    EXPECT_EQ(countOf(run.serverLog(), ranch), 3u) << run.serverLog();

    ASSERT_TRUE(closeWindowedRun(x, run, window, error)) << error;
}

} // namespace
} // namespace tillora::test
