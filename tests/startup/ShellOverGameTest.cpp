// While the game is shown the host draws the game and hands it the touches;
// what of the shell stands in front of the game's view is drawn over it and
// takes the touches there: the alert up (the whole window), a view in front of
// the game's view or inside it (where it stands), and the touch block (the
// whole window). A hidden view or one behind the game's view is neither.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKView.h"
#include "Platform/shellkit/SKWindow.h"
#include "startup/ShellOverGame.h"

using namespace GEngine;

namespace {

class ShellOverGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's view: clear, the window's size, on the screen below.
        screen = std::make_shared<SKView>(SKRect{0, 0, 480, 320});
        app.window().root().addSubview(screen);
        game = std::make_shared<SKView>(SKRect{0, 0, 480, 320});
        game->setBackgroundColor(SKColor::clear());
        screen->addSubview(game);
        app.step();
    }
    std::vector<SKRect> inFront() { return ShellOverGame::inFront(app.window(), *game); }
    bool shellTakes(double x, double y) {
        return ShellOverGame::takesTouch(app.window(), app.interaction(), *game, {x, y});
    }
    static std::string text(const std::vector<SKRect>& rects) {
        std::string out;
        for (const SKRect& r : rects)
            out += "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + "," + std::to_string(int(r.width)) +
                   "," + std::to_string(int(r.height)) + ")";
        return out;
    }

    SKFakeClock clock;
    SKApplication app{clock};
    std::shared_ptr<SKView> screen, game;
};

} // namespace

TEST_F(ShellOverGameTest, NothingOfTheShellInFrontLeavesTheGameItsTouchesAndItsPicture) {
    EXPECT_TRUE(inFront().empty()) << text(inFront());
    for (const SKPoint p : {SKPoint{1, 1}, SKPoint{240, 160}, SKPoint{479, 319}}) EXPECT_FALSE(shellTakes(p.x, p.y));
}

TEST_F(ShellOverGameTest, ViewsInFrontOfTheGameTakeTheirPlaceHiddenOnesAndThoseBehindDoNot) {
    const struct {
        const char* what;
        SKView* parent;
        bool front;  // added after the game's view
        bool hidden;
        bool shown;
    } cases[] = {
        {"a panel of the window in front", &app.window().root(), true, false, true},
        {"a panel beside the game's view, in front", screen.get(), true, false, true},
        {"a panel inside the game's view", game.get(), true, false, true},
        {"a hidden panel in front", &app.window().root(), true, true, false},
        {"a panel behind the game's view", screen.get(), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto panel = std::make_shared<SKView>(SKRect{10, 20, 100, 50});
        panel->setHidden(c.hidden);
        if (c.front) c.parent->addSubview(panel);
        else c.parent->insertSubview(panel, 0);
        app.step();
        EXPECT_EQ(text(inFront()), c.shown ? "(10,20,100,50)" : "");
        EXPECT_EQ(shellTakes(50, 40), c.shown) << "on the panel";
        EXPECT_FALSE(shellTakes(240, 160)) << "beside it";
        panel->removeFromSuperview();
    }
}

TEST_F(ShellOverGameTest, AnAlertOverTheGameIsDrawnWholeAfterTheViewsInFrontAndTakesEveryTouch) {
    // A panel in front of the game's view stays, under the alert.
    auto panel = std::make_shared<SKView>(SKRect{10, 20, 100, 50});
    app.window().root().addSubview(panel);
    auto alert = std::make_shared<SKAlertView>("提示", "成功充值70个Qv豆，请稍候查询你的Qv豆数量",
                                               std::weak_ptr<SKAlertViewDelegate>(), "确定");
    alert->show();
    app.step();
    ASSERT_EQ(app.window().visibleAlert(), alert.get());
    // The panel, then the alert over it: the whole window, which it dims round its box.
    EXPECT_EQ(text(inFront()), "(10,20,100,50)(0,0,480,320)");
    for (const SKPoint p : {SKPoint{1, 1}, SKPoint{50, 40}, SKPoint{240, 160}, SKPoint{479, 319}})
        EXPECT_TRUE(shellTakes(p.x, p.y)) << p.x << "," << p.y;
    alert->dismissWithClickedButtonIndex(0);
    app.step();
    EXPECT_EQ(text(inFront()), "(10,20,100,50)");
    EXPECT_FALSE(shellTakes(240, 160));
    panel->removeFromSuperview();
    EXPECT_TRUE(inFront().empty()) << text(inFront());
}

TEST_F(ShellOverGameTest, TheTouchBlockHoldsEveryTouchBackFromTheGameWhileItsWaitBoxShows) {
    auto wait = std::make_shared<WaitView>(SK_ACTIVITY_WHITE_LARGE, "正在同步...");
    app.window().root().addSubview(wait);
    wait->startAnimateWithEgnoreEvent();
    app.step();
    ASSERT_TRUE(app.interaction().blocked());
    EXPECT_EQ(text(inFront()), text({wait->windowRect()}));
    for (const SKPoint p : {SKPoint{1, 1}, SKPoint{240, 160}}) EXPECT_TRUE(shellTakes(p.x, p.y));
    wait->stopAnimating();
    app.step();
    EXPECT_FALSE(app.interaction().blocked());
    EXPECT_TRUE(inFront().empty()) << text(inFront());
    EXPECT_FALSE(shellTakes(240, 160));
}
