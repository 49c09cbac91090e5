/*
 * Pages through the entries of one ranking list, chosen by setRankType. The table asks for a page
 * count and then for cells; each cell's position and page become an index into the list, and a
 * RankListCell inside the holder is made once and refilled later. The list is looked up by id on
 * each call, so no pointer to it is kept.
 */
#include "FzClient/friend/RankListFrame.h"

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/friend/RankListCell.h"

namespace GEngine {

RankListFrame::RankListFrame(int rows, int columns)
    : RowsTableFrame(rows, columns) {
    // Under the entry: over it, the highlight would take the taps of its visit button.
    setMaskOnTop(false);
}

RankItem* RankListFrame::listOf(int id) { return CDataPool::getInsance()->m_rankData.valueRankItemById(id); }

int RankListFrame::numberOfPage() {
    const RankItem* list = listOf(m_nListId);
    if (!list) return kPagesOfMissingList;
    const int perPage = cellsPerPage();
    // Also keeps the division and the remainder below from a row count of zero.
    if (perPage <= 0) return 0;
    return list->nNum / perPage + (list->nNum % m_nRows ? 1 : 0);
}

CView* RankListFrame::getCellView(int position, int page, CView* cell) {
    const RankItem* list = listOf(m_nListId);
    // Pages count from 1: with 5 rows and 1 column, position 2 on page 3 is index 2 + 5 * 2 = 12.
    // The product is taken in 64 bits, and an index outside the list hides the cell.
    const long long index = position + static_cast<long long>(m_nRows) * m_nColumns * (page - 1);
    const tag_base_rank* entry =
        list && index >= 0 && index < list->nNum ? list->valueRankInfoByIndex(static_cast<int>(index)) : nullptr;
    if (!entry) {
        cell->setVisible(false);
        return cell;
    }
    cell->setVisible(true);
    auto* row = dynamic_cast<RankListCell*>(cell->getChildViewById(RankListCell::kViewId));
    if (!row) {
        row = new RankListCell();
        placeView(row, cell->getWidth(), cell->getHeight(), RULE_PARENT_TOP | RULE_PARENT_LEFT, cell);
        cell->addChild(row, 0, 0, true);
    }
    // The cell gets the entry's ID rather than its index, because it finds the entry again by that
    // ID.
    row->updateListCell(entry->ID, m_nListId);
    return cell;
}

CMaskView* RankListFrame::getMaskView(CMaskView* proposed, CView*) {
    if (proposed) proposed->setTextureId(kMaskTexture, std::string());
    return proposed;
}

CView* RankListFrame::getTableFooter(CView* footer, SpinFrame* spinner) {
    CView* row = TableFrame::getTableFooter(footer, spinner);
    placeFooterSpinner(row, spinner, kSpinnerWidth, kSpinnerHeight, kSpinnerTouch,
                       RULE_PARENT_RIGHT | RULE_CENTER_VERTICAL, kSpinnerRightMargin);
    return row;
}

} // namespace GEngine
