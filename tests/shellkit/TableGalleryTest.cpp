// Tables (cells made for the rows in view and reused, wheel and drag scrolling,
// taps that select) and the gallery of every control driven by a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Platform/shellkit/SKActivityIndicator.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKGallery.h"
#include "Platform/shellkit/SKImage.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKProgressView.h"
#include "Platform/shellkit/SKScript.h"
#include "Platform/shellkit/SKSegmentedControl.h"
#include "Platform/shellkit/SKSwitch.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTableViewCell.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/CanvasInk.h"
#include "tests/support/NumberedRows.h"
#include "tests/support/TempDir.h"

using namespace GEngine;

namespace {


// Exercises a scrolling table and the control gallery through the driver, which finds views by
// text or tag, taps, drags, wheels and types, and steps the fake clock. Tables shows 50 numbered
// rows in a view 200 high; one object is both data source and delegate, and it counts the cells
// made and records the selected rows. Gallery installs the ready-made screen and works it by
// direct calls or by a text script. A script runs on the same driver and returns whether it
// succeeded, and otherwise the failing line and the reason.
class Tables : public ::testing::Test {
protected:
    void SetUp() override {
        table = std::make_shared<SKTableView>(SKRect{0, 0, 480, 200}, SK_TABLE_PLAIN);
        table->setDataSource(rows);
        table->setDelegate(rows);
        app.window().root().addSubview(table);
        table->reloadData();
        driver.frames(1);
    }
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::shared_ptr<tillora::test::NumberedRows> rows = std::make_shared<tillora::test::NumberedRows>(50, "row ");
    std::shared_ptr<SKTableView> table;
};

} // namespace

TEST_F(Tables, OnlyRowsInViewHaveCellsAndScrolledOutCellsAreReused) {
    // 50 rows make 2000, so a row is 40 high and the 200 of the table hold five, rows 0 to 4.
    EXPECT_EQ(table->contentHeight(), 2000);
    EXPECT_EQ(rows->made, 5);
    EXPECT_NE(driver.findText("row 4"), nullptr);
    EXPECT_EQ(driver.findText("row 5"), nullptr);
    // One wheel step moves 40, a full row: 20 steps reach 800, which puts row 20 at the top.
    for (int i = 0; i < 20; ++i) driver.wheel(table.get(), -1);
    EXPECT_EQ(table->contentOffset().y, 800);
    EXPECT_NE(driver.findText("row 20"), nullptr);
    EXPECT_EQ(driver.findText("row 0"), nullptr);
    EXPECT_LE(rows->made, 7);  // a row partly in view at each end at most
    // Past the end: clamped.
    for (int i = 0; i < 100; ++i) driver.wheel(table.get(), -1);
    // The largest offset is the content less the visible height, 2000 - 200 = 1800.
    EXPECT_EQ(table->contentOffset().y, 1800);
    driver.wheel(table.get(), 200);
    EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(Tables, ATapSelectsTheRowUnderItAndADragScrollsInstead) {
    ASSERT_TRUE(driver.tapText("row 2"));
    EXPECT_EQ(rows->selected, (std::vector<int>{2}));
    EXPECT_TRUE(table->hasSelection());
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->dumpState(), "selected");
    table->deselectRow({0, 2}, true);
    EXPECT_FALSE(table->hasSelection());
    // Dragging up by 120 moves the content by the same amount. The delegate's list still holds
    // just the earlier tap on row 2, so the drag was not taken for a tap.
    ASSERT_TRUE(driver.drag(driver.findText("row 3"), -120));
    EXPECT_EQ(table->contentOffset().y, 120);
    EXPECT_EQ(rows->selected.size(), 1u);
}

TEST_F(Tables, ReloadAfterTheRowsShrankKeepsTheOffsetInRangeAndDropsAGoneSelection) {
    for (int i = 0; i < 100; ++i) driver.wheel(table.get(), -1);
    table->selectRow({0, 49});
    // Three rows are 120 high, less than the table's 200, so the old offset of 1800 has to fall
    // back to 0. The selected row 49 no longer exists either.
    rows->count = 3;
    table->reloadData();
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_FALSE(table->hasSelection());
    EXPECT_NE(driver.findText("row 2"), nullptr);
    rows.reset();  // the data source is gone: an empty table, no crash
    table->reloadData();
    EXPECT_EQ(table->contentHeight(), 0);
}

namespace {

class Gallery : public ::testing::Test {
protected:
    void SetUp() override { SKGallery::install(app); }
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
};

} // namespace

TEST_F(Gallery, EveryControlShowsAndAnswers) {
    driver.frames(2);
    SKWindow& w = app.window();
    // The casts are unchecked and rely on each tag naming a control of that type; the assertion
    // below catches a missing view, not a wrong one.
    auto* sw = static_cast<SKSwitch*>(driver.findTag(SKGallery::kSwitch));
    auto* seg = static_cast<SKSegmentedControl*>(driver.findTag(SKGallery::kSegments));
    auto* spinner = static_cast<SKActivityIndicator*>(driver.findTag(SKGallery::kSpinner));
    ASSERT_TRUE(sw && seg && spinner && driver.findTag(SKGallery::kProgress) && driver.findTag(SKGallery::kPicture));
    driver.tapView(sw);
    EXPECT_TRUE(sw->on());
    // The right third of the segments is the third segment.
    const SKRect r = seg->windowRect();
    // Five sixths of the width is the middle of the last third: with a width of 300 that is 250,
    // between 200 and 300.
    w.touchDown({r.x + r.width * 5 / 6, r.y + r.height / 2});
    w.touchUp({r.x + r.width * 5 / 6, r.y + r.height / 2});
    EXPECT_EQ(seg->selectedIndex(), 2);
    const int phase = spinner->phase();
    driver.frames(3);
    EXPECT_NE(spinner->phase(), phase);
    // The transition button cross-fades the panel to its other colour.
    SKView* panel = driver.findTag(SKGallery::kPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(driver.tapTag(SKGallery::kTransitionButton));
    EXPECT_TRUE(panel->inTransition());
    driver.frames(40);
    EXPECT_FALSE(panel->inTransition());
    // Colour components of a view run from 0 to 1, unlike the 0 to 255 of canvas pixels.
    EXPECT_LT(panel->backgroundColor().r, 0.5);
    // The phone field takes eleven digits at most.
    ASSERT_TRUE(driver.tapTag(SKGallery::kPhoneField));
    // Fifteen digits arriving together are refused as a whole, not cut to eleven, so the field
    // stays empty. Eleven then fit, and one more is turned away.
    driver.type("138001380001234");
    EXPECT_EQ(static_cast<SKTextField*>(driver.findTag(SKGallery::kPhoneField))->text(), "");
    driver.type("13800138000");
    driver.type("1");
    EXPECT_EQ(static_cast<SKTextField*>(driver.findTag(SKGallery::kPhoneField))->text(), "13800138000");
}

TEST_F(Gallery, AScriptTypesLogsInPushesTheTableAndWritesThePicture) {
    tillora::test::TempDir dir;
    SKScript script(driver, dir.path());
    // The preedit is replaced by the text committed after it, which leaves "ab牧场". The secure
    // field shows one dot per character, four for "秘密pw". Return closes the welcome alert, which
    // would otherwise stay in front of the table button. The 30 frames let the pushed table settle
    // before the wheel, whose five steps of 40 give offset 200.
    const SKScript::Result result = script.run(R"(# the gallery, as a player
frames 2
tap-tag 101
type ab
preedit 牧
type 牧场
tap-tag 102
type 秘密pw
expect "ab牧场"
expect "••••"
expect-not 秘密
tap 登录
expect 欢迎，ab牧场
key Return
expect-not 欢迎，
tap 表格
frames 30
wheel 第1行 -5
expect offset=200
dump views.txt
shot gallery.png
)");
    ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.error << "\n" << driver.dump();
    std::ifstream views(std::filesystem::path(dir.path()) / "views.txt");
    std::string text((std::istreambuf_iterator<char>(views)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SKTableView"), std::string::npos);
    // Decoding the file proves that a real PNG was written; its size is that of the window.
    const auto picture = SKImage::fromPng((std::filesystem::path(dir.path()) / "gallery.png").string());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 480);
    EXPECT_EQ(picture->height(), 320);
}

// A point of the window is pressed whatever view is there: the switch turns on
// from a point off its centre, and a point beside it presses nothing.
TEST_F(Gallery, AScriptPressesAPointOfTheWindow) {
    driver.frames(2);
    auto* sw = static_cast<SKSwitch*>(driver.findTag(SKGallery::kSwitch));
    ASSERT_NE(sw, nullptr);
    const SKRect r = sw->windowRect();
    SKScript script(driver, "");
    // Spells the coordinates as decimal text, since a script line is all the command gets.
    const auto at = [](double x, double y) { return "tap-at " + std::to_string(x) + " " + std::to_string(y); };
    // The command succeeds for a point inside the window even when no control is there, so ok
    // alone does not show that something was pressed.
    ASSERT_TRUE(script.run(at(r.x - 20, r.y + r.height / 2)).ok);
    EXPECT_FALSE(sw->on());
    const SKScript::Result result = script.run(at(r.x + 3, r.y + 3));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(sw->on());
}

TEST_F(Gallery, AScriptStopsAtItsFirstFailingLineAndSaysWhy) {
    SKScript script(driver, "");
    struct Case {
        const char* text;
        int line;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1\ntap 没有这个\nframes 1", 2, "no shown view with the text \"没有这个\""},
        {"frames x", 1, "frames wants a count up to 100000"},
        {"\n# c\nfly away", 3, "unknown command \"fly\""},
        {"key Hyper-Q", 1, "unknown key Hyper-Q"},
        {"expect 不在", 1, "the views do not show \"不在\""},
        {"wheel 5", 1, "wheel wants a text and a number"},
        {"tap-at 5", 1, "tap-at wants two numbers"},
        {"tap-at 5 6 7", 1, "tap-at wants two numbers"},
        {"tap-at 480 10", 1, "the point 480,10 is off the window"},
        {"tap-at 10 -1", 1, "the point 10,-1 is off the window"},
    };
    // One script object serves all cases, so a failed run must leave nothing behind that affects
    // the next.
    for (const Case& c : cases) {
        const SKScript::Result r = script.run(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
    EXPECT_FALSE(script.runFile("/nonexistent/script.txt").ok);
}
