/*
 * Exercises ListFrame through VectorList, a list fed from a vector of names that logs the hooks it
 * receives. A test builds a list, turns pages by tapping the list's own bar or spinner, or changes
 * the data and calls updateListFrame(), then compares rows, page text, selection, highlight and
 * rectangles. In the log, will(a,p) and has(a,p) surround a page change, with a being 1 for next
 * and 2 for previous, and select(p,r,who) names page, row and whether a build or the user chose
 * it. Building selects a row too, so tests empty the log with takeLog() before the step they care
 * about.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/CPageFrame.h"
#include "FzClient/commctrl/ListFrame.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CViewGuard.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/VectorControls.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// Lists of 200 x 160 at (10, 10) of the content layer (screen x 10..210, y 150..310).
class ListFrameTest : public CommCtrlTest {
protected:
    // Runs a frame before returning, so the first page is already built and its select(1,0,build)
    // is in the log unless the list is empty. The caller deletes the list.
    VectorList* makeList(e_list_page_type type, int count, int perPage, bool fixed = false) {
        auto* list = new VectorList(type, names(count), perPage, fixed);
        place(list, 200, 160, 10, 10);
        driver.frame();
        return list;
    }
    // Pages through the list's own controls, as a player does.
    void next(ListFrame* list) {
        // A list has either a page bar or a spinner. getPageFrame() is null for the spinner kind,
        // and that decides which button is tapped.
        if (list->getPageFrame())
            driver.tapView(list->getPageFrame()->getNextButton());
        else
            driver.tapView(list->getSpinFrame()->getPlusButton());
        driver.frame();
    }
    void prev(ListFrame* list) {
        if (list->getPageFrame())
            driver.tapView(list->getPageFrame()->getPrevButton());
        else
            driver.tapView(list->getSpinFrame()->getMinusButton());
        driver.frame();
    }
    static std::string pagerText(ListFrame* list) {
        if (list->getPageFrame())
            return list->getPageFrame()->getPageText()->getCaption();
        return list->getSpinFrame()->getSpinText();
    }
    // Changed data or a page set with syncCurPage() shows once the list has been updated and a
    // frame has run.
    void refresh(ListFrame* list) {
        list->updateListFrame();
        driver.frame();
    }
};

TEST_F(ListFrameTest, FirstPageIsBuiltWithItsRowsAndPageText) {
    for (e_list_page_type type : {LIST_PAGE_BAR, LIST_PAGE_SPINNER}) {
        SCOPED_TRACE(type);
        VectorList* list = makeList(type, 10, 4);
        EXPECT_EQ(1, list->getCurPage());
        // Ten names at four to a page: 4 + 4 + 2, so three pages.
        EXPECT_EQ(3, list->getPageCount());
        EXPECT_EQ(4, list->getRowCount());
        EXPECT_EQ("a0,a1,a2,a3", list->page());
        EXPECT_EQ("1/3", pagerText(list));
        // The first build selects row 0 without the player.
        EXPECT_EQ("select(1,0,build)", list->takeLog());
        delete list;
    }
}

TEST_F(ListFrameTest, PagingWithAndWithoutWrap) {
    struct Case {
        e_list_page_type type;
        bool wrap;
        int startPage;
        bool forward;
        int expectPage;
        std::string expectRows;
    };
    const Case cases[] = {
        {LIST_PAGE_BAR, true, 1, true, 2, "a4,a5,a6,a7"},
        {LIST_PAGE_BAR, true, 3, true, 1, "a0,a1,a2,a3"},
        {LIST_PAGE_BAR, true, 1, false, 3, "a8,a9"},
        {LIST_PAGE_BAR, false, 3, true, 3, "a8,a9"},
        {LIST_PAGE_BAR, false, 1, false, 1, "a0,a1,a2,a3"},
        {LIST_PAGE_SPINNER, true, 3, true, 1, "a0,a1,a2,a3"},
        {LIST_PAGE_SPINNER, true, 1, false, 3, "a8,a9"},
        {LIST_PAGE_SPINNER, false, 3, true, 3, "a8,a9"},
        {LIST_PAGE_SPINNER, false, 1, false, 1, "a0,a1,a2,a3"},
        {LIST_PAGE_SPINNER, false, 2, false, 1, "a0,a1,a2,a3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.wrap ? " wrap" : " no wrap") + " from " +
                     std::to_string(c.startPage) + (c.forward ? " next" : " prev"));
        VectorList* list = makeList(c.type, 10, 4);
        list->setWrap(c.wrap);
        // Jumps to the start page without going through the page hooks; the build entry left by
        // the refresh is dropped before the turn being tested.
        list->syncCurPage(c.startPage);
        refresh(list);
        list->takeLog();
        if (c.forward)
            next(list);
        else
            prev(list);
        EXPECT_EQ(c.expectPage, list->getCurPage());
        EXPECT_EQ(c.expectRows, list->page());
        EXPECT_EQ(std::to_string(c.expectPage) + "/3", pagerText(list));
        const std::string act = c.forward ? "1" : "2";
        // The hooks and the rebuild also run when the page cannot move. Going forward from page 3
        // without wrap gives "will(1,3) has(1,3) select(3,0,build)".
        EXPECT_EQ("will(" + act + "," + std::to_string(c.startPage) + ") has(" + act + "," +
                      std::to_string(c.expectPage) + ") select(" + std::to_string(c.expectPage) + ",0,build)",
                  list->takeLog());
        delete list;
    }
}

TEST_F(ListFrameTest, PagingAnEmptyListStaysOnPageOne) {
    for (bool wrap : {true, false}) {
        VectorList* list = makeList(LIST_PAGE_BAR, 0, 4);
        list->setWrap(wrap);
        // With no data the page count is 0, so wrapping back to the last page would give page 0;
        // the current page must stay at 1 in both modes.
        prev(list);
        EXPECT_EQ(1, list->getCurPage()) << "never page 0";
        next(list);
        EXPECT_EQ(1, list->getCurPage());
        EXPECT_EQ("1/0", pagerText(list));
        delete list;
    }
}

TEST_F(ListFrameTest, ShrinkingDataShowsTheNewLastPage) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed rows" : "rows of the page");
        VectorList* list = makeList(LIST_PAGE_SPINNER, 20, 4, fixed);
        list->syncCurPage(4);
        refresh(list);
        EXPECT_EQ("a12,a13,a14,a15", list->page());
        EXPECT_EQ("4/5", pagerText(list));

        // Twenty names gave five pages, eight give two. Page 4 no longer exists, so the list must
        // bring the page down to 2 before it fills the rows; filling first would ask for names 12
        // to 15.
        list->items = names(8);
        refresh(list);
        EXPECT_EQ(2, list->getCurPage());
        // The rows are those of page 2, not of the page that was shown before.
        EXPECT_EQ(4, list->getRowCount());
        EXPECT_EQ("a4,a5,a6,a7", list->page());
        EXPECT_EQ("2/2", pagerText(list));
        delete list;
    }
}

TEST_F(ListFrameTest, PageWillChangeCanVetoTheChange) {
    VectorList* list = makeList(LIST_PAGE_BAR, 10, 4);
    list->takeLog();
    const int fills = list->fills;
    list->veto = true;
    next(list);
    prev(list);
    // Each attempt asks once and stops there: no has() and no select() follow, and the page in
    // both questions is still 1.
    EXPECT_EQ("will(1,1) will(2,1)", list->takeLog());
    EXPECT_EQ(1, list->getCurPage());
    EXPECT_EQ(fills, list->fills) << "a vetoed change rebuilds nothing";
    EXPECT_EQ("a0,a1,a2,a3", list->page());
    delete list;
}

TEST_F(ListFrameTest, SwipesOnRowsPageASpinnerListOnly) {
    VectorList* spin = makeList(LIST_PAGE_SPINNER, 10, 4);
    spin->takeLog();
    // A positive distance turns to the next page and a negative one goes back.
    driver.swipeView(spin->getCell(1), 150);
    driver.frame();
    EXPECT_EQ(2, spin->getCurPage());
    EXPECT_EQ("will(1,1) has(1,2) select(2,0,build)", spin->takeLog()) << "a swipe does not select the row";
    driver.swipeView(spin->getCell(0), -150);
    driver.frame();
    EXPECT_EQ(1, spin->getCurPage());
    delete spin;

    VectorList* bar = makeList(LIST_PAGE_BAR, 10, 4);
    bar->takeLog();
    // Both directions are tried on the page-bar kind, and neither may page nor select a row.
    driver.swipeView(bar->getCell(1), 150);
    driver.frame();
    driver.swipeView(bar->getCell(1), -150);
    driver.frame();
    EXPECT_EQ(1, bar->getCurPage());
    EXPECT_EQ("", bar->takeLog());
    delete bar;
}

TEST_F(ListFrameTest, TappingARowSelectsAndMovesTheHighlight) {
    VectorList* list = makeList(LIST_PAGE_BAR, 10, 4);
    list->takeLog();
    // Looks the mask up afresh on each call, because a rebuild may put other views into the cell.
    // 77 is the id under which the mask is found.
    auto mask = [&](int row) { return dynamic_cast<CMaskView*>(list->getCell(row)->getChildViewById(77)); };
    ASSERT_NE(nullptr, mask(0));
    EXPECT_EQ(mask(0), list->getHighlight());
    EXPECT_TRUE(mask(0)->isShown());

    ASSERT_TRUE(driver.tapView(list->getCell(2)));
    EXPECT_EQ("select(1,2,user)", list->takeLog());
    EXPECT_EQ(2, list->getSelPos());
    EXPECT_EQ("a2", list->selected);
    EXPECT_EQ(mask(2), list->getHighlight());
    EXPECT_TRUE(mask(2)->isShown());
    EXPECT_FALSE(mask(0)->isShown());

    // The selection stays through a refresh; a page turn starts at row 0.
    refresh(list);
    EXPECT_EQ("select(1,2,build)", list->takeLog());
    EXPECT_TRUE(mask(2)->isShown());
    // Goes to page 2, where row 2 also exists, so the return to row 0 comes from the page turn and
    // not from a lack of rows.
    next(list);
    EXPECT_EQ(0, list->getSelPos());
    EXPECT_TRUE(mask(0)->isShown());
    EXPECT_FALSE(mask(2)->isShown());
    delete list;
}

TEST_F(ListFrameTest, RebuildClampsTheSelectionToTheRowsLeft) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed rows, rows past the data hidden" : "rows of the page");
        VectorList* list = makeList(LIST_PAGE_SPINNER, 6, 4, fixed);
        ASSERT_TRUE(driver.tapView(list->getCell(3)));
        list->takeLog();

        // Two names leave rows 0 and 1. With fixed rows the cells of rows 2 and 3 may still exist,
        // so the limit has to follow the rows shown and not the number of cells.
        list->items = names(2);
        refresh(list);
        // Row 3 is gone: the nearest row shown before it is selected and lit.
        EXPECT_EQ("select(1,1,build)", list->takeLog());
        EXPECT_EQ(1, list->getSelPos());
        EXPECT_EQ("a1", list->selected);
        EXPECT_EQ(list->getCell(1)->getChildViewById(77), list->getHighlight());
        delete list;
    }
}

TEST_F(ListFrameTest, APageWithoutRowsSelectsNothingAndHidesTheFooter) {
    VectorList* list = makeList(LIST_PAGE_SPINNER, 0, 4);
    EXPECT_EQ(0, list->getPageCount());
    EXPECT_EQ("", list->takeLog());
    EXPECT_FALSE(list->getFooter()->isVisible());

    // The hidden footer has to come back when there are rows again, and the first row is then
    // selected as in a first build.
    list->items = names(3);
    refresh(list);
    EXPECT_TRUE(list->getFooter()->isVisible());
    EXPECT_EQ("a0,a1,a2", list->page());
    EXPECT_EQ("select(1,0,build)", list->takeLog());

    delete list;

    // Pages counted but no rows on them.
    struct NoRows : VectorList {
        // Three names make one page, while the override reports no rows. So the footer and the
        // selection are seen to depend on the rows and not on the page count.
        NoRows() : VectorList(LIST_PAGE_SPINNER, names(3), 4) {}
        int numberOfRowsInList() override { return 0; }
    };
    auto* empty = new NoRows();
    place(empty, 200, 160, 10, 10);
    driver.frame();
    EXPECT_EQ(1, empty->getPageCount());
    EXPECT_EQ("", empty->takeLog()) << "no row to select";
    EXPECT_FALSE(empty->getFooter()->isVisible());
    EXPECT_EQ(nullptr, empty->getHighlight());
    delete empty;
}

TEST_F(ListFrameTest, HighlightOfCellsThatWentIsNeverTouched) {
    VectorList* list = makeList(LIST_PAGE_SPINNER, 6, 4);
    ASSERT_TRUE(driver.tapView(list->getCell(2)));
    ASSERT_NE(nullptr, list->getHighlight());

    // No rows: the grid destroys its cells with their masks.
    list->items.clear();
    refresh(list);
    EXPECT_EQ(0, countViews(list->getGrid()));
    // The highlight pointed at a mask inside a destroyed cell. It must be dropped here, because
    // the next tap unlights the old mask before it lights the new one.
    EXPECT_EQ(nullptr, list->getHighlight());

    list->items = names(6);
    refresh(list);
    ASSERT_TRUE(driver.tapView(list->getCell(1)));
    EXPECT_EQ(list->getCell(1)->getChildViewById(77), list->getHighlight());
    list->stateReset();
    EXPECT_EQ(nullptr, list->getHighlight());
    delete list;
}

TEST_F(ListFrameTest, TenPageTurnsLeaveTheTreeAsItWas) {
    for (e_list_page_type type : {LIST_PAGE_BAR, LIST_PAGE_SPINNER}) {
        SCOPED_TRACE(type);
        // Twelve names fill three pages of four rows exactly, so the view counts of different
        // pages can be compared.
        auto* list = new VectorList(type, names(12), 4);
        auto* header = new CView();
        header->setSize(-1, 20);
        list->header = header;
        place(list, 200, 160, 10, 10);
        driver.frame();
        // One turn comes before the counting, so the numbers describe a list that has already been
        // rebuilt once.
        next(list);
        const int views = countViews(list);
        const int rules = countRules(list);
        CButton* button = list->getPageFrame() ? list->getPageFrame()->getNextButton()
                                               : list->getSpinFrame()->getPlusButton();
        CUIMouseListener* listener = button->getMouseListener();
        // Counts the views outside the grid's own, so an extra header, footer or pager could not
        // be hidden by a smaller number of row views.
        const int childrenOfList = countViews(list) - countViews(list->getGrid());

        for (int i = 0; i < 10; ++i)
            next(list);
        EXPECT_EQ(3, list->getCurPage()); // eleven turns from page 1 over 3 pages
        EXPECT_EQ(views, countViews(list));
        EXPECT_EQ(rules, countRules(list));
        EXPECT_EQ(childrenOfList, countViews(list) - countViews(list->getGrid()));
        // The listener must be kept across rebuilds; a new one for each build would need the old
        // one freed.
        EXPECT_EQ(listener, button->getMouseListener());
        // The hook offers the same header at each build, and the list must recognise it as the one
        // it already has instead of replacing and freeing it.
        EXPECT_EQ(header, list->getHeader());
        EXPECT_EQ(list, header->getParentView());
        delete list;
    }
}

TEST_F(ListFrameTest, HeaderFooterGridAndPageBarArePlaced) {
    auto* list = new VectorList(LIST_PAGE_BAR, names(10), 4);
    auto* header = new CView();
    // The width of 50 is there to be overruled: the header is stretched to the 200 of the list and
    // keeps its height of 20.
    header->setSize(50, 20);
    list->header = header;
    place(list, 200, 160, 10, 10);
    driver.frame();
    // Screen: list x 10..210, top 310, bottom 150.
    EXPECT_EQ(Rect(10, 210, 290, 310), header->getAbsoluteRect()) << "header as wide as the list, at the top";
    EXPECT_EQ(Rect(10, 178, 150, 290), list->getGrid()->getAbsoluteRect()) << "grid below it, 32 left for the bar";
    EXPECT_EQ(Rect(178, 210, 150, 310), list->getPageFrame()->getAbsoluteRect());
    EXPECT_EQ(140, list->getListHeight());
    // The hook that asks for row heights is given the room left under the header, 160 - 20 = 140.
    EXPECT_EQ(140, list->heightsAsked);
    // Four rows share 140 pixels, 35 each, counted from the top: row 0 is 255 to 290 and row 3 is
    // 150 to 185.
    EXPECT_EQ(Rect(10, 178, 255, 290), list->getCell(0)->getAbsoluteRect());
    EXPECT_EQ(Rect(10, 178, 150, 185), list->getCell(3)->getAbsoluteRect());
    CPageFrame* bar = list->getPageFrame();
    // The page bar runs the full height beside the header, with the next button at its top and the
    // previous one at its bottom, each 32 square.
    EXPECT_EQ(Rect(178, 210, 278, 310), bar->getNextButton()->getAbsoluteRect());
    EXPECT_EQ(Rect(178, 210, 150, 182), bar->getPrevButton()->getAbsoluteRect());
    delete list;

    VectorList* spin = makeList(LIST_PAGE_SPINNER, 10, 4);
    EXPECT_EQ(Rect(10, 210, 150, 182), spin->getFooter()->getAbsoluteRect()) << "a 32-pixel footer at the bottom";
    EXPECT_EQ(Rect(114, 210, 150, 182), spin->getSpinFrame()->getAbsoluteRect()) << "spinner at its right end";
    EXPECT_EQ(Rect(10, 210, 182, 310), spin->getGrid()->getAbsoluteRect());
    // 160 less the 32 of the footer; there is no header here.
    EXPECT_EQ(128, spin->getListHeight());
    EXPECT_EQ(48, spin->getSpinFrame()->getMinTouchWidth());
    delete spin;
}

TEST_F(ListFrameTest, StateResetStartsOverAtPageOne) {
    VectorList* list = makeList(LIST_PAGE_SPINNER, 10, 4);
    next(list);
    ASSERT_TRUE(driver.tapView(list->getCell(1)));
    list->stateReset();
    EXPECT_EQ(1, list->getCurPage());
    EXPECT_EQ(0, list->getSelPos());
    // The count stays at 0 until the next update works it out again.
    EXPECT_EQ(0, list->getPageCount());
    EXPECT_EQ(nullptr, list->getHighlight());
    // The cells survive the reset, so their masks must be switched off and not merely forgotten,
    // or the old row would stay lit.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(dynamic_cast<CMaskView*>(list->getCell(i)->getChildViewById(77))->isShown());
    refresh(list);
    EXPECT_EQ("a0,a1,a2,a3", list->page());
    EXPECT_EQ("1/3", pagerText(list));
    delete list;
}

TEST_F(ListFrameTest, AnotherHeaderReplacesTheFirst) {
    auto* list = new VectorList(LIST_PAGE_BAR, names(4), 4);
    auto* first = new CView();
    first->setSize(-1, 20);
    list->header = first;
    place(list, 200, 160, 10, 10);
    driver.frame();
    ASSERT_EQ(list, first->getParentView());
    // Watches the view without keeping it alive, so the test can ask about it after the list may
    // have deleted it.
    CViewGuard firstAlive(first);

    auto* second = new CView();
    second->setSize(-1, 10);
    list->header = second;
    // The update asks the hook for the header again and finds another view there, which is placed
    // while the old one is deleted.
    refresh(list);
    EXPECT_EQ(second, list->getHeader());
    EXPECT_EQ(list, second->getParentView());
    EXPECT_FALSE(firstAlive) << "the list owned the header it replaced";
    // The room follows the new header: 160 - 10 = 150, where the first one left 140.
    EXPECT_EQ(150, list->getListHeight());
    delete list;
}

} // namespace
} // namespace tillora::test
