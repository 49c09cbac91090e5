// The shell toolkit in the real SDL window on a virtual X display: a click
// focuses a text field, xdotool types Latin and Chinese into it through SDL's
// text input, Return reaches the field's hook, and the wheel scrolls a table.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Platform/gl/SKHostedShell.h"
#include "Platform/gl/SdlWindowHost.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/NumberedRows.h"
#include "tests/support/WindowStart.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"

using namespace GEngine;

namespace {

TEST(ShellWindow, TypedChineseAndReturnReachAFocusedFieldAndTheWheelScrollsATable) {
    tillora::test::Xvfb x;
    std::string error, window;
    SdlWindowHost* host = nullptr;
    // 牧 and 场 as Unicode keysyms.
    ASSERT_TRUE(tillora::test::openShellWindow(x, "ShellProbe", host, window, error, true, {0x1007267, 0x100573A}))
        << error;
    ASSERT_NE(window, "0");

    SKFakeClock clock;
    SKApplication app(clock);
    auto field = std::make_shared<SKTextField>(SKRect{20, 20, 200, 31});
    std::atomic<int> returns{0};
    std::string textAtReturn;
    field->shouldReturn = [&] {
        textAtReturn = field->text();
        ++returns;
        return true;
    };
    app.window().root().addSubview(field);
    auto rows = std::make_shared<tillora::test::NumberedRows>(40, "第", "行");
    auto table = std::make_shared<SKTableView>(SKRect{240, 0, 240, 320}, SK_TABLE_PLAIN);
    table->setDataSource(rows);
    app.window().root().addSubview(table);
    table->reloadData();
    SKHostedShell shell(app, host->width(), host->height(), &clock);

    tillora::test::XdoPlayer xdo(x, std::chrono::milliseconds(200));
    const GameHost::Result r = xdo.play(*host, shell, [&] {
        xdo({"mousemove", "--window", window, "60", "35"});
        xdo({"click", "1"});
        xdo({"type", "--delay", "250", "ab牧场"});
        xdo({"key", "Return"});
        xdo({"mousemove", "--window", window, "360", "160"});
        xdo({"click", "5"});  // the wheel, one step down
        xdo({"click", "5"});
    });
    EXPECT_TRUE(xdo.driven());
    EXPECT_TRUE(r.closed) << "frames: " << r.frames;
    EXPECT_EQ(field->text(), "ab牧场");
    EXPECT_EQ(returns.load(), 1);
    EXPECT_EQ(textAtReturn, "ab牧场");
    EXPECT_EQ(table->contentOffset().y, 80);
}

} // namespace
