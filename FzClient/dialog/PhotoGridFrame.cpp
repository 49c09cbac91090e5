/*
 * Shows the avatars page by page in a fixed set of ten cells and reports the chosen one to a
 * delegate. The adapter fills each cell from the current page and its own position, and the
 * spinner's delegate turns steps into updataGridFrame calls. A tap goes from the cell's listener
 * to updataGridCell, which moves the mask, and on to didClickGrid, which stores the position and
 * tells the delegate. Page numbers start at 1 and positions at 0 throughout.
 */
#include "FzClient/dialog/PhotoGridFrame.h"

#include "FzClient/animalList/DialogParts.h"
#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/dialog/PhotoGridCell.h"
#include "FzClient/shopFrame/GridDataDelegate.h"
#include "FzCore/ui/CGridView.h"

namespace GEngine {

PhotoGridFrame::PhotoGridFrame() = default;
PhotoGridFrame::~PhotoGridFrame() = default;

// Takes ownership and deletes the delegate set before; null just removes it.
void PhotoGridFrame::setGridDataDelegate(GridDataDelegate* delegate) { m_pDelegate.reset(delegate); }

void PhotoGridFrame::onCreate() {
    setAlpha(0.0f);
    m_pGrid = new CGridView();
    m_pGrid->setId(kGridId);
    m_pGrid->setSize(225, 90);
    m_pGrid->setAlpha(0.0f);
    m_pGrid->setNumColumns(kColumns);
    m_pGrid->setAdapter(new PhotoGridAdapt(this));
    m_pGrid->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, this);
    addChild(m_pGrid, 0, 0, true);
    m_pSpinner = new SpinFrame(SPIN_TYPE_PAGER);
    m_pSpinner->setId(kSpinnerId);
    m_pSpinner->setSize(120, 32);
    m_pSpinner->setEventDelegate(new PhotoGridPageDelegate(this));
    m_pSpinner->getLayoutParams()->addRule(RULE_PARENT_RIGHT, this);
    m_pSpinner->getLayoutParams()->addRule(RULE_BELOW, m_pGrid);
    addChild(m_pSpinner, 0, 0, true);
    m_pSpinner->setMinTouchArea(48, 48, true);
    uiStateReset();
}

int PhotoGridFrame::pageCount() const {
    // Rounds up, so a part-filled page counts: 32 cells give 41 / 10 = 4 pages. No cells would
    // give 0, which is raised to 1.
    const int pages = (getGridCount() + kPerPage - 1) / kPerPage;
    return pages < 1 ? 1 : pages;
}

void PhotoGridFrame::uiStateReset() {
    m_nPage = 1;
    m_nPos = 0;
    // The page total as the grid has always counted it: cells / 10 + 1.
    if (m_pSpinner) m_pSpinner->setSpinText(dialogparts::pageText(1, getGridCount() / kPerPage + 1));
    if (m_pGrid) m_pGrid->updateByAdapter();
}

void PhotoGridFrame::getGridContent(uint32_t& pictureId, int page, int position) const {
    // Page 4, position 1 gives 801 + 31 = 832, the last avatar. Positions 2 to 9 of that page run
    // past it, and the cell hides itself for such an id.
    pictureId = PhotoGridCell::kFirstPicture + static_cast<uint32_t>((page - 1) * kPerPage + position);
}

PhotoGridCell* PhotoGridFrame::getPhotoGridCell(PhotoGridCell* cell) { return cell ? cell : new PhotoGridCell(); }

PhotoGridCell* PhotoGridFrame::getHighlighted() const {
    // Null until the first selection. The static cast holds because updataGridCell puts nothing
    // but a PhotoGridCell in the guard.
    return m_pHighlighted ? static_cast<PhotoGridCell*>(m_pHighlighted->get()) : nullptr;
}

void PhotoGridFrame::updataGridFrame(int act) {
    const int pages = pageCount();
    if (act == ACT_NEXT || act == ACT_PREV) {
        const int next = act == ACT_NEXT ? m_nPage + 1 : m_nPage - 1;
        // A step past either end changes nothing: spinner text, grid and page all stay.
        if (next < 1 || next > pages) return;
        m_pSpinner->setSpinText(dialogparts::pageText(next, pages));
        m_pGrid->updateByAdapter();
        if (act == ACT_NEXT)
            didPageIncrease(m_nPage);
        else
            didPageDecrease(m_nPage);
        return;
    }
    // Any other act redraws the current page and selects the stored position again, so the
    // delegate hears the choice once more.
    m_pSpinner->setSpinText(dialogparts::pageText(m_nPage, pages));
    m_pGrid->updateByAdapter();
    updataGridCell(m_nPage, m_nPos);
}

void PhotoGridFrame::updataGridCell(int page, int position) {
    // The lookup works because getView gives each cell its position as view id.
    auto* cell = dynamic_cast<PhotoGridCell*>(m_pGrid ? m_pGrid->getChildViewById(position) : nullptr);
    if (!cell) return;
    PhotoGridCell* old = getHighlighted();
    // The same cell serves its position on every page, so a tap at position 3 of page 2 after one
    // on page 1 finds the mask already set. The choice has still changed, so didClickGrid runs
    // either way.
    if (old != cell) {
        if (old && old->getMask()) old->getMask()->resume();
        if (cell->getMask()) cell->getMask()->setMask(true);
        m_pHighlighted = std::make_unique<CViewGuard>(cell);
    }
    didClickGrid(page, position);
}

void PhotoGridFrame::didClickGrid(int page, int position) {
    m_nPos = static_cast<uint8_t>(position);
    // Page 2, position 3 gives index 13 and picture 814.
    const unsigned index = static_cast<unsigned>((page - 1) * kPerPage + position);
    if (m_pDelegate) m_pDelegate->didRecvPhotoSetGridData(index, PhotoGridCell::kFirstPicture + index);
}

CView* PhotoGridAdapt::getView(int index, CView* reuse, CView*) {
    auto* cell = dynamic_cast<PhotoGridCell*>(reuse);
    // Id, size and listener are set once, when the cell is made; a reused cell only gets a new
    // picture. The listener therefore holds just the position and asks the frame for the page when
    // tapped.
    if (!cell) {
        cell = m_pFrame->getPhotoGridCell(nullptr);
        cell->setId(index);
        cell->setSize(PhotoGridCell::kSize, PhotoGridCell::kSize);
        cell->addMouseListener(new PhotoGridListener(index, m_pFrame));
    }
    uint32_t picture = 0;
    m_pFrame->getGridContent(picture, m_pFrame->getCurPage(), index);
    cell->updataGridCell(picture);
    return cell;
}

void PhotoGridListener::mouseClicked(const CUIMouseEvent& ev) {
    SpinFrame* spinner = m_pFrame->getSpinner();
    if (ev.getExtra() == SWIPE_TO_LEFT) {
        if (spinner) spinner->doDecre();
    } else if (ev.getExtra() == SWIPE_TO_RIGHT) {
        if (spinner) spinner->doIncre();
    } else {
        m_pFrame->updataGridCell(m_pFrame->getCurPage(), m_nPosition);
    }
}

} // namespace GEngine
