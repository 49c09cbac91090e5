// The run command with a display: the client opens its window on a virtual X
// server, a click through real X events reaches a button of the main screen, and
// closing the window ends the run cleanly. The player logs in first: real keys
// type the account and its password, Return logs in and Return again takes the
// update the server offers.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/DemoRun.h"
#include "tests/support/WindowPicture.h"
#include "tests/support/WindowStart.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"

namespace tillora::test {
namespace {

// The friends button of the main screen's info panel: the panel (275 x 36) stands
// 36 from the right edge at the top, the button (64 x 32) 73 into it.
constexpr int kFriendsX = 480 - 36 - 275 + 73 + 32;
constexpr int kFriendsY = 18;
// What that button asks the server for: the first page of friends.
constexpr int kFriendPageAct = 3110;

TEST(WindowedRun, AClickReachesTheHudAndClosingTheWindowEndsTheRun) {
    Xvfb x;
    DemoRun run;
    unsigned long window = 0;
    std::string error;
    // The frame limit only guards against a run that never ends.
    ASSERT_TRUE(startWindowedRun(x, run, {"--frames", "7200"}, window, error)) << error;
    std::string typed;
    const std::string id = std::to_string(window);
    // The window shows before its first frames are drawn: each key and click
    // waits (20 s at most) until the window shows what it is for.
    WindowPicture picture(x.display(), window);
    std::string why;
    ASSERT_TRUE(picture.awaitAt(240, 20, DemoLooks::kLoginScreen, "the login screen", why)) << why;
    ASSERT_TRUE(typeLogin(x, window, "demo", "demo1234", typed)) << typed;
    // The typed account reached the server; its reply offers the update, whose
    // default button Return takes.
    ASSERT_TRUE(run.waitForServerLog("act=1001 status=200", std::chrono::seconds(30))) << run.output();
    ASSERT_TRUE(picture.awaitAt(240, 160, DemoLooks::kUpdateOffer, "the update offer", why)) << why;
    ASSERT_TRUE(x.run({"/usr/bin/xdotool", "key", "Return"}, typed)) << typed;
    // The ranch is loaded once its full pull is answered; a few frames later the
    // main screen stands.
    ASSERT_TRUE(run.waitForServerLog("act=1088 status=200", std::chrono::seconds(60))) << run.output();
    ASSERT_TRUE(picture.awaitAt(kFriendsX, kFriendsY, DemoLooks::kOwnBar, "the main screen", why)) << why;
    EXPECT_EQ(run.serverLog().find("act=3110"), std::string::npos);

    std::string output;
    ASSERT_TRUE(x.run({"/usr/bin/xdotool", "mousemove", "--window", std::to_string(window), std::to_string(kFriendsX),
                       std::to_string(kFriendsY), "click", "1"},
                      output))
        << output;
    EXPECT_TRUE(run.waitForServerLog("act=" + std::to_string(kFriendPageAct) + " status=200", std::chrono::seconds(20)))
        << run.serverLog();

    ASSERT_TRUE(closeWindowedRun(x, run, window, error)) << error;
    EXPECT_NE(run.output().find("window closed"), std::string::npos) << run.output();
}

} // namespace
} // namespace tillora::test
