#pragma once
#include "FzClient/commctrl/PageEventDelegate.h"
#include "FzClient/commctrl/PagedFrame.h"
#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzCore/ui/CBaseAdapter.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CMaskView;
class SpinFrame;
class ListGridAdapt;

// 2: a footer row with a spinner that pages; any other value: a page bar on the
// right.
enum e_list_page_type {
    LIST_PAGE_BAR = 0,
    LIST_PAGE_SPINNER = 2,
};

enum e_list_page_act {
    LIST_PAGE_NEXT = 1,
    LIST_PAGE_PREV = 2,
};

// Base of the one-column paged lists: a grid of rows showing one page, a highlight
// on the selected row, and a pager (page bar or spinner footer). A concrete list
// says how many pages and rows there are, fills each row cell, gives the row
// height and the highlight, and hears about selections and page changes.
//
// Pages count from 1, rows on a page from 0. The page and the selection survive
// refreshes (updateListFrame); stateReset() starts over at page 1.
//
// Each page is built when the grid is next laid out: the list asks for the page
// count, clamps the current page to it, asks for the rows, places header, footer,
// grid and page bar, and fills the cells. Header and footer are added once and
// placed again on every build; the views getListHeader and getListFooter return
// are owned by the list (a different view replaces, and destroys, the previous).
class ListFrame : public PagedFrame {
public:
    explicit ListFrame(e_list_page_type type);
    ~ListFrame() override;

    void onCreate() override;

    // ---- what a concrete list answers ----
    virtual int numberOfRowsInList() = 0;
    virtual int numberOfPage() = 0;
    // byUser: a tap, not a rebuild.
    virtual void didSelectRowAt(int page, int position, bool byUser) = 0;
    // Fills the row cell (a transparent view holding the highlight).
    virtual void getCellView(int position, int page, CView* cell) = 0;
    virtual int getRowHeight(int listHeight, int position) = 0;
    // The highlight of a new cell: the proposed one (after setting its look), or
    // another mask, which then replaces it.
    virtual CMaskView* getMaskView(CMaskView* proposed) = 0;
    // False keeps the page.
    virtual bool pageWillChange(e_list_page_act act, int currentPage);
    virtual void pageHasChange(e_list_page_act act, int newPage);
    // The footer row. By default (spinner lists): a transparent row of 32 pixels as
    // wide as the list with the spinner at its right end.
    virtual CView* getListFooter(CView* footer, SpinFrame* spinner);
    virtual CView* getListHeader();

    // ---- state ----
    // Page 1, nothing counted or selected, highlight off.
    void stateReset();
    // The page is rebuilt at the next layout.
    void updateListFrame();
    // Next or previous page, when pageWillChange agrees.
    void didPageEvent(e_list_page_act act);
    // The row at position becomes the selected and highlighted one.
    void didSelectEvent(int position);

    int getListHeight() const { return m_gridHeight; }
    e_list_page_type getPageType() const { return m_pageType; }

protected:
    bool allowPageTurn(int act, int currentPage) override;
    void pageTurned(int act, int newPage) override;

private:
    friend class ListGridAdapt;

    // The adapter's steps.
    void listPrepare();
    CView* listGetView(int position, CView* cell);
    void listDidFinish();

    void highlightRow(int position);

    e_list_page_type m_pageType;
};

// The mouse listener of a row cell: a click selects the row; a swipe pages a list
// that has a spinner (towards smaller x: previous page, larger x: next page).
class ListCellListener : public CUIMouseListener {
public:
    ListCellListener(int position, ListFrame* list) : m_position(position), m_pList(list) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getPosition() const { return m_position; }

private:
    int m_position;
    ListFrame* m_pList; // owns the grid that owns the cell
};

// The adapter of a paged list's grid: one cell per row of the current page.
class ListGridAdapt : public CBaseAdapter {
public:
    explicit ListGridAdapt(ListFrame* list) : m_pList(list) {}

    int getCount() override;
    // Prepares the page (counts, clamping, pager, layout).
    void willGetView() override;
    CView* getView(int index, CView* reuse, CView* grid) override;
    // Re-selects the selected row.
    void didFinishAllView() override;

private:
    ListFrame* m_pList; // owns the grid, which owns this adapter
};

// Pages a list from its page bar or its spinner: next on the next button and the
// plus button, previous on the previous button and the minus button.
class ListPageDelegate : public PageEventDelegate, public SpinEventDelegate {
public:
    explicit ListPageDelegate(ListFrame* list) : m_pList(list) {}

    void didNexEvent() override;
    void didPrevEvent() override;
    void didIncrEvent(SpinFrame* spinner) override;
    void didDecrEvent(SpinFrame* spinner) override;

private:
    ListFrame* m_pList; // owns the pager that owns this delegate
};

} // namespace GEngine
