/*
 * Pages through the system kinds and keeps one grid place selected. The adapter asks
 * getGridContent for the kind of each place on the current page, a click reaches updataGridCell
 * through BreedGridListener, and the spinner's delegate turns pages through updataGridFrame.
 * Whichever way a selection comes about, it ends in didClickGrid, which stores the place and
 * passes the kind to the details frame. Pages count from 1 and places from 0, and both are turned
 * into an index into the pool's list of system kinds.
 */
#include "FzClient/breedFrame/BreedListFrame.h"

#include "FzClient/breedFrame/BreedListCell.h"
#include "FzClient/breedFrame/BreedViews.h"
#include "FzClient/breedFrame/CBreedItemState.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CTextFormat.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CUIMouseEvent.h"

namespace GEngine {

namespace {

constexpr int kGridWidth = 200;
constexpr int kGridHeight = 100;
constexpr int kSpinWidth = 120;
constexpr int kSpinHeight = 32;
constexpr int kSpinTouch = 48;
// The swipe kinds of a click.
constexpr int kSwipeBack = 1;
constexpr int kSwipeForward = 2;

} // namespace

// A swipe is handed to the spinner instead of turning the page here, so swipes and the spinner's
// own buttons share one path. For a plain click the page is read at that moment; the listener
// holds just the place, and so stays valid when the page changes.
void BreedGridListener::mouseClicked(const CUIMouseEvent& ev) {
    if (ev.getExtra() == kSwipeBack)
        m_pList->getSpinner()->doDecre();
    else if (ev.getExtra() == kSwipeForward)
        m_pList->getSpinner()->doIncre();
    else
        m_pList->updataGridCell(m_pList->getCurPage(), static_cast<unsigned>(m_index));
}

void BreedGridPageDelegate::didIncrEvent(SpinFrame*) { m_pList->updataGridFrame(PAGE_ACT_NEXT); }
void BreedGridPageDelegate::didDecrEvent(SpinFrame*) { m_pList->updataGridFrame(PAGE_ACT_PREV); }

int BreedGridAdapt::getCount() { return static_cast<int>(BreedListFrame::kPerPage); }

CView* BreedGridAdapt::getView(int index, CView* reuse, CView*) {
    BreedListCell* cell = m_pList->getBreedListCell(dynamic_cast<BreedListCell*>(reuse));
    // Listener and id are set on new cells alone; adding them again on reuse would make one click
    // count several times.
    if (!reuse) {
        cell->setSize(BreedListCell::kSize, BreedListCell::kSize);
        cell->setId(index);
        cell->addMouseListener(new BreedGridListener(index, m_pList));
    }
    const unsigned kind = m_pList->getGridContent(static_cast<unsigned>(index));
    // Kind 0 stands for a place past the last kind.
    if (kind != 0) {
        cell->updataCell(kind, true);
        cell->setVisible(true);
    } else {
        cell->setVisible(false);
    }
    return cell;
}

// Selects the stored place again once the cells are there, since updataGridCell can mask a cell
// only after the grid holds it.
void BreedGridAdapt::didFinishAllView() { m_pList->updataGridCell(m_pList->getCurPage(), m_pList->getCurPos()); }

BreedListFrame::BreedListFrame() : m_pGrid(new CGridView()), m_pSpinner(new SpinFrame(SPIN_TYPE_PAGER)) {
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
    m_pGrid->setSize(kGridWidth, kGridHeight);
    m_pGrid->setAlpha(0.0f);
    m_pGrid->setNumColumns(kColumns);
    m_pGrid->setAdapter(new BreedGridAdapt(this));
    m_pSpinner->setSize(kSpinWidth, kSpinHeight);
    m_pSpinner->setEventDelegate(new BreedGridPageDelegate(this));
    // Sets the page to 1 before anything can ask for content: the index is worked out from m_page
    // - 1, which would wrap at 0.
    uiStateReset();
}

BreedListFrame::~BreedListFrame() { deleteLooseParts(m_pGrid, m_pSpinner); }

void BreedListFrame::onCreate() {
    breedviews::placeAt(this, m_pGrid, (kWidth - kGridWidth) / 2, 0, true);
    CUIRelativeLayoutParams* lp = m_pSpinner->getLayoutParams();
    lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, this);
    lp->m_leftMargin = (kWidth - kSpinWidth) / 2;
    // Puts the spinner 4 below the grid, at 104.
    lp->m_topMargin = kGridHeight + 4;
    addChild(m_pSpinner, kSpinTouch, kSpinTouch, true);
}

void BreedListFrame::didPageIncrease(unsigned page) { m_page = page; }
void BreedListFrame::didPageDecrease(unsigned page) { m_page = page; }
unsigned BreedListFrame::getCurPage() { return m_page; }
unsigned BreedListFrame::getCurPos() { return m_pos; }

unsigned BreedListFrame::getGridCount() {
    return static_cast<unsigned>(CDataPool::getInsance()->getBaseSystemBreedSize());
}

BreedListCell* BreedListFrame::getBreedListCell(BreedListCell* reuse) { return reuse ? reuse : new BreedListCell(); }

unsigned BreedListFrame::getGridContent(unsigned i) {
    // With no offset and eight places to a page, place 2 of page 3 is 0 + 2 * 8 + 2 = 18.
    const size_t at = static_cast<size_t>(m_offset) + static_cast<size_t>(m_page - 1) * kPerPage + i;
    if (at >= getGridCount()) return 0;
    const tag_base_animal_info* kind = CDataPool::getInsance()->valueSysBreedAnimalByIndex(at);
    return kind ? kind->Id : 0;
}

// An empty list still has one page, so the text reads 1/1 and not 1/0. With eight to a page, 8
// kinds give 1 page and 9 give 2.
unsigned BreedListFrame::pagesFor(unsigned count) {
    return (count != 0 && count % kPerPage == 0) ? count / kPerPage : count / kPerPage + 1;
}

void BreedListFrame::setPageText(unsigned page, unsigned pages) {
    m_pSpinner->setSpinText(CTextFormat::format("%u/%u", page, pages));
}

// m_selected is left alone, because it records which cell carries the mask and updataGridCell
// needs it to take the mask off.
void BreedListFrame::uiStateReset() {
    m_page = 1;
    m_pos = 0;
    m_offset = 0;
}

void BreedListFrame::updataGridFrame(e_page_act act) {
    const unsigned pages = pagesFor(getGridCount());
    if (act == PAGE_ACT_NEXT || act == PAGE_ACT_PREV) {
        const bool next = act == PAGE_ACT_NEXT;
        // At the first or last page a turn does nothing at all, and the selection stays too.
        if (next ? m_page + 1 > pages : m_page <= 1) return;
        const unsigned to = next ? m_page + 1 : m_page - 1;
        // A page turn selects the first place of the new page.
        m_pos = 0;
        setPageText(to, pages);
        m_pGrid->updateByAdapter();
        updataGridCell(to, 0);
        if (next)
            didPageIncrease(to);
        else
            didPageDecrease(to);
        return;
    }
    // A refresh keeps both page and place.
    setPageText(m_page, pages);
    m_pGrid->updateByAdapter();
    updataGridCell(m_page, m_pos);
}

// Finds the cell by the id getView gave it; null while the grid has no such child.
BreedListCell* BreedListFrame::cellAt(unsigned position) const {
    return dynamic_cast<BreedListCell*>(m_pGrid->getChildViewById(static_cast<int>(position)));
}

void BreedListFrame::updataGridCell(unsigned page, unsigned position) {
    BreedListCell* cell = cellAt(position);
    // The mask moves just when the place changes and its cell exists. The call to didClickGrid
    // below runs regardless, because the same place on another page is another kind and the
    // details must follow.
    if (cell && static_cast<int>(position) != m_selected) {
        // A negative m_selected means that no cell carries the mask yet.
        if (BreedListCell* old = m_selected >= 0 ? cellAt(static_cast<unsigned>(m_selected)) : nullptr)
            old->setMaskVisible(false);
        m_selected = static_cast<int>(position);
        cell->setMaskVisible(true);
    }
    didClickGrid(page, position);
}

void BreedListFrame::didClickGrid(unsigned page, unsigned position) {
    m_pos = position;
    const size_t at = static_cast<size_t>(m_offset) + static_cast<size_t>(page - 1) * kPerPage + position;
    // The place is already stored, but past the last kind the details keep what they showed: with
    // 10 kinds, place 5 of page 2 is index 13. The details frame may also not have been set.
    if (at >= getGridCount() || !m_pDetails) return;
    if (const tag_base_animal_info* kind = CDataPool::getInsance()->valueSysBreedAnimalByIndex(at))
        m_pDetails->updataItemState(kind->Id);
}

} // namespace GEngine
