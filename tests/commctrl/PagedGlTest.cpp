/*
 * Reads back single pixels to prove that paged lists and tables draw the right cells, highlight
 * and page buttons. A test gives its control one plain texture for the cells and another for the
 * highlight, places it, runs a frame and samples points inside known cells. The picture changes
 * only when a frame runs, so after a tap, a touch or a new set of items another frame() must come
 * before the next pixel check.
 */
#include <string>

#include <gtest/gtest.h>

#include "FzClient/commctrl/CPageFrame.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzCore/ui/CButton.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/VectorControls.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// Lists and tables drawn on headless Mesa: white cells, a blue highlight.
class PagedGlTest : public CommCtrlGlTest {
protected:
    // The colour of the empty background: a point that reads black has no cell or button drawn on
    // it.
    static Rgba black() { return Rgba{0, 0, 0, 255}; }
};

TEST_F(PagedGlTest, ListDrawsTheHighlightOnTheSelectedRow) {
    auto* list = new VectorList(LIST_PAGE_BAR, names(10), 4);
    list->cellTexture = kPicWhite;
    list->maskTexture = kPicBlue;
    place(list, 200, 160, 10, 10);
    frame();
    // Rows of 168 x 40 from the top (screen y 310 down to 150); the page bar at x 178..210.
    const int rowY[4] = {290, 250, 210, 170};
    EXPECT_TRUE(pixelIs(90, rowY[0], colour(kPicBlue)));
    for (int r = 1; r < 4; ++r)
        EXPECT_TRUE(pixelIs(90, rowY[r], colour(kPicWhite))) << "row " << r;
    EXPECT_TRUE(pixelIs(194, 294, colour(kPicNextPage)));
    EXPECT_TRUE(pixelIs(194, 166, colour(kPicPrevPage)));

    ASSERT_TRUE(driver.tapView(list->getCell(2)));
    frame();
    EXPECT_TRUE(pixelIs(90, rowY[0], colour(kPicWhite)));
    EXPECT_TRUE(pixelIs(90, rowY[2], colour(kPicBlue)));

    // The last page has two rows: the others are not drawn; the highlight is on row 0.
    driver.tapView(list->getPageFrame()->getPrevButton());
    frame();
    // Going back from page 1 wraps round: 10 names at 4 a page make 3 pages, and page 3 holds the
    // last 10 - 8 = 2.
    EXPECT_EQ(3, list->getCurPage());
    EXPECT_TRUE(pixelIs(90, rowY[0], colour(kPicBlue)));
    EXPECT_TRUE(pixelIs(90, rowY[1], colour(kPicWhite)));
    EXPECT_TRUE(pixelIs(90, rowY[2], black()));
    EXPECT_TRUE(pixelIs(90, rowY[3], black()));
    delete list;
}

TEST_F(PagedGlTest, TableHighlightsOnTouchDownAndHidesASinglePagePager) {
    auto* table = new VectorTable(TABLE_PAGE_SPINNER, names(6), 2, 3);
    table->cellTexture = kPicWhite;
    table->maskTexture = kPicBlue;
    place(table, 240, 160, 20, 20);
    frame();
    // Cells 80 x 64 from screen (20, 300); the footer row y 140..172 stays empty.
    EXPECT_TRUE(pixelIs(60, 268, colour(kPicBlue)));
    EXPECT_TRUE(pixelIs(220, 204, colour(kPicWhite)));
    // x 240 falls inside the plus button's place at the right end of the footer, so black here
    // means the button is really absent.
    EXPECT_TRUE(pixelIs(240, 156, black())) << "one page: no spinner";

    const CPoint2di p = driver.centreOf(table->getCell(5));
    driver.down(p.x, p.y);
    frame();
    EXPECT_TRUE(pixelIs(220, 204, colour(kPicBlue))) << "lit while the finger is still down";
    EXPECT_TRUE(pixelIs(60, 268, colour(kPicWhite)));
    driver.up(p.x, p.y);
    frame();
    EXPECT_TRUE(pixelIs(220, 204, colour(kPicBlue)));

    // Nine names at 2 x 3 cells a page need a second page. The table takes the new items up in
    // updateTableFrame().
    table->items = names(9);
    table->updateTableFrame();
    frame();
    EXPECT_TRUE(pixelIs(244, 156, colour(kPicNextPage))) << "two pages: the spinner's plus button";
    EXPECT_TRUE(pixelIs(180, 156, colour(kPicPrevPage)));
    driver.swipeView(table->getCell(1), 150);
    frame();
    EXPECT_EQ(2, table->getCurPage());
    // The swipe began on cell 1, yet the new page lights its first cell: a page turn does not
    // carry the touched position over.
    EXPECT_TRUE(pixelIs(60, 268, colour(kPicBlue)));
    EXPECT_TRUE(pixelIs(220, 268, colour(kPicWhite)));
    EXPECT_TRUE(pixelIs(60, 204, black())) << "page 2 has three cells";
    delete table;
}

} // namespace
} // namespace tillora::test
