/*
 * Drives the grid's rebuild from its adapter through layout and checks cell positions, cell reuse
 * and ownership. A test changes the shared count, calls updateByAdapter, lets the driver settle,
 * then compares the grid's children and the log of adapter calls. The count and the log live in
 * the fixture, and the adapter only points at them, so both can change or be emptied between
 * layouts. The last adapter type destroys the grid from inside a rebuild, to check that the
 * rebuild stops there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzCore/ui/CBaseAdapter.h"
#include "FzCore/ui/CGridView.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WidgetEnv.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Cells of w x h (the first one of firstW x firstH when set); logs every call as
// "will", "get(i,reuse)" / "get(i,new)", "did", "init(i)".
class LogAdapter : public CBaseAdapter {
public:
    // Both pointers are borrowed. The count is read afresh on every getCount, so a test can change
    // it without a new adapter.
    LogAdapter(int* count, std::vector<std::string>* log, int w, int h) : m_count(count), m_log(log), m_w(w), m_h(h) {}
    ~LogAdapter() override {
        if (destroyed)
            ++*destroyed;
    }
    int getCount() override { return *m_count; }
    void willGetView() override { m_log->push_back("will"); }
    CView* getView(int index, CView* reuse, CView*) override {
        m_log->push_back("get(" + std::to_string(index) + (reuse ? ",reuse)" : ",new)"));
        if (reuse) {
            // The grid hides cells beyond the count instead of removing them, so a refilled cell
            // may arrive hidden and has to be shown again.
            reuse->setVisible(true);
            return reuse;
        }
        CView* cell = new CView();
        // With firstW left at 0 every new cell is m_w x m_h. Sizes are set only when a cell is
        // made, so a reused one keeps what it has.
        const bool first = index == 0 && firstW > 0;
        cell->setSize(first ? firstW : m_w, first ? firstH : m_h);
        return cell;
    }
    void didFinishAllView() override { m_log->push_back("did"); }
    void initView(int index, CView*, CView*) override { m_log->push_back("init(" + std::to_string(index) + ")"); }

    int firstW = 0, firstH = 0;
    int* destroyed = nullptr;

private:
    int* m_count;
    std::vector<std::string>* m_log;
    int m_w, m_h;
};

class GridViewTest : public WidgetTest {
protected:
    CGridView* grid(int w, int h, int cellW, int cellH) {
        CGridView* g = place(new CGridView(), w, h, 0, 0);
        // The grid takes ownership. This member is just a way in for the tests and dangles once
        // another adapter is set.
        adapter = new LogAdapter(&count, &log, cellW, cellH);
        g->setAdapter(adapter);
        return g;
    }
    // Children come in sibling order, which the tests take to be adapter index order.
    static std::vector<CView*> cells(CView* g) {
        std::vector<CView*> out;
        for (CView* c = g->firstChildView(); c; c = c->nextSiblingView())
            out.push_back(c);
        return out;
    }
    // Swapping empties the log, so the next check sees only calls made after this one.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    int count = 0;
    std::vector<std::string> log;
    LogAdapter* adapter = nullptr;
    UiDriver driver;
};

TEST_F(GridViewTest, CellsSitOnTheGridPitchWithSpacingAndPadding) {
    CGridView* g = grid(300, 200, 48, 40);
    g->setNumColumns(3);
    g->setHorizontalSpace(4);
    g->setVerticalSpace(6);
    count = 7;
    driver.settle();
    std::vector<CView*> c = cells(g);
    ASSERT_EQ(7u, c.size());
    // Cell 4: row 1, column 1.
    EXPECT_EQ(52, c[4]->getX());
    EXPECT_EQ(46, c[4]->getY());
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // The pitch is cell size plus spacing: 48 + 4 = 52 across and 40 + 6 = 46 down. Cell 5 is
        // column 2, row 1, so it sits at (104, 46).
        EXPECT_EQ((i % 3) * 52, c[i]->getX());
        EXPECT_EQ((i / 3) * 46, c[i]->getY());
        // Parent-relative y down: screen top = 320 - y.
        EXPECT_EQ(Rect((i % 3) * 52, (i % 3) * 52 + 48, 320 - (i / 3) * 46 - 40, 320 - (i / 3) * 46),
                  c[i]->getAbsoluteRect());
    }

    g->setPadding(10, 99, 5, 77); // right and the fourth value do not move cells
    driver.settle();
    // The left padding 10 and the third value, 5, are added once to the whole grid, so cell 4 goes
    // from (52, 46) to (62, 51).
    EXPECT_EQ(10 + 52, c[4]->getX());
    EXPECT_EQ(5 + 46, c[4]->getY());
}

TEST_F(GridViewTest, EveryLayoutAsksTheAdapterInOrder) {
    grid(300, 200, 48, 40);
    count = 2;
    driver.settle();
    EXPECT_EQ((std::vector<std::string>{"will", "get(0,new)", "get(1,new)", "did", "init(0)", "init(1)"}), take());
}

TEST_F(GridViewTest, GrowingAndShrinkingReuseTheSameCells) {
    CGridView* g = grid(300, 200, 48, 40);
    g->setNumColumns(4);
    count = 8;
    driver.settle();
    const std::vector<CView*> eight = cells(g);
    ASSERT_EQ(8u, eight.size());
    take();

    count = 5;
    // Changing the count alone tells the grid nothing, so each change is followed by this call.
    g->updateByAdapter();
    driver.settle();
    EXPECT_EQ(eight, cells(g)); // nothing destroyed, nothing made
    // Cells 5 to 7 stay as hidden children, ready for the next growth.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i < 5, eight[i]->isVisible()) << i;
    EXPECT_EQ((std::vector<std::string>{"will", "get(0,reuse)", "get(1,reuse)", "get(2,reuse)", "get(3,reuse)",
                                        "get(4,reuse)", "did", "init(0)", "init(1)", "init(2)", "init(3)", "init(4)"}),
              take());

    count = 10;
    g->updateByAdapter();
    driver.settle();
    std::vector<CView*> ten = cells(g);
    ASSERT_EQ(10u, ten.size());
    EXPECT_TRUE(std::equal(eight.begin(), eight.end(), ten.begin()));
    for (CView* c : ten)
        EXPECT_TRUE(c->isVisible());
    std::vector<std::string> calls = take();
    // Entry 0 is "will", so the call for cell i is entry i + 1.
    EXPECT_EQ("get(7,reuse)", calls[8]);
    EXPECT_EQ("get(8,new)", calls[9]);
    EXPECT_EQ("get(9,new)", calls[10]);
    // The new cells are placed too: cell 9 is row 2, column 1.
    EXPECT_EQ(48, ten[9]->getX());
    EXPECT_EQ(80, ten[9]->getY());
}

TEST_F(GridViewTest, CountZeroDestroysEveryCellAndTheNextCountMakesThemAnew) {
    CGridView* g = grid(300, 200, 48, 40);
    count = 3;
    driver.settle();
    ASSERT_EQ(3u, cells(g).size());
    take();
    count = 0;
    g->updateByAdapter();
    driver.settle();
    EXPECT_EQ(nullptr, g->FindFirstChild());
    // An empty rebuild ends after "will": no cell is asked for, and neither "did" nor "init"
    // follows.
    EXPECT_EQ((std::vector<std::string>{"will"}), take());

    count = 2;
    g->updateByAdapter();
    driver.settle();
    EXPECT_EQ(2u, cells(g).size());
    // "new" shows that no old cell was kept for reuse after the count was zero.
    EXPECT_EQ("get(0,new)", take()[1]);
}

TEST_F(GridViewTest, CellsOfOtherSizesFollowTheFirstCellsPitch) {
    CGridView* g = grid(300, 200, 20, 10);
    // These must be set before the first settle, since the adapter reads them when it makes cell
    // 0.
    adapter->firstW = 50;
    adapter->firstH = 30;
    g->setNumColumns(2);
    g->setHorizontalSpace(1);
    g->setVerticalSpace(2);
    count = 4;
    driver.settle();
    std::vector<CView*> c = cells(g);
    ASSERT_EQ(4u, c.size());
    // Cell 0 sets the pitch: 50 + 1 = 51 across and 30 + 2 = 32 down, although the others are only
    // 20 x 10.
    EXPECT_EQ(51, c[1]->getX());
    EXPECT_EQ(0, c[1]->getY());
    EXPECT_EQ(0, c[2]->getX());
    EXPECT_EQ(32, c[2]->getY());
    EXPECT_EQ(51, c[3]->getX());
    EXPECT_EQ(32, c[3]->getY());
    EXPECT_EQ(20, c[3]->getWidth()); // placed on the pitch, keeps its own size
}

TEST_F(GridViewTest, PlacementReplacesTheCellsOwnRules) {
    CGridView* g = grid(300, 200, 48, 40);
    count = 1;
    driver.settle();
    CView* c = cells(g)[0];
    // This rule ties the cell to the grid's right edge. If the rebuild kept it, the rule would
    // compete with the grid's own placement at x 0.
    c->getLayoutParams()->addRule(RULE_PARENT_RIGHT, g);
    g->updateByAdapter();
    driver.settle();
    EXPECT_TRUE(c->getLayoutParams()->getRules().empty());
    EXPECT_EQ(0, c->getX());
}

TEST_F(GridViewTest, AdapterIsOwnedAndReplaced) {
    int destroyed = 0;
    CGridView* g = grid(300, 200, 48, 40);
    adapter->destroyed = &destroyed;
    g->setAdapter(new LogAdapter(&count, &log, 10, 10));
    // The old adapter goes at once, with no layout in between.
    EXPECT_EQ(1, destroyed);
    g->setNumColumns(0); // counts as one column
    EXPECT_EQ(1, g->getNumColumns());
    count = 2;
    driver.settle();
    // With one column, cell 1 falls into row 1, one cell height of 10 down, with no spacing set.
    EXPECT_EQ(10, cells(g)[1]->getY());
    delete g;
}

// Screen code in an adapter may close the screen that holds the grid.
class ClosingAdapter : public CBaseAdapter {
public:
    // The owner is the address of the test's own pointer, so the test can see that the screen has
    // been closed.
    ClosingAdapter(CView** owner, int closeAt, bool reuse) : m_owner(owner), m_closeAt(closeAt), m_reuse(reuse) {}
    int getCount() override { return 3; }
    CView* getView(int index, CView* reuse, CView*) override {
        // Closes at most once: at the chosen index, in the chosen kind of call (new or refill),
        // and only while the screen still exists.
        if (index == m_closeAt && (reuse != nullptr) == m_reuse && *m_owner) {
            delete *m_owner;
            *m_owner = nullptr;
        }
        if (reuse)
            return reuse;
        CView* cell = new CView();
        cell->setSize(10, 10);
        return cell;
    }

private:
    CView** m_owner;
    int m_closeAt;
    bool m_reuse;
};

TEST_F(GridViewTest, AnAdapterThatDestroysTheGridStopsTheRebuild) {
    // Closing while a new cell is made (that cell goes with the grid) and while an
    // old one is refilled; sanitizers catch any later touch of the grid.
    for (bool reuse : {false, true}) {
        SCOPED_TRACE(reuse ? "refill" : "new cell");
        CView* screen = place(new CView(), 300, 200, 0, 0);
        CGridView* g = place(new CGridView(), 300, 200, 0, 0, screen);
        int three = 3;
        // A refill needs cells to exist, so a plain adapter makes three first. They outlive the
        // change of adapter and reach the closing one as reuse.
        if (reuse) {
            g->setAdapter(new LogAdapter(&three, &log, 10, 10));
            driver.settle();
        }
        g->setAdapter(new ClosingAdapter(&screen, 1, reuse));
        driver.settle();
        // Null proves that the close really ran inside getView. Without this check, a rebuild that
        // never got to index 1 would pass unnoticed.
        EXPECT_EQ(nullptr, screen);
        driver.frames(2);
    }
}

TEST_F(GridViewTest, NoAdapterLeavesTheChildrenAlone) {
    CGridView* g = place(new CGridView(), 100, 100);
    // A child added by hand keeps its place at 30. With an adapter, the first cell would have been
    // put at 0.
    CView* mine = place(new CView(), 10, 10, 30, 30, g);
    driver.settle();
    EXPECT_EQ(mine, g->firstChildView());
    EXPECT_EQ(30, mine->getX());
}

} // namespace
