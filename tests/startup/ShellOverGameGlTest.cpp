// What of the shell stands over the shown game, drawn over the game's picture on
// the headless GL host as the window host draws it: the alert dimming the game
// round its box, whose rounded corners let the dimmed game through, nothing of
// the shell's background, and a rounded panel in front of the game's view, cut
// and faded by the view that holds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/gl/HeadlessHost.h"
#include "Platform/gl/SKHostedShell.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKView.h"
#include "Platform/shellkit/SKWindow.h"
#include "startup/ShellOverGame.h"
#include "tests/support/GreenGame.h"
#include "tests/support/ShellFrame.h"

using namespace GEngine;

namespace {

std::vector<uint8_t> framePixel(int x, int y) { return tillora::test::shellFramePixel(x, y); }

bool isGame(const std::vector<uint8_t>& px) { return px[1] > 250 && px[0] < 5 && px[2] < 5; }
// The game under the alert's dimming (black at 0.4 over green).
bool isDimmedGame(const std::vector<uint8_t>& px) {
    return px[1] > 145 && px[1] < 162 && px[0] < 5 && px[2] < 5;
}
std::string rgb(const std::vector<uint8_t>& px) {
    return std::to_string(px[0]) + " " + std::to_string(px[1]) + " " + std::to_string(px[2]);
}

class ShellOverGameGl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tillora::test::shellHost().ok()) << tillora::test::shellHost().error();
        // The screen below the game's clear view is red: none of it may show over the game.
        screen = std::make_shared<SKView>(SKRect{0, 0, 480, 320});
        screen->setBackgroundColor(SKColor::rgb(255, 0, 0));
        app.window().root().addSubview(screen);
        game = std::make_shared<SKView>(SKRect{0, 0, 480, 320});
        game->setBackgroundColor(SKColor::clear());
        screen->addSubview(game);
    }
    void frame() {
        // The game's picture, then what of the shell is in front of it, as the window host draws it.
        tillora::test::GreenGame hosted([this] {
            shell.step();
            const std::vector<SKRect> over = ShellOverGame::inFront(app.window(), *game);
            if (!over.empty())
                shell.presentDrawnOver(over, [this](SKCanvas& layer) {
                    ShellOverGame::drawInFront(app.window(), *game, layer);
                });
        });
        GameHost::Options options;
        options.maxFrames = 1;
        tillora::test::shellHost().run(hosted, options);
    }

    SKFakeClock clock;
    SKApplication app{clock};
    SKHostedShell shell{app, tillora::test::shellHost().width(), tillora::test::shellHost().height(), &clock};
    std::shared_ptr<SKView> screen, game;
};

} // namespace

TEST_F(ShellOverGameGl, TheAlertDimsTheGameRoundItsBoxWhoseCornersShowTheDimmedGame) {
    auto alert = std::make_shared<SKAlertView>("提示", "成功充值70个Qv豆，请稍候查询你的Qv豆数量",
                                               std::weak_ptr<SKAlertViewDelegate>(), "确定");
    alert->show();
    frame();
    ASSERT_EQ(app.window().visibleAlert(), alert.get());
    ASSERT_FALSE(alert->subviews().empty());
    const SKRect box = alert->subviews().front()->windowRect();
    const int x0 = int(box.x), y0 = int(box.y), x1 = int(box.maxX()) - 1, y1 = int(box.maxY()) - 1;
    const int midX = int(box.x + box.width / 2), midY = int(box.y + box.height / 2);
    for (const auto& corner : {std::pair<int, int>{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {x0 + 1, y0 + 1}}) {
        const std::vector<uint8_t> px = framePixel(corner.first, corner.second);
        EXPECT_TRUE(isDimmedGame(px)) << corner.first << "," << corner.second << ": " << rgb(px);
    }
    // The box's own colour on its left margin and above its middle (the game a little through it).
    for (const auto& inside : {std::pair<int, int>{x0 + 3, midY}, {midX, y0 + 2}}) {
        const std::vector<uint8_t> px = framePixel(inside.first, inside.second);
        EXPECT_TRUE(px[2] > px[0] + 40 && px[2] > px[1] + 20 && px[0] < 40)
            << inside.first << "," << inside.second << ": " << rgb(px);
    }
    // Beside the box the game, dimmed as the shell's own screens are: never the shell's red ground.
    for (const auto& beside : {std::pair<int, int>{x0 - 2, midY}, {240, 5}, {5, 315}, {479, 0}}) {
        const std::vector<uint8_t> px = framePixel(beside.first, beside.second);
        EXPECT_TRUE(isDimmedGame(px)) << beside.first << "," << beside.second << ": " << rgb(px);
    }

    alert->dismissWithClickedButtonIndex(0);
    frame();
    for (const auto& at : {std::pair<int, int>{midX, midY}, {240, 5}, {5, 315}})
        EXPECT_TRUE(isGame(framePixel(at.first, at.second))) << at.first << "," << at.second;
}

TEST_F(ShellOverGameGl, AViewInFrontShowsOnlyWhereItDrawsCutAndFadedByWhatHoldsIt) {
    // The screen holding the game's view clips at x 200; in front of the game's
    // view a rounded panel that reaches past that edge.
    screen->setFrame({0, 0, 200, 320});
    screen->setClipsToBounds(true);
    auto panel = std::make_shared<SKView>(SKRect{150, 120, 100, 60});
    panel->setBackgroundColor(SKColor::rgb(0, 0, 255));
    panel->setCornerRadius(12);
    screen->addSubview(panel);
    frame();
    const struct {
        int x, y;
        bool panel;
    } probes[] = {{175, 150, true},  {198, 150, true},  {156, 126, true}, {151, 121, false},
                  {151, 178, false}, {202, 150, false}, {240, 150, false}, {140, 150, false}};
    for (const auto& p : probes) {
        const std::vector<uint8_t> px = framePixel(p.x, p.y);
        EXPECT_EQ(px[2] > 250 && px[0] < 5 && px[1] < 5, p.panel) << p.x << "," << p.y;
        EXPECT_EQ(isGame(px), !p.panel) << p.x << "," << p.y;
    }
    // Half faded with its holder: half the panel, half the game.
    screen->setAlpha(0.5);
    frame();
    const std::vector<uint8_t> px = framePixel(175, 150);
    EXPECT_NEAR(px[2], 128, 8);
    EXPECT_NEAR(px[1], 128, 8);
    EXPECT_LT(px[0], 5);
}
