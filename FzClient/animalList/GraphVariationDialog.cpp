/*
 * Lists the parent pairs of a kind a page at a time over the view that opened it. showDialog has
 * m_action work out the pairs, uiStateReset copies them into m_info and goes to page 1, and
 * updateItemState draws the current page from that copy. The spinner's delegate is given this
 * dialog to turn pages, and a page turn redraws from m_info without asking m_action again. Closing
 * gives the modal state back to the opener.
 */
#include "FzClient/animalList/GraphVariationDialog.h"

#include "FzClient/animalList/GraphVariationCell.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

GraphVariationDialog::GraphVariationDialog() : m_layout(m_action.getVariationDialog()) {}

void GraphVariationDialog::onCreate() {
    CView* board = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    m_pTitle = dialogparts::addTitle(board, m_layout.titleWidth, m_layout.titleHeight,
                                     RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, 0, m_layout.gap);
    CView* above = m_pTitle;
    // Each cell hangs below the one before it, the first below the title; above ends as the last
    // cell, which the spinner then hangs from.
    for (GraphVariationCell*& cell : m_pCells) {
        cell = new GraphVariationCell(m_layout.cellWidth, m_layout.cellHeight);
        cell->getLayoutParams()->setMargin(0, m_layout.gap, 0, 0);
        cell->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, board);
        cell->getLayoutParams()->addRule(RULE_BELOW, above);
        board->addChild(cell, 0, 0, false);
        above = cell;
    }
    m_pSpinner = new SpinFrame(SPIN_TYPE_PAGER);
    m_pSpinner->setSize(kSpinnerWidth, dialogparts::kSpinnerHeight);
    m_pSpinner->setEventDelegate(new VariationSpinEventDelegate(this));
    m_pSpinner->getLayoutParams()->setMargin(0, 5, 0, 0);
    m_pSpinner->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, board);
    m_pSpinner->getLayoutParams()->addRule(RULE_BELOW, above);
    board->addChild(m_pSpinner, 0, 0, true);
    m_pClose = dialogparts::addCloseButton(board);
    m_pClose->setId(kCloseId);
}

int GraphVariationDialog::onEvent(int msg, CView* src, int, int) {
    if (msg == UI_EVENT_CLICK && src && src == m_pClose) hidenDialog();
    return 0;
}

bool GraphVariationDialog::showDialog(uint32_t kindId, CView* opener) {
    m_pOpener = std::make_unique<CViewGuard>(opener);
    m_action.setVariationInfo(kindId);
    uiStateReset();
    // The page state has already been replaced by now, so it describes this kind even when the
    // dialog stays closed.
    if (m_info.rows.empty()) {
        if (const tag_base_animal_info* kind = CDataPool::getInsance()->valueBaseAnimalById(kindId))
            dialogparts::toast(getFmtStr(kNoPairText, kind->Name));
        return false;
    }
    updateItemState();
    setModal(true);
    setVisible(true);
    return true;
}

void GraphVariationDialog::hidenDialog() {
    setVisible(false);
    setModal(false);
    // The guard is asked at closing time, since the opener may have been hidden while the list was
    // up; a hidden opener is not made modal.
    CView* opener = m_pOpener ? m_pOpener->get() : nullptr;
    if (opener && opener->isVisible()) opener->setModal(true);
}

void GraphVariationDialog::uiStateReset() {
    m_info = m_action.getVariationInfo();
    const int rows = static_cast<int>(m_info.rows.size());
    // Rounds up: 4 rows give 1 page, 5 give 2, and no rows give 0.
    m_nPageCount = (rows + kRowsPerPage - 1) / kRowsPerPage;
    m_nPage = 1;
}

void GraphVariationDialog::updateItemState() {
    // The views exist from onCreate on; before that there is nothing to draw into.
    if (!m_pTitle) return;
    m_pTitle->setVisible(!m_info.name.empty());
    m_pTitle->setText(m_info.name);
    m_pSpinner->setSpinText(dialogparts::pageText(m_nPage, m_nPageCount));
    if (m_nPageCount <= 0) {
        m_pSpinner->setVisible(false);
        return;
    }
    const int rows = static_cast<int>(m_info.rows.size());
    const int first = (m_nPage - 1) * kRowsPerPage;
    for (int i = 0; i < kRowsPerPage; ++i) {
        // With 6 rows, page 2 starts at row 4, so cells 0 and 1 are shown and cells 2 and 3
        // hidden.
        const bool shown = i < rows - first;
        m_pCells[i]->setVisible(shown);
        if (shown) m_pCells[i]->updateCell(m_info.rows[static_cast<size_t>(first + i)]);
    }
    m_pSpinner->setVisible(m_nPageCount >= 2);
}

void GraphVariationDialog::processIncrPage() {
    // Also stops the empty list, where the count is 0 and the page 1.
    if (m_nPage + 1 > m_nPageCount) return;
    ++m_nPage;
    updateItemState();
}

void GraphVariationDialog::processDecrPage() {
    if (m_nPage <= 1) return;
    --m_nPage;
    updateItemState();
}

} // namespace GEngine
