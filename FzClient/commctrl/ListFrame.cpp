/*
 * Shows one page of rows in a grid and keeps the selected row highlighted. The grid's adapter
 * drives a rebuild: listPrepare() settles the page and stores the row count, listGetView() makes
 * or refills the cells, and listDidFinish() brings the selection back. Taps reach didSelectEvent()
 * through each cell's listener, and page turns reach didPageEvent() through a ListPageDelegate.
 * Select hooks run subclass code that may destroy the list, so a rebuild checks a guard after
 * calling one.
 */
#include "FzClient/commctrl/ListFrame.h"

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/CPageFrame.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

ListFrame::ListFrame(e_list_page_type type) : m_pageType(type) {
    if (type == LIST_PAGE_SPINNER) {
        m_pFooter = new CView();
        m_pSpinner = new SpinFrame(SPIN_TYPE_PAGER);
        m_pSpinner->allowLongPress(true);
        m_pSpinner->setEventDelegate(new ListPageDelegate(this));
    } else {
        m_pPageFrame = new CPageFrame();
        m_pPageFrame->setPageDelegate(new ListPageDelegate(this));
    }
    m_pGrid = new CGridView();
    m_pGrid->setAdapter(new ListGridAdapt(this));
    stateReset();
}

// The parts go with PagedFrame.
ListFrame::~ListFrame() = default;

void ListFrame::onCreate() {
    // The qualified call runs the base version even where setAlpha is overridden; the grid gets
    // its own alpha on the next line.
    CViewBase::setAlpha(0.0f);
    m_pGrid->setAlpha(0.0f);
    // A single column makes the grid a list, so a cell's index is also its row.
    m_pGrid->setNumColumns(1);
    addChild(m_pGrid, 0, 0, true);
}

bool ListFrame::pageWillChange(e_list_page_act, int) {
    return true;
}

void ListFrame::pageHasChange(e_list_page_act, int) {}

// This and pageTurned() turn the plain int back into e_list_page_act, so subclasses only deal with
// the typed hooks, which by default refuse no turn.
bool ListFrame::allowPageTurn(int act, int currentPage) {
    return pageWillChange(static_cast<e_list_page_act>(act), currentPage);
}

void ListFrame::pageTurned(int act, int newPage) {
    pageHasChange(static_cast<e_list_page_act>(act), newPage);
}

CView* ListFrame::getListHeader() {
    return nullptr;
}

CView* ListFrame::getListFooter(CView* footer, SpinFrame* spinner) {
    return spinnerRow(footer, spinner);
}

// ---- state ---------------------------------------------------------------------

void ListFrame::stateReset() {
    resetCounters();
    // The mask is resumed before the pointer is dropped, since afterwards the list could no longer
    // reach it to undo the highlight.
    if (CMaskView* mask = getHighlight())
        mask->resume();
    m_pHighlight = nullptr;
}

void ListFrame::updateListFrame() {
    rebuild();
}

void ListFrame::didPageEvent(e_list_page_act act) {
    turnPage(act);
}

void ListFrame::didSelectEvent(int position) {
    CViewGuard self(this);
    m_selPos = position;
    highlightRow(position);
    // The selection and the highlight are set before the hook, so it sees the new state. True
    // marks a tap; listDidFinish() passes false when it restores a selection.
    didSelectRowAt(m_curPage, position, true);
}

void ListFrame::highlightRow(int position) {
    CView* cell = getCell(position);
    // With a missing or hidden cell, or one without a mask, the earlier highlight stays as it is.
    if (!cell || !cell->isVisible())
        return;
    CMaskView* mask = cellMask(cell);
    if (!mask)
        return;
    CMaskView* previous = getHighlight();
    if (previous && previous != mask)
        previous->resume();
    mask->setMask(true);
    m_pHighlight = mask;
}

// ---- building a page -------------------------------------------------------------

void ListFrame::listPrepare() {
    adopt(m_pHeader, getListHeader());
    adopt(m_pFooter, getListFooter(m_pFooter, m_pSpinner));

    settlePage(numberOfPage());
    // Asked after the page is settled, so a list that counts the rows of its
    // current page counts those of the page that is shown.
    const int rows = numberOfRowsInList();
    // A negative count is taken as an empty page.
    m_rows = rows > 0 ? rows : 0;

    showSpinnerPage();
    if (m_pFooter) {
        // The footer needs both pages and rows: 3 pages with 0 rows on the current one still hide
        // it.
        const bool show = m_pageCount != 0 && m_rows != 0;
        if (m_pFooter->isVisible() != show)
            m_pFooter->setVisible(show);
    }
    setPageVisible(true);
    frameLayout();
}

CView* ListFrame::listGetView(int position, CView* cell) {
    if (!cell) {
        // The listener keeps the position it was made with and a reused cell keeps its listener,
        // so a cell has to come back for the same row or a tap would select the wrong one.
        cell = newCell(position, new ListCellListener(position, this));
        CMaskView* offered = new CMaskView();
        cell->addChild(settleMask(offered, getMaskView(offered)), 0, 0, true);
    }
    // A cell hidden when an earlier page had fewer rows is shown again; the list
    // may hide it while filling it.
    if (!cell->isVisible())
        cell->setVisible(true);
    // Sized before getCellView(), so the code that fills the cell can already rely on its width
    // and height.
    cell->setSize(m_pGrid->getWidth(), getRowHeight(m_gridHeight, position));
    getCellView(position, m_curPage, cell);
    return cell;
}

void ListFrame::listDidFinish() {
    if (m_pageCount == 0)
        return;
    // The selection may point past the rows of a page that shrank: take the
    // nearest shown row at or before it.
    const int position = nearestShownCell(m_rows);
    // No row is shown, so m_selPos keeps its value and the hook is not called.
    if (position < 0)
        return;
    m_selPos = position;
    CViewGuard self(this);
    didSelectRowAt(m_curPage, position, false);
    // The hook ran first here, unlike on a tap, and may have destroyed the list, so the highlight
    // waits for the guard.
    if (self)
        highlightRow(position);
}

void ListCellListener::mouseClicked(const CUIMouseEvent& ev) {
    if (!m_pList)
        return;
    switch (ev.getExtra()) {
    case SWIPE_NONE:
        m_pList->didSelectEvent(m_position);
        break;
    case SWIPE_TO_LEFT:
        if (SpinFrame* spinner = m_pList->getSpinFrame())
            spinner->doDecre();
        break;
    case SWIPE_TO_RIGHT:
        if (SpinFrame* spinner = m_pList->getSpinFrame())
            spinner->doIncre();
        break;
    // Other values neither select a row nor turn a page.
    default:
        break;
    }
}

int ListGridAdapt::getCount() {
    // The count stored by listPrepare(), so it fits the page only once willGetView() has run.
    return m_pList ? m_pList->m_rows : 0;
}

void ListGridAdapt::willGetView() {
    if (m_pList)
        m_pList->listPrepare();
}

CView* ListGridAdapt::getView(int index, CView* reuse, CView* grid) {
    (void)grid;
    return m_pList ? m_pList->listGetView(index, reuse) : nullptr;
}

void ListGridAdapt::didFinishAllView() {
    if (m_pList)
        m_pList->listDidFinish();
}

void ListPageDelegate::didNexEvent() {
    if (m_pList)
        m_pList->didPageEvent(LIST_PAGE_NEXT);
}

void ListPageDelegate::didPrevEvent() {
    if (m_pList)
        m_pList->didPageEvent(LIST_PAGE_PREV);
}

// A spinner step up counts as the next page and a step down as the previous one, so both list
// types end in didPageEvent().
void ListPageDelegate::didIncrEvent(SpinFrame*) {
    didNexEvent();
}

void ListPageDelegate::didDecrEvent(SpinFrame*) {
    didPrevEvent();
}

} // namespace GEngine
