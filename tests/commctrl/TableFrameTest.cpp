/*
 * Checks paged tables: how many cells a page shows, where they lie, which one is selected and how
 * the pages turn. A VectorTable holds its data in items and logs the calls it receives, such as
 * select, click, will and has, so a test can compare both the state and the order of events. A
 * build selects a cell by itself and logs it as "build", while a touch logs "user". Changes to
 * items, rows or columns take effect through updateTableFrame(), and takeLog() is often called
 * first to drop the entries of the setup.
 */
#include <string>

#include <gtest/gtest.h>

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/CPageFrame.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/commctrl/TableFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CStatic.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/VectorControls.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// Tables of 240 x 160 at (20, 20) of the content layer (screen x 20..260, y 140..300),
// 2 rows x 3 columns a page.
class TableFrameTest : public CommCtrlTest {
protected:
    // The caller owns the table and deletes it. The frame at the end has built page 1, so its
    // cells and the first "build" selection are already there.
    VectorTable* makeTable(e_table_page_type type, int count, int rows = 2, int columns = 3) {
        auto* table = new VectorTable(type, names(count), rows, columns);
        place(table, 240, 160, 20, 20);
        driver.frame();
        return table;
    }
    void refresh(VectorTable* table) {
        table->updateTableFrame();
        driver.frame();
    }
    // Only for tables with a page bar or a spinner: one without a page frame is taken to have a
    // spinner. A hidden page bar may also be out of the tree, hence the check of its parent.
    static bool pagerShown(TableFrame* table) {
        if (table->getPageFrame())
            return table->getPageFrame()->isVisible() && table->getPageFrame()->getParent();
        return table->getSpinFrame()->isAbsoluteVisible();
    }
    static std::string pagerText(TableFrame* table) {
        if (table->getPageFrame())
            return table->getPageFrame()->getPageText()->getCaption();
        return table->getSpinFrame()->getSpinText();
    }
    static CMaskView* mask(TableFrame* table, int position) { return TableFrame::maskOf(table->getCell(position)); }
};

TEST_F(TableFrameTest, PagerOnlyForMoreThanOnePage) {
    for (e_table_page_type type : {TABLE_PAGE_BAR, TABLE_PAGE_SPINNER}) {
        SCOPED_TRACE(type);
        VectorTable* one = makeTable(type, 6);
        EXPECT_EQ(1, one->getPageCount());
        EXPECT_FALSE(pagerShown(one));
        EXPECT_EQ(240, one->getGrid()->getWidth()) << "no room kept for a hidden page bar";
        delete one;

        VectorTable* two = makeTable(type, 7);
        EXPECT_EQ(2, two->getPageCount());
        EXPECT_TRUE(pagerShown(two));
        EXPECT_EQ("1/2", pagerText(two));
        // The bar takes 32 pixels at the side, 240 - 32 = 208. The spinner sits in the footer
        // below the grid and leaves its width alone.
        EXPECT_EQ(type == TABLE_PAGE_BAR ? 208 : 240, two->getGrid()->getWidth());

        // Down to one page again: the pager goes.
        two->items = names(3);
        refresh(two);
        // The pager has to be decided again on each refresh, not just when the table is first
        // built.
        EXPECT_FALSE(pagerShown(two));
        delete two;
    }
}

TEST_F(TableFrameTest, CellsAreLaidOutRowByRow) {
    VectorTable* table = makeTable(TABLE_PAGE_SPINNER, 10);
    EXPECT_EQ(500, table->getGrid()->getId());
    int cells = 0;
    for (CView* c = table->getGrid()->firstChildView(); c; c = c->nextSiblingView())
        ++cells;
    EXPECT_EQ(6, cells);
    EXPECT_EQ("a0,a1,a2,a3,a4,a5", table->page());
    // Grid 240 x 128 above the 32-pixel footer: cells of 80 x 64.
    EXPECT_EQ(Rect(20, 100, 236, 300), table->getCell(0)->getAbsoluteRect());
    // Cell 5 is row 1, column 2: x from 20 + 2 x 80 = 180, and its top at 300 - 64 = 236.
    EXPECT_EQ(Rect(180, 260, 172, 236), table->getCell(5)->getAbsoluteRect());
    EXPECT_EQ(128, table->getTableHeight());
    delete table;
}

TEST_F(TableFrameTest, TouchDownSelectsAndReleaseClicks) {
    VectorTable* table = makeTable(TABLE_PAGE_SPINNER, 10);
    // The numbers are the page, counted from 1, and the position on it, counted from 0.
    EXPECT_EQ("select(1,0,build)", table->takeLog());
    EXPECT_EQ(table->getCell(0), table->getClickView());

    const CPoint2di p = driver.centreOf(table->getCell(4));
    driver.down(p.x, p.y);
    driver.frame();
    // Selected at once, before the finger is lifted.
    EXPECT_EQ("select(1,4,user)", table->takeLog());
    EXPECT_EQ(4, table->getSelPos());
    EXPECT_EQ(mask(table, 4), table->getHighlight());
    EXPECT_TRUE(mask(table, 4)->isShown());
    EXPECT_FALSE(mask(table, 0)->isVisible()) << "the previous highlight is reset and hidden";
    EXPECT_EQ(table->getCell(4), table->getClickView());

    driver.up(p.x, p.y);
    driver.frame();
    EXPECT_EQ("click(1,4,user)", table->takeLog());
    EXPECT_TRUE(mask(table, 4)->isShown()) << "the release keeps the highlight";

    // A finger dragged off the cell selects but does not click.
    const CPoint2di q = driver.centreOf(table->getCell(1));
    driver.down(q.x, q.y);
    driver.frame();
    // 90 pixels are more than half of the cell's height of 64, so the finger has left cell 1 when
    // it is lifted.
    driver.move(q.x, q.y - 90);
    driver.frame();
    driver.up(q.x, q.y - 90);
    driver.frame();
    // The selection made at touch-down stays although no click follows, so code that acts on a
    // click must not rely on select alone.
    EXPECT_EQ("select(1,1,user)", table->takeLog());
    delete table;
}

TEST_F(TableFrameTest, RefreshWithFewerCellsMovesTheHighlightBack) {
    VectorTable* table = makeTable(TABLE_PAGE_SPINNER, 6);
    ASSERT_TRUE(driver.tapView(table->getCell(5)));
    // Drops the entries of the first build and of the tap, so that the refresh is checked alone.
    table->takeLog();

    table->items = names(3);
    refresh(table);
    // Cells 3 to 5 are hidden: the nearest shown cell before 5 takes the selection.
    EXPECT_EQ("select(1,2,build)", table->takeLog());
    EXPECT_EQ(2, table->getSelPos());
    EXPECT_EQ(mask(table, 2), table->getHighlight());
    EXPECT_TRUE(mask(table, 2)->isShown());
    EXPECT_FALSE(mask(table, 5)->isVisible());

    // A page without data at all selects nothing; every cell is hidden.
    table->items.clear();
    refresh(table);
    // With no shown cell to fall back on, the table logs no selection, not even for position 0.
    EXPECT_EQ("", table->takeLog());
    EXPECT_EQ("", table->page());
    delete table;
}

TEST_F(TableFrameTest, SwipesOverCellsPageASpinnerTableOnly) {
    VectorTable* spin = makeTable(TABLE_PAGE_SPINNER, 14);
    spin->takeLog();
    driver.swipeView(spin->getCell(4), 150);
    driver.frame();
    // 14 items at 6 a page make 3 pages, and a positive distance turns forward.
    EXPECT_EQ(2, spin->getCurPage());
    EXPECT_EQ("a6,a7,a8,a9,a10,a11", spin->page());
    // The swipe's touch-down selected cell 4 of page 1, then the page changed.
    EXPECT_EQ("select(1,4,user) will(1,1) has(1,2) select(2,0,build)", spin->takeLog());
    // The second number of will and has is a page: will names the one being left, has the one
    // reached. No click is logged, since a swipe is not a tap.
    driver.swipeView(spin->getCell(0), -150);
    driver.frame();
    EXPECT_EQ(1, spin->getCurPage());

    // A swipe that starts on the spinner's own button pages once, by its direction.
    driver.swipeView(spin->getSpinFrame()->getPlusButton(), -150);
    driver.frame();
    // From page 1 a backward turn wraps to page 3. If the plus button also took this as a click,
    // the table would go on to page 1.
    EXPECT_EQ(3, spin->getCurPage());
    delete spin;

    VectorTable* bar = makeTable(TABLE_PAGE_BAR, 14);
    bar->takeLog();
    driver.swipeView(bar->getCell(4), 150);
    driver.frame();
    EXPECT_EQ(1, bar->getCurPage());
    // The touch still selects the cell, but the page stays and neither will nor has is called.
    EXPECT_EQ("select(1,4,user)", bar->takeLog());
    delete bar;
}

TEST_F(TableFrameTest, PagingThroughTheControls) {
    VectorTable* bar = makeTable(TABLE_PAGE_BAR, 14);
    driver.tapView(bar->getPageFrame()->getNextButton());
    driver.frame();
    EXPECT_EQ(2, bar->getCurPage());
    EXPECT_EQ("2/3", pagerText(bar));
    driver.tapView(bar->getPageFrame()->getPrevButton());
    driver.frame();
    driver.tapView(bar->getPageFrame()->getPrevButton());
    driver.frame();
    EXPECT_EQ(3, bar->getCurPage()) << "wraps to the last page";
    EXPECT_EQ("a12,a13", bar->page());
    bar->setWrap(false);
    // Without wrap, the next button on the last page does nothing.
    driver.tapView(bar->getPageFrame()->getNextButton());
    driver.frame();
    EXPECT_EQ(3, bar->getCurPage());
    // With the veto the table asks will, gets a refusal and stops: the page stays at 3 and has is
    // never logged.
    bar->veto = true;
    bar->takeLog();
    driver.tapView(bar->getPageFrame()->getPrevButton());
    driver.frame();
    EXPECT_EQ(3, bar->getCurPage());
    EXPECT_EQ("will(2,3)", bar->takeLog());
    delete bar;

    VectorTable* spin = makeTable(TABLE_PAGE_SPINNER, 14);
    driver.tapView(spin->getSpinFrame()->getMinusButton());
    driver.frame();
    // The spinner's minus button goes back a page and wraps from page 1 to 3, as the page bar
    // does.
    EXPECT_EQ(3, spin->getCurPage());
    EXPECT_EQ("3/3", pagerText(spin));
    delete spin;
}

TEST_F(TableFrameTest, ColumnsSetAfterCreationTakeEffect) {
    auto* table = new VectorTable(TABLE_PAGE_SPINNER, names(20), 1, 1);
    place(table, 240, 160, 20, 20);
    driver.frame();
    EXPECT_EQ("a0", table->page());
    // As the screens do: rows and columns learnt when the dialog is built.
    table->rows = 2;
    table->columns = 4;
    // The refresh has to add cells here, from 1 to 2 x 4 = 8. Each is 240 / 4 = 60 wide, so cell 7
    // starts at 20 + 3 x 60 = 200, and 20 names fill 3 pages.
    refresh(table);
    EXPECT_EQ(4, table->getGrid()->getNumColumns());
    EXPECT_EQ("a0,a1,a2,a3,a4,a5,a6,a7", table->page());
    EXPECT_EQ(Rect(200, 260, 172, 236), table->getCell(7)->getAbsoluteRect());
    EXPECT_EQ("1/3", pagerText(table));
    delete table;
}

TEST_F(TableFrameTest, TenPageTurnsLeaveTheTreeAsItWas) {
    for (e_table_page_type type : {TABLE_PAGE_BAR, TABLE_PAGE_SPINNER}) {
        SCOPED_TRACE(type);
        VectorTable* table = makeTable(type, 20);
        // The same button pointer is used for all the turns, so a page turn must keep the pager
        // and not build a new one.
        CButton* next = type == TABLE_PAGE_BAR ? table->getPageFrame()->getNextButton()
                                               : table->getSpinFrame()->getPlusButton();
        driver.tapView(next);
        driver.frame();
        // Counted after one turn, so that the base is a page reached by turning and not the first
        // build.
        const int views = countViews(table);
        const int rules = countRules(table);
        for (int i = 0; i < 10; ++i) {
            driver.tapView(next);
            driver.frame();
        }
        // 20 names make 4 pages. From page 2, ten turns forward go round twice and two pages
        // further, to page 4.
        EXPECT_EQ(4, table->getCurPage());
        // Page 4 fills only 2 of its 6 cells, yet the count is the same: unused cells are hidden
        // and stay in the tree.
        EXPECT_EQ(views, countViews(table));
        EXPECT_EQ(rules, countRules(table));
        delete table;
    }
}

TEST_F(TableFrameTest, MaskUnderTheContentWhenAskedFor) {
    struct Under : VectorTable {
        // Set in the constructor, before the table is placed, because the choice decides when the
        // mask is added while a cell is being built.
        Under() : VectorTable(TABLE_PAGE_SPINNER, names(6), 2, 3) { setMaskOnTop(false); }
    };
    auto* under = new Under();
    place(under, 240, 160, 20, 20);
    driver.frame();
    CView* cell = under->getCell(0);
    EXPECT_EQ(mask(under, 0), cell->firstChildView()) << "added before the cell is filled";
    delete under;

    VectorTable* top = makeTable(TABLE_PAGE_SPINNER, 6);
    CView* last = nullptr;
    // Later siblings are drawn over earlier ones, so the last child is the one on top.
    for (CView* v = top->getCell(0)->firstChildView(); v; v = v->nextSiblingView())
        last = v;
    EXPECT_EQ(mask(top, 0), last) << "added after the cell is filled, drawn over it";
    delete top;
}

TEST_F(TableFrameTest, RightItemStandsRightOfTheGrid) {
    struct WithItem : VectorTable {
        WithItem() : VectorTable(TABLE_PAGE_RIGHT_ITEM, names(20), 2, 3) {}
        CView* getTableRightItem(CView* item, SpinFrame* spinner) override {
            item = TableFrame::getTableRightItem(item, spinner);
            // The width of 40 is kept and taken from the grid, 240 - 40 = 200. The height of 10 is
            // not: the item is stretched to the table's full 160.
            item->setSize(40, 10);
            return item;
        }
    };
    auto* table = new WithItem();
    place(table, 240, 160, 20, 20);
    driver.frame();
    EXPECT_EQ(nullptr, table->getPageFrame());
    EXPECT_EQ(nullptr, table->getSpinFrame());
    EXPECT_EQ(200, table->getGrid()->getWidth());
    EXPECT_EQ(Rect(220, 260, 140, 300), table->getRightItem()->getAbsoluteRect());
    delete table;
}

TEST_F(TableFrameTest, StateResetHidesTheHighlight) {
    VectorTable* table = makeTable(TABLE_PAGE_SPINNER, 14);
    ASSERT_TRUE(driver.tapView(table->getCell(3)));
    // Taken before the reset, because afterwards the table no longer gives access to the mask that
    // was lit.
    CMaskView* lit = table->getHighlight();
    ASSERT_NE(nullptr, lit);
    table->stateReset();
    EXPECT_FALSE(lit->isVisible());
    EXPECT_EQ(nullptr, table->getHighlight());
    EXPECT_EQ(nullptr, table->getClickView());
    EXPECT_EQ(1, table->getCurPage());
    refresh(table);
    // The reset forgets the old position 3, so the next build starts again from the first cell.
    EXPECT_EQ(mask(table, 0), table->getHighlight());
    delete table;
}

} // namespace
} // namespace tillora::test
