/*
 * Runs a paged grid of cells for a concrete table. Building has three steps, which the grid starts
 * through its adapter: the prepare step asks for the counts and lays out the parts, each cell is
 * then made or refilled, and the finish step takes the selection again. Touches come in through
 * the cell listeners, page turns through the page delegate. All these paths share the current
 * page, the selected position and the highlight.
 */
#include "FzClient/commctrl/TableFrame.h"

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/CPageFrame.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

// Makes just the parts the type needs. The column count starts at 1 because the concrete table's
// answers can't be asked for from a base constructor; onCreate asks for them.
TableFrame::TableFrame(e_table_page_type type)
    : m_columns(1), m_pageType(type), m_pClickView(nullptr), m_bMaskOnTop(true) {
    if (type == TABLE_PAGE_SPINNER) {
        m_pFooter = new CView();
        m_pSpinner = new SpinFrame(SPIN_TYPE_PAGER);
        m_pSpinner->setEventDelegate(new TablePageDelegate(this));
    } else if (type == TABLE_PAGE_RIGHT_ITEM) {
        m_pRightItem = new CView();
    } else {
        m_pPageFrame = new CPageFrame();
        m_pPageFrame->setPageDelegate(new TablePageDelegate(this));
    }
    m_pGrid = new CGridView();
    m_pGrid->setId(kGridViewId);
    stateReset();
}

// The parts go with PagedFrame.
TableFrame::~TableFrame() {
    m_pClickView = nullptr;
}

void TableFrame::onCreate() {
    CViewBase::setAlpha(0.0f);
    m_pGrid->setAlpha(0.0f);
    const int columns = NumOfColomnsInTable();
    // At least 1, since tableGetView divides the grid's width by it.
    m_columns = columns > 0 ? columns : 1;
    m_pGrid->setNumColumns(m_columns);
    m_pGrid->setAdapter(new DataTableAdapt(this));
    m_pGrid->setId(kGridViewId);
    addChild(m_pGrid, 0, 0, true);
}

int TableFrame::onEvent(int msg, CView* src, int a, int b) {
    // Only swipes that start on a view inside the table page it; the spinner's own
    // buttons leave swipes to this.
    if (msg == UI_EVENT_CLICK && src && src != this && src->isChildOf(this) && m_pSpinner) {
        // Paging goes through the spinner rather than straight to the table; its increment events
        // come back through TablePageDelegate as a next page, its decrement events as a previous
        // one.
        if (b == SWIPE_TO_LEFT)
            m_pSpinner->doDecre();
        else if (b == SWIPE_TO_RIGHT)
            m_pSpinner->doIncre();
    }
    return CFrame::onEvent(msg, src, a, b);
}

bool TableFrame::pageWillChange(e_table_page_act, int) {
    return true;
}

void TableFrame::pageHasChange(e_table_page_act, int) {}

bool TableFrame::allowPageTurn(int act, int currentPage) {
    return pageWillChange(static_cast<e_table_page_act>(act), currentPage);
}

void TableFrame::pageTurned(int act, int newPage) {
    pageHasChange(static_cast<e_table_page_act>(act), newPage);
}

CView* TableFrame::getTableFooter(CView* footer, SpinFrame* spinner) {
    return spinnerRow(footer, spinner);
}

CView* TableFrame::getTableRightItem(CView* item, SpinFrame* spinner) {
    return spinnerRow(item, spinner);
}

CView* TableFrame::getTableHeader(CView* header) {
    return header;
}

// ---- state ---------------------------------------------------------------------

void TableFrame::stateReset() {
    resetCounters();
    // The mask is switched off and hidden before the pointer to it is dropped, because
    // moveHighlight can only hide a highlight that getHighlight still returns.
    if (CMaskView* mask = getHighlight()) {
        mask->resume();
        mask->setMask(false);
        mask->setVisible(false);
    }
    m_pHighlight = nullptr;
    m_pClickView = nullptr;
}

void TableFrame::updateTableFrame() {
    rebuild();
}

void TableFrame::didPageEvent(e_table_page_act act) {
    turnPage(act);
}

// The position is stored and the notice sent even when touchCell finds no shown cell. The notice
// comes last, so the concrete table already sees the new selection, and nothing here uses the
// table after it.
void TableFrame::didSelectEvent(int position) {
    m_selPos = position;
    touchCell(position);
    didSelectRowAt(m_curPage, position, true);
}

void TableFrame::didClickEvent(int position) {
    m_selPos = position;
    touchCell(position);
    didClickedRowAt(m_curPage, position, true);
}

// Compares addresses only and never reads through the given pointer, so it can be asked about a
// cell that has since been destroyed.
bool TableFrame::isOwnCell(const CView* view) const {
    if (!view || !m_pGrid)
        return false;
    for (CView* c = m_pGrid->firstChildView(); c; c = c->nextSiblingView())
        if (c == view)
            return true;
    return false;
}

CView* TableFrame::getClickView(unsigned) const {
    // Cells go when a page has no cells; only a cell the grid still holds counts.
    return isOwnCell(m_pClickView) ? m_pClickView : nullptr;
}

CMaskView* TableFrame::maskOf(CView* cell) {
    return cell ? dynamic_cast<CMaskView*>(cell->findViewById(kMaskViewId)) : nullptr;
}

// A null mask leaves the highlight where it was. Otherwise the former mask is resumed and hidden
// first, so that two cells don't show it at once.
void TableFrame::moveHighlight(CMaskView* mask) {
    if (!mask)
        return;
    CMaskView* previous = getHighlight();
    if (previous && previous != mask) {
        previous->resume();
        previous->setVisible(false);
    }
    if (!mask->isVisible())
        mask->setVisible(true);
    mask->setMask(true);
    m_pHighlight = mask;
}

// A missing or hidden cell fails before anything is changed, keeping the former click view and
// highlight.
bool TableFrame::touchCell(int position) {
    CView* cell = getCell(position);
    if (!cell || !cell->isVisible())
        return false;
    m_pClickView = cell;
    moveHighlight(maskOf(cell));
    return true;
}

// ---- building a page -------------------------------------------------------------

void TableFrame::tablePrepare() {
    adopt(m_pHeader, getTableHeader(m_pHeader));
    adopt(m_pFooter, getTableFooter(m_pFooter, m_pSpinner));
    adopt(m_pRightItem, getTableRightItem(m_pRightItem, m_pSpinner));

    // The page is settled before the rows are asked for, so the table can answer for the page that
    // will really be shown. A negative row count becomes 0, which also hides the pager.
    settlePage(numberOfPage());
    const int rows = numberOfRowsInTable();
    m_rows = rows > 0 ? rows : 0;
    // Tables that learn their shape after they were created take it here.
    const int columns = NumOfColomnsInTable();
    m_columns = columns > 0 ? columns : 1;
    if (m_pGrid->getNumColumns() != m_columns)
        m_pGrid->setNumColumns(m_columns);

    showSpinnerPage();
    setPageVisible(m_pageCount > 1 && m_rows > 0);
    frameLayout();
}

// A null cell asks for a new one, which gets its listener and mask here once. A reused cell keeps
// both and is only resized and refilled.
CView* TableFrame::tableGetView(int position, CView* cell) {
    CMaskView* mask = nullptr;
    const bool fresh = !cell;
    if (fresh) {
        cell = newCell(position, new TableCellListener(position, this));
        CMaskView* offered = new CMaskView();
        mask = settleMask(offered, getMaskView(offered, cell));
    }
    if (!cell->isVisible())
        cell->setVisible(true);
    // Whole-number division: a grid 320 wide with 3 columns gives cells of 106 and leaves 2 pixels
    // over.
    cell->setSize(m_pGrid->getWidth() / m_columns, getRowHeight(m_gridHeight, position));
    // Added before getCellView fills the cell, the mask lies beneath the content added there. With
    // m_bMaskOnTop it goes in afterwards, into the view getCellView returned.
    if (fresh && !m_bMaskOnTop)
        cell->addChild(mask, 0, 0, true);
    CView* holder = getCellView(position, m_curPage, cell);
    if (fresh && m_bMaskOnTop)
        (holder ? holder : cell)->addChild(mask, 0, 0, true);
    return cell;
}

void TableFrame::tableDidFinish() {
    if (m_pageCount == 0)
        return;
    // The nearest shown cell at or before the selection.
    const int position = nearestShownCell(static_cast<long long>(m_rows) * m_columns);
    CView* cell = getCell(position);
    if (position < 0 || !cell)
        return;
    m_selPos = position;
    // A click view that the grid still holds is kept; otherwise the selected cell takes its place.
    if (!getClickView())
        m_pClickView = cell;
    // didSelectRowAt is the concrete table's code and may destroy this table or the cell, so the
    // highlight moves only if both guards still hold.
    CViewGuard self(this);
    CViewGuard held(cell);
    didSelectRowAt(m_curPage, position, false);
    if (self && held)
        moveHighlight(maskOf(cell));
}

void TableCellListener::mouseDown(const CUIMouseEvent&) {
    if (m_pTable)
        m_pTable->didSelectEvent(m_position);
}

// A swipe also arrives as a click, with its direction in the extra value, so only SWIPE_NONE
// counts as a click on the cell.
void TableCellListener::mouseClicked(const CUIMouseEvent& ev) {
    if (m_pTable && ev.getExtra() == SWIPE_NONE)
        m_pTable->didClickEvent(m_position);
}

// The product is taken in 64 bits: 70000 rows by 70000 columns make 4,900,000,000, above the int
// limit of 2,147,483,647, so the grid gets 0 cells rather than an overflowed count.
int DataTableAdapt::getCount() {
    if (!m_pTable)
        return 0;
    const long long cells = static_cast<long long>(m_pTable->m_rows) * m_pTable->m_columns;
    // A table asking for more cells than fit in an int gets none.
    return cells > 0 && cells <= 0x7FFFFFFF ? static_cast<int>(cells) : 0;
}

void DataTableAdapt::willGetView() {
    if (m_pTable)
        m_pTable->tablePrepare();
}

CView* DataTableAdapt::getView(int index, CView* reuse, CView* grid) {
    (void)grid;
    return m_pTable ? m_pTable->tableGetView(index, reuse) : nullptr;
}

void DataTableAdapt::didFinishAllView() {
    if (m_pTable)
        m_pTable->tableDidFinish();
}

// Both pagers end here: the page bar directly, the spinner by way of didIncrEvent.
void TablePageDelegate::didNexEvent() {
    if (m_pTable)
        m_pTable->didPageEvent(TABLE_PAGE_NEXT);
}

void TablePageDelegate::didPrevEvent() {
    if (m_pTable)
        m_pTable->didPageEvent(TABLE_PAGE_PREV);
}

void TablePageDelegate::didIncrEvent(SpinFrame*) {
    didNexEvent();
}

void TablePageDelegate::didDecrEvent(SpinFrame*) {
    didPrevEvent();
}

} // namespace GEngine
