#pragma once
#include "FzClient/commctrl/PageEventDelegate.h"
#include "FzClient/commctrl/PagedFrame.h"
#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzCore/ui/CBaseAdapter.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CMaskView;
class SpinFrame;
class DataTableAdapt;

// 2: a footer row with a spinner that pages; 1: a right-hand item view and no
// pager (the table places its own controls there); any other value: a page bar.
enum e_table_page_type {
    TABLE_PAGE_BAR = 0,
    TABLE_PAGE_RIGHT_ITEM = 1,
    TABLE_PAGE_SPINNER = 2,
};

enum e_table_page_act {
    TABLE_PAGE_NEXT = 1,
    TABLE_PAGE_PREV = 2,
};

// Base of the paged tables: rows x columns cells showing one page, a highlight on
// the selected cell, a select notice on touch-down and a click notice on release,
// and a pager that is shown only when there is more than one page.
//
// Pages count from 1, cells on a page from 0 (row by row). Each page is built when
// the grid is next laid out, as for ListFrame: counts asked, the page clamped,
// header, footer, right item, grid and page bar placed, cells filled, and the
// selection taken again by the nearest shown cell at or before it. The views the
// header, footer and right-item hooks return are owned by the table.
class TableFrame : public PagedFrame {
public:
    static constexpr int kGridViewId = 500;

    explicit TableFrame(e_table_page_type type);
    ~TableFrame() override;

    void onCreate() override;
    // Swipes over the cells page a spinner table.
    int onEvent(int msg, CView* src, int a, int b) override;

    // ---- what a concrete table answers ----
    virtual int numberOfRowsInTable() = 0;
    virtual int NumOfColomnsInTable() = 0;
    virtual int numberOfPage() = 0;
    virtual void didSelectRowAt(int page, int position, bool byUser) = 0;
    virtual void didClickedRowAt(int page, int position, bool byUser) = 0;
    // Fills the cell; returns the view that holds the highlight (usually the cell;
    // null means the cell).
    virtual CView* getCellView(int position, int page, CView* cell) = 0;
    virtual int getRowHeight(int tableHeight, int position) = 0;
    virtual CMaskView* getMaskView(CMaskView* proposed, CView* cell) = 0;
    virtual bool pageWillChange(e_table_page_act act, int currentPage);
    virtual void pageHasChange(e_table_page_act act, int newPage);
    // By default: a transparent row of 32 pixels as wide as the table holding the
    // spinner at its right end (when both are given).
    virtual CView* getTableFooter(CView* footer, SpinFrame* spinner);
    virtual CView* getTableRightItem(CView* item, SpinFrame* spinner);
    virtual CView* getTableHeader(CView* header);

    // ---- state ----
    void stateReset();
    void updateTableFrame();
    void didPageEvent(e_table_page_act act);
    // Touch-down on a cell: selected and highlighted, didSelectRowAt.
    void didSelectEvent(int position);
    // Click on a cell: selected and highlighted, didClickedRowAt.
    void didClickEvent(int position);
    // The cell last selected or clicked (the argument is not used), or null.
    CView* getClickView(unsigned unused = 0) const;
    // On (when made): the highlight is added after a new cell is filled, so it is
    // drawn over the cell's content.
    void setMaskOnTop(bool onTop) { m_bMaskOnTop = onTop; }
    bool isMaskOnTop() const { return m_bMaskOnTop; }

    int getColumnCount() const { return m_columns; }
    int getTableHeight() const { return m_gridHeight; }
    e_table_page_type getPageType() const { return m_pageType; }
    CView* getRightItem() const { return m_pRightItem; }
    // The highlight a cell holds (anywhere inside it), or null.
    static CMaskView* maskOf(CView* cell);

protected:
    bool allowPageTurn(int act, int currentPage) override;
    void pageTurned(int act, int newPage) override;
    CMaskView* cellMask(CView* cell) const override { return maskOf(cell); }

private:
    friend class DataTableAdapt;

    void tablePrepare();
    CView* tableGetView(int position, CView* cell);
    void tableDidFinish();

    // Moves the highlight to the cell; false when the cell is not shown.
    bool touchCell(int position);
    void moveHighlight(CMaskView* mask);
    bool isOwnCell(const CView* view) const;

    int m_columns;
    e_table_page_type m_pageType;
    CView* m_pClickView;
    bool m_bMaskOnTop;
};

// The mouse listener of a table cell: touch-down selects the cell, a click (not a
// swipe, which the table turns into paging) reports it as clicked.
class TableCellListener : public CUIMouseListener {
public:
    TableCellListener(int position, TableFrame* table) : m_position(position), m_pTable(table) {}

    void mouseDown(const CUIMouseEvent& ev) override;
    void mouseClicked(const CUIMouseEvent& ev) override;

    int getPosition() const { return m_position; }

private:
    int m_position;
    TableFrame* m_pTable; // owns the grid that owns the cell
};

// The adapter of a paged table's grid: rows x columns cells of the current page.
class DataTableAdapt : public CBaseAdapter {
public:
    explicit DataTableAdapt(TableFrame* table) : m_pTable(table) {}

    int getCount() override;
    void willGetView() override;
    CView* getView(int index, CView* reuse, CView* grid) override;
    void didFinishAllView() override;

private:
    TableFrame* m_pTable; // owns the grid, which owns this adapter
};

// Pages a table from its page bar or its spinner.
class TablePageDelegate : public PageEventDelegate, public SpinEventDelegate {
public:
    explicit TablePageDelegate(TableFrame* table) : m_pTable(table) {}

    void didNexEvent() override;
    void didPrevEvent() override;
    void didIncrEvent(SpinFrame* spinner) override;
    void didDecrEvent(SpinFrame* spinner) override;

private:
    TableFrame* m_pTable; // owns the pager that owns this delegate
};

} // namespace GEngine
