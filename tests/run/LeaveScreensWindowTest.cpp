// The leave-message screen in the real SDL window on a virtual X display, in
// its frame as the game opens it: a click focuses the text, xdotool types
// Chinese into it through SDL's text input, a click on the canned message while
// editing only ends the editing and a second one copies it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/LeaveMesView.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "Platform/gl/SKHostedShell.h"
#include "Platform/gl/SdlWindowHost.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKTextView.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/WindowPicture.h"
#include "tests/support/WindowStart.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"

using namespace GEngine;

namespace {

// In the window's pixels, which are the screen's points: the text box and a
// point inside the first line of the canned message.
constexpr int kTextX = 240, kTextY = 87;
constexpr int kCannedX = 60, kCannedY = 133;

TEST(ShellWindow, TheLeaveMessageScreenTakesTypedChineseAndTheCannedTextOnlyEndsEditing) {
    tillora::test::Xvfb x;
    std::string error, window;
    SdlWindowHost* host = nullptr;
    // 你 好 牧 场 as Unicode keysyms.
    ASSERT_TRUE(tillora::test::openShellWindow(x, "LeaveProbe", host, window, error, true,
                                               {0x1004F60, 0x100597D, 0x1007267, 0x100573A}))
        << error;
    ASSERT_NE(window, "0");

    SKFakeClock clock;
    SKApplication app(clock);
    auto nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
    app.window().setRootViewController(nav);
    auto screen = std::make_shared<LeaveMesView>(SKRect{0, 0, 480, 320}, LEAVE_TYPE_MESSAGE);
    NativeScreenFrame::push(screen, *nav);
    // What the field held after each change, and whether it was edited then.
    std::vector<std::string> texts;
    screen->textView().didChange = [&] { texts.push_back(screen->textView().text()); };
    std::vector<bool> editingAtClick;
    SKHostedShell shell(app, host->width(), host->height(), &clock);

    tillora::test::XdoPlayer xdo(x, std::chrono::milliseconds(250));
    const GameHost::Result r = xdo.play(*host, shell, [&] {
        // The frame slides in first: until it stands in the window (20 s at most).
        tillora::test::WindowPicture picture(x.display(), host->nativeWindowId());
        std::string why;
        if (!picture.awaitAt(kTextX, kTextY, tillora::test::DemoLooks::kNativeFrame, "the leave-message frame", why)) {
            ADD_FAILURE() << why;
            return;
        }
        xdo({"mousemove", "--window", window, std::to_string(kTextX), std::to_string(kTextY)});
        xdo({"click", "1"});
        xdo({"type", "--delay", "250", "你好牧场"});
        xdo({"mousemove", "--window", window, std::to_string(kCannedX), std::to_string(kCannedY)});
        xdo({"click", "1"});
        xdo({"click", "1"});
    });
    EXPECT_TRUE(xdo.driven());
    EXPECT_TRUE(r.closed) << "frames: " << r.frames;
    ASSERT_GE(texts.size(), 2u);
    // Typed, then left alone by the first click on the canned message, then its copy.
    EXPECT_EQ(texts[texts.size() - 2], "你好牧场");
    EXPECT_EQ(texts.back(), screen->randomLabel().text());
    EXPECT_FALSE(screen->editing());
    EXPECT_EQ(app.window().focused(), nullptr);
}

} // namespace
