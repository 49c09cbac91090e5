// The detail settings keep the edited field above the landscape keyboard: the
// move for a row as a table of cases, and the list moved up while a low field
// is edited and back when the keyboard hides.
#include <gtest/gtest.h>

#include <memory>

#include "IPhoneView/DetailView.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"

using namespace GEngine;

TEST(DetailViewKeyboard, TheMoveForARow) {
    // On a 320-point screen the keyboard leaves 320 - 44 - 162 = 114 points of the list.
    const struct {
        double top, height, offset, move;
    } cases[] = {
        {100, 40, 0, 0},     // above the keyboard
        {114, 40, 0, 0},     // at the limit
        {120, 40, 0, 46},    // just below: the row comes up whole
        {200, 40, 0, 126},
        {300, 40, 0, 162},   // never more than the keyboard
        {200, 40, 100, 0},   // scrolled into view already
        {250, 40, 100, 76},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        EXPECT_DOUBLE_EQ(DetailView::moveFor(c.top, c.height, c.offset, 320), c.move);
    }
}

TEST(DetailViewKeyboard, ALowFieldLiftsTheListWhileItIsEdited) {
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    auto nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
    app.window().setRootViewController(nav);
    auto screen = std::make_shared<DetailView>(SKRect{0, 0, 480, 320}, app.mainQueue());
    NativeScreenFrame::push(screen, *nav);
    driver.frames(40);
    SKTableView& table = screen->table();
    ASSERT_EQ(table.frame().y, 44);

    // The e-mail row starts below what the keyboard leaves.
    const SKRect row = table.rectForRow({3, 0});
    const double expected = DetailView::moveFor(row.y, row.height, table.contentOffset().y, 320);
    ASSERT_GT(expected, 0);
    ASSERT_TRUE(driver.tapView(&screen->emailField())) << driver.error();
    ASSERT_TRUE(screen->emailField().editing());
    driver.frames(40);
    EXPECT_DOUBLE_EQ(screen->keyboardMove(), expected);
    EXPECT_DOUBLE_EQ(table.frame().y, 44 - expected);

    // The keyboard hides: the list comes back.
    app.window().resignFocus();
    driver.frames(40);
    EXPECT_FALSE(screen->emailField().editing());
    EXPECT_EQ(screen->keyboardMove(), 0);
    EXPECT_DOUBLE_EQ(table.frame().y, 44);
}
