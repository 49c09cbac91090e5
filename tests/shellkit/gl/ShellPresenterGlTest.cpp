// The shell on the headless GL host: the canvas reaches the frame through the
// presenter (only the rows that changed go up), the engine's GL state cache is
// told to forget, and queued host events (touches, typed text, keys, the wheel)
// reach the controls; over another picture, the parts of the canvas or of a
// clear layer.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "FzCore/video/CGlStateCache.h"
#include "Platform/gl/HeadlessHost.h"
#include "Platform/gl/SKGlPresenter.h"
#include "Platform/gl/SKHostedShell.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"

#include "tests/support/GreenGame.h"
#include "tests/support/NumberedRows.h"
#include "tests/support/ShellFrame.h"

using namespace GEngine;

namespace {

HeadlessHost& host() { return tillora::test::shellHost(); }
std::vector<uint8_t> framePixel(int x, int y) { return tillora::test::shellFramePixel(x, y); }

GameHost::Event event(GameHost::Event::Kind kind) {
    GameHost::Event e;
    e.kind = kind;
    return e;
}


} // namespace

TEST(ShellPresenterGl, TheCanvasShowsAndOnlyChangedRowsAreUploaded) {
    ASSERT_TRUE(host().ok()) << host().error();
    SKFakeClock clock;
    SKApplication app(clock);
    app.window().root().setBackgroundColor(SKColor::rgb(0, 0, 255));
    auto label = std::make_shared<SKLabel>(SKRect{0, 100, 480, 30}, "牧场");
    label->setBackgroundColor(SKColor::rgb(255, 0, 0));
    app.window().root().addSubview(label);
    SKHostedShell shell(app, host().width(), host().height(), &clock);
    GameHost::Options options;
    options.maxFrames = 1;
    host().run(shell, options);
    EXPECT_EQ(shell.presenter().lastUploadRows(), 320);
    EXPECT_GT(framePixel(10, 10)[2], 250);
    EXPECT_GT(framePixel(470, 105)[0], 250);
    EXPECT_LT(framePixel(470, 105)[2], 5);

    host().run(shell, options);
    EXPECT_EQ(shell.presenter().lastUploadRows(), 0);
    EXPECT_GT(framePixel(470, 105)[0], 250);  // still shown without an upload

    label->setBackgroundColor(SKColor::rgb(0, 255, 0));
    host().run(shell, options);
    EXPECT_EQ(shell.presenter().lastUploadRows(), 30);
    EXPECT_GT(framePixel(470, 105)[1], 250);
    EXPECT_GT(framePixel(10, 10)[2], 250);
}

TEST(ShellPresenterGl, TheEnginesStateCacheForgetsWhatThePresenterChanged) {
    ASSERT_TRUE(host().ok()) << host().error();
    SKFakeClock clock;
    SKApplication app(clock);
    SKHostedShell shell(app, host().width(), host().height(), &clock);
    CGlStateCache& cache = CGlStateCache::current();
    cache.bindTexture(0);
    cache.enable(GL_BLEND, true);
    GameHost::Options options;
    options.maxFrames = 1;
    host().run(shell, options);
    // The presenter bound its texture and turned blending off behind the cache's
    // back; a cache that had not forgotten would skip these as already done.
    cache.bindTexture(0);
    cache.enable(GL_BLEND, true);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    cache.enable(GL_BLEND, false);
}

TEST(ShellPresenterGl, QueuedHostEventsReachTheFocusedFieldAndTheTable) {
    ASSERT_TRUE(host().ok()) << host().error();
    SKFakeClock clock;
    SKApplication app(clock);
    auto field = std::make_shared<SKTextField>(SKRect{20, 20, 200, 31});
    app.window().root().addSubview(field);
    auto rows = std::make_shared<tillora::test::NumberedRows>(40, "", "");
    auto table = std::make_shared<SKTableView>(SKRect{240, 0, 240, 320}, SK_TABLE_PLAIN);
    table->setDataSource(rows);
    app.window().root().addSubview(table);
    table->reloadData();
    SKHostedShell shell(app, host().width(), host().height(), &clock);

    auto at = [](GameHost::Event::Kind kind, int x, int y) {
        GameHost::Event e = event(kind);
        e.x = x;
        e.y = y;
        return e;
    };
    host().queueEvent(at(GameHost::Event::TouchDown, 60, 35));
    host().queueEvent(at(GameHost::Event::TouchUp, 60, 35));
    GameHost::Event preedit = event(GameHost::Event::Editing);
    preedit.text = "mu";
    host().queueEvent(preedit);
    GameHost::Event text = event(GameHost::Event::Text);
    text.text = "ab牧场";
    host().queueEvent(text);
    GameHost::Event back = event(GameHost::Event::Key);
    back.key = SK_KEY_BACKSPACE;
    host().queueEvent(back);
    GameHost::Event wheel = at(GameHost::Event::Wheel, 300, 100);
    wheel.dy = -2;
    host().queueEvent(wheel);
    GameHost::Options options;
    options.maxFrames = 2;
    host().run(shell, options);
    EXPECT_EQ(field->text(), "ab牧");
    EXPECT_EQ(table->contentOffset().y, 80);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(shell.textInputRect(x, y, w, h));
    EXPECT_GT(x, 20);
    EXPECT_LT(x, 220);
    EXPECT_GE(y, 20);
    EXPECT_LE(y + h, 51);
}

// Another picture on screen (the game's), the canvas drawn over it only inside
// the parts it is given; outside them the picture stays, scissor and all put back.
TEST(ShellPresenterGl, ThePartsOfTheCanvasGoOverAnotherPictureAndNothingElse) {
    ASSERT_TRUE(host().ok()) << host().error();
    SKFakeClock clock;
    SKApplication app(clock);
    app.window().root().setBackgroundColor(SKColor::rgb(0, 0, 255));
    SKHostedShell shell(app, host().width(), host().height(), &clock);
    // A green game with the shell's parts over it.
    tillora::test::GreenGame over([&shell] {
        shell.step();
        shell.presentOver({{100, 50, 80, 40}, {400, 300, 20, 20}});
    });
    GameHost::Options options;
    options.maxFrames = 1;
    host().run(over, options);
    const struct {
        int x, y;
        bool canvas;
    } probes[] = {{101, 51, true}, {178, 88, true}, {410, 310, true}, {99, 60, false},
                  {140, 91, false}, {240, 160, false}, {10, 10, false}, {419, 319, true}};
    for (const auto& p : probes) {
        const std::vector<uint8_t> px = framePixel(p.x, p.y);
        EXPECT_EQ(px[2] > 250 && px[1] < 5, p.canvas) << p.x << "," << p.y;
        EXPECT_EQ(px[1] > 250 && px[2] < 5, !p.canvas) << p.x << "," << p.y;
    }
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// Over another picture, only what is painted on the layer shows inside the parts:
// its clear pixels (the corners of a rounded box) let the picture show, not the
// shell's background; the layer is painted again only when the shell's canvas
// or the parts changed.
TEST(ShellPresenterGl, WhatIsDrawnOverAnotherPictureAloneShowsAndItsClearPixelsLetThePictureThrough) {
    ASSERT_TRUE(host().ok()) << host().error();
    SKFakeClock clock;
    SKApplication app(clock);
    app.window().root().setBackgroundColor(SKColor::rgb(0, 0, 255));
    SKHostedShell shell(app, host().width(), host().height(), &clock);
    std::vector<SKRect> parts{{100, 50, 120, 60}};
    int paints = 0;
    tillora::test::GreenGame over([&] {
        shell.step();
        shell.presentDrawnOver(parts, [&](SKCanvas& layer) {
            ++paints;
            for (const SKRect& r : parts) layer.fillRoundedRect(r, 12, SKColor::rgb(255, 0, 0));
        });
    });
    GameHost::Options options;
    options.maxFrames = 1;
    host().run(over, options);
    enum Shows { kGame, kPainted };
    const struct {
        int x, y;
        Shows shows;
    } probes[] = {{101, 51, kGame},   {218, 108, kGame}, {101, 108, kGame}, {160, 80, kPainted},
                  {104, 80, kPainted}, {160, 51, kPainted}, {99, 80, kGame},  {240, 200, kGame}};
    for (const auto& p : probes) {
        const std::vector<uint8_t> px = framePixel(p.x, p.y);
        EXPECT_LT(px[2], 5) << "the shell's background shows at " << p.x << "," << p.y;
        EXPECT_EQ(px[0] > 250 && px[1] < 5, p.shows == kPainted) << p.x << "," << p.y;
        EXPECT_EQ(px[1] > 250 && px[0] < 5, p.shows == kGame) << p.x << "," << p.y;
    }
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(paints, 1);

    // Nothing changed: shown again without painting.
    host().run(over, options);
    EXPECT_EQ(paints, 1);
    EXPECT_GT(framePixel(160, 80)[0], 250);
    // New parts, then a change of the shell's canvas: painted again each time.
    parts = {{300, 200, 60, 40}};
    host().run(over, options);
    EXPECT_EQ(paints, 2);
    EXPECT_GT(framePixel(330, 220)[0], 250);
    EXPECT_GT(framePixel(160, 80)[1], 250) << "the old part is gone";
    auto label = std::make_shared<SKLabel>(SKRect{0, 0, 50, 20}, "牧场");
    app.window().root().addSubview(label);
    host().run(over, options);
    EXPECT_EQ(paints, 3);
}

// Parts that overlap (a panel under an alert that dims the whole window) blend
// each pixel once: a translucent layer drawn twice where they meet would show
// darker there.
TEST(ShellPresenterGl, OverlappingPartsBlendEachPixelOnce) {
    ASSERT_TRUE(host().ok()) << host().error();
    SKFakeClock clock;
    SKApplication app(clock);
    SKHostedShell shell(app, host().width(), host().height(), &clock);
    const std::vector<SKRect> parts{{100, 50, 120, 60}, {0, 0, 480, 320}, {150, 80, 200, 100}};
    tillora::test::GreenGame over([&] {
        shell.step();
        shell.presentDrawnOver(parts, [](SKCanvas& layer) {
            layer.fillRect({0, 0, 480, 320}, SKColor::rgb(0, 0, 0, 0.4));
        });
    });
    GameHost::Options options;
    options.maxFrames = 1;
    host().run(over, options);
    // Black at 0.4 over green, once: 0.6 of the green everywhere, in one part, two or all three.
    for (const auto& at : {std::pair<int, int>{10, 10}, {105, 55}, {160, 90}, {300, 150}, {219, 109}, {479, 319}}) {
        const std::vector<uint8_t> px = framePixel(at.first, at.second);
        EXPECT_NEAR(px[1], 153, 4) << at.first << "," << at.second;
        EXPECT_LT(px[0], 5);
        EXPECT_LT(px[2], 5);
    }
}
