// The registration screen in the run's window on a virtual X server: a real
// click on "注册", real keys type the new account and its password twice,
// Return walks the fields and registers; the new player logs in, Return takes
// the offered update, and the ranch loads. No password in the logs or acc.dat.
#include <gtest/gtest.h>

#include "tests/support/DemoRun.h"
#include "tests/support/WindowPicture.h"
#include "tests/support/WindowStart.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"

namespace tillora::test {
namespace {

// The login screen's "注册" (its panel at 90, 86; the button at 190, 84, 70 x 28)
// and the registration screen's name field (its panel at 90, 60; the field at 80, 0, 220 x 32).
constexpr int kRegisterX = 90 + 190 + 35, kRegisterY = 86 + 84 + 14;
constexpr int kNameX = 90 + 80 + 110, kNameY = 60 + 16;

// The registration screen in place: its white name field where the login
// screen has its green ground and title.
const DemoLooks::Look kNameField = [](const Picture& p) {
    return p.width >= 480 && p.share(kNameX - 100, kNameY - 8, kNameX + 100, kNameY + 8, [](int r, int g, int b) {
        return r > 235 && g > 235 && b > 235;
    }) > 0.8;
};

TEST(WindowedRun, RealKeysRegisterANewAccountAndTheRanchLoads) {
    Xvfb x;
    DemoRun run;
    unsigned long window = 0;
    std::string error;
    ASSERT_TRUE(startWindowedRun(x, run, {"--frames", "7200"}, window, error)) << error;
    const std::string id = std::to_string(window);
    // The window shows before its first frames are drawn: each click and key
    // waits (20 s at most) until the window shows what it is for.
    WindowPicture picture(x.display(), window);
    std::string why;
    ASSERT_TRUE(picture.awaitAt(240, 20, DemoLooks::kLoginScreen, "the login screen", why)) << why;
    XdoPlayer xdo(x, std::chrono::milliseconds(300));
    xdo({"mousemove", "--window", id, std::to_string(kRegisterX), std::to_string(kRegisterY), "click", "1"});
    // The screen slides in.
    ASSERT_TRUE(picture.awaitAt(kNameX, kNameY, kNameField, "the registration screen", why)) << why;
    xdo({"mousemove", "--window", id, std::to_string(kNameX), std::to_string(kNameY), "click", "1"});
    xdo({"type", "--delay", "150", "tester01"});
    xdo({"key", "Return"});
    xdo({"type", "--delay", "150", "secret77"});
    xdo({"key", "Return"});
    xdo({"type", "--delay", "150", "secret77"});
    // To the invitation, which stays empty, and from there the registration.
    xdo({"key", "Return"});
    xdo({"key", "Return"});
    ASSERT_TRUE(xdo.driven());
    ASSERT_TRUE(run.waitForServerLog("act=1001 status=200 code=10000", std::chrono::seconds(30))) << run.serverLog();
    const std::string log = run.serverLog();
    ASSERT_NE(log.find("act=1000 status=200 code=10000"), std::string::npos) << log;
    EXPECT_LT(log.find("act=1000 status=200"), log.find("act=1001 status=200"));
    // The offered update's alert: Return takes its default button.
    ASSERT_TRUE(picture.awaitAt(240, 160, DemoLooks::kUpdateOffer, "the update offer", why)) << why;
    xdo({"key", "Return"});
    ASSERT_TRUE(run.waitForServerLog("act=1088 status=200", std::chrono::seconds(60))) << run.output();

    ASSERT_TRUE(x.closeWindow(window));
    int status = -1;
    ASSERT_TRUE(run.wait(std::chrono::seconds(30), status)) << run.output();
    EXPECT_EQ(status, 0) << run.output();
    for (const char* file : {"/run.log", "/devserver.log", "/Save/acc.dat"})
        EXPECT_EQ(readFile(run.save() + file).find("secret77"), std::string::npos) << file;
}

} // namespace
} // namespace tillora::test
