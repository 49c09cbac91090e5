// The shell over the running game in a real window: a purchase an earlier run
// left unfinished in the store is uploaded once the game runs, and its alert
// comes up over the ranch. The window shows the alert's box over the ranch, which
// it dims as it dims the shell's screens (its rounded corners show the dimmed
// ranch, never the shell's black ground), a click on the ranch's own button meanwhile
// reaches the alert and not the game, and a click on the alert's button closes
// it; then the ranch takes clicks again.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/services/CDeviceInfo.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "tests/support/DemoRun.h"
#include "tests/support/WindowPicture.h"
#include "tests/support/WindowStart.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"

namespace tillora::test {
namespace {

// The friends button of the main screen's info panel, and the request it sends.
constexpr int kFriendsX = 480 - 36 - 275 + 73 + 32;
constexpr int kFriendsY = 18;
constexpr int kFriendPageAct = 3110;
// Inside the button of a one-button alert whose message takes one or two lines.
constexpr int kAlertButtonX = 240;
constexpr int kAlertButtonY = 195;

size_t friendPages(const DemoRun& run) {
    const std::vector<int> acts = answeredActs(run.serverLog());
    return static_cast<size_t>(std::count(acts.begin(), acts.end(), kFriendPageAct));
}

// Where the shell lays out the box of a one-button alert with this text (window points).
GEngine::SKRect alertBox(const std::string& title, const std::string& message) {
    GEngine::SKFakeClock clock;
    GEngine::SKApplication app(clock);
    auto alert = std::make_shared<GEngine::SKAlertView>(title, message, std::weak_ptr<GEngine::SKAlertViewDelegate>(),
                                                        "确定");
    alert->show();
    app.step();
    return alert->subviews().empty() ? GEngine::SKRect{} : alert->subviews().front()->windowRect();
}

// Mean green of the ranch's bar where kOwnBar looks for it.
double barGreen(const Picture& p) {
    double sum = 0;
    int n = 0;
    for (int y = 8; y < 28; ++y)
        for (int x = 232; x < 256; ++x, ++n) sum += p.at(x, y)[1];
    return n ? sum / n : 0;
}

bool click(Xvfb& x, unsigned long window, int px, int py, std::string& output) {
    return x.run({"/usr/bin/xdotool", "mousemove", "--window", std::to_string(window), std::to_string(px),
                  std::to_string(py), "click", "1"},
                 output);
}

TEST(WindowedRun, AnAlertOverTheGameShowsAndTakesTheClicksMeantForTheGame) {
    Xvfb x;
    DemoRun run;
    unsigned long window = 0;
    std::string error;
    ASSERT_TRUE(startWindowedRun(x, run, {"--frames", "7200"}, window, error)) << error;
    WindowPicture picture(x.display(), window);
    std::string why;
    ASSERT_TRUE(picture.awaitAt(240, 20, DemoLooks::kLoginScreen, "the login screen", why)) << why;

    // The store holds a purchase of this device that no run finished.
    std::smatch m;
    const std::string log = run.serverLog();
    ASSERT_TRUE(std::regex_search(log, m, std::regex("listening on (http://[0-9.]+:[0-9]+)"))) << log;
    const std::string device = GEngine::CDeviceInfo::deviceId(run.save());
    ASSERT_FALSE(device.empty());
    httplib::Client store(m[1].str());
    const auto bought = store.Post("/store/purchase?device=" + device + "&product=tillora.qvb.1&quantity=1", "",
                                   "application/octet-stream");
    ASSERT_TRUE(bought);
    ASSERT_EQ(bought->status, 200) << bought->body;
    ASSERT_NE(bought->body.find("<Purchase"), std::string::npos) << bought->body;

    std::string output;
    ASSERT_TRUE(typeLogin(x, window, "demo", "demo1234", output)) << output;
    ASSERT_TRUE(picture.awaitAt(240, 160, DemoLooks::kUpdateOffer, "the update offer", why)) << why;
    ASSERT_TRUE(x.run({"/usr/bin/xdotool", "key", "Return"}, output)) << output;
    // The game runs; its purchase goes up and the server confirms it.
    ASSERT_TRUE(run.waitForServerLog("act=1088 status=200", std::chrono::seconds(60))) << run.output();
    ASSERT_TRUE(run.waitForServerLog("act=1202 status=200", std::chrono::seconds(60))) << run.serverLog();

    // The alert's box shows over the ranch, whose bar stays in sight around it, dimmed.
    ASSERT_TRUE(picture.awaitAt(240, 160, DemoLooks::kUpdateOffer, "the purchase's alert over the ranch", why)) << why;
    // The box's rounded corners show the ranch, not the shell's black ground.
    const GEngine::SKRect box = alertBox("提示", "成功充值70个Qv豆，请稍候查询你的Qv豆数量");
    ASSERT_GT(box.width, 0);
    Picture shown;
    ASSERT_TRUE(picture.grab(shown));
    ASSERT_EQ(shown.width, 480);
    const int x0 = int(box.x), y0 = int(box.y), x1 = int(box.x + box.width) - 1, y1 = int(box.y + box.height) - 1;
    const uint8_t* margin = shown.at(x0 + 3, int(box.y + box.height / 2));
    EXPECT_TRUE(margin[2] > margin[0] + 40 && margin[0] < 60) << "the box is not where the shell lays it out";
    for (const auto& corner : {std::pair<int, int>{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
        const uint8_t* p = shown.at(corner.first, corner.second);
        EXPECT_GT(std::max({p[0], p[1], p[2]}), 40) << corner.first << "," << corner.second << ": " << int(p[0]) << " "
                                                   << int(p[1]) << " " << int(p[2]);
    }
    // A click on the ranch's button is the alert's: the game hears nothing.
    ASSERT_TRUE(click(x, window, kFriendsX, kFriendsY, output)) << output;
    ASSERT_TRUE(picture.awaitAt(240, 160, DemoLooks::kUpdateOffer, "the alert after the click beside it", why)) << why;
    // Its button closes it.
    ASSERT_TRUE(click(x, window, kAlertButtonX, kAlertButtonY, output)) << output;
    const auto alertGone = [](const Picture& p) { return !DemoLooks::kUpdateOffer(p); };
    ASSERT_TRUE(picture.awaitAt(240, 160, alertGone, "the ranch without the alert", why)) << why;
    EXPECT_EQ(friendPages(run), 0u) << "the click under the alert reached the game";
    // The bar as it was under the alert, at 0.6 of its brightness (black at 0.4 over it).
    ASSERT_TRUE(picture.awaitAt(kFriendsX, kFriendsY, DemoLooks::kOwnBar, "the ranch's bar after the alert", why))
        << why;
    Picture after;
    ASSERT_TRUE(picture.grab(after));
    ASSERT_GT(barGreen(after), 60);
    EXPECT_NEAR(barGreen(shown) / barGreen(after), 0.6, 0.06) << barGreen(shown) << " under the alert, "
                                                                 << barGreen(after) << " after it";

    // The ranch takes the same click now.
    ASSERT_TRUE(click(x, window, kFriendsX, kFriendsY, output)) << output;
    EXPECT_TRUE(run.waitForServerLog("act=3110 status=200", std::chrono::seconds(20))) << run.serverLog();
    EXPECT_EQ(friendPages(run), 1u) << run.serverLog();

    ASSERT_TRUE(closeWindowedRun(x, run, window, error)) << error;
}

} // namespace
} // namespace tillora::test
