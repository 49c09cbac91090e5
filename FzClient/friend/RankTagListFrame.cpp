/*
 * Pages through the names of the ranking lists and drives the entries table beside it. A selection
 * by the player is turned into a list id, stored here, passed to the entries table and then
 * reported to the handler. An id of 0 stands for no list throughout: it hides a cell and, as the
 * selected id, hides the highlight.
 */
#include "FzClient/friend/RankTagListFrame.h"

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/friend/RankListFrame.h"
#include "FzClient/friend/RankTagListCell.h"

namespace GEngine {

RankTagListFrame::RankTagListFrame(int rows, int columns, RankListFrame* entries)
    : RowsTableFrame(rows, columns), m_pEntries(entries) {}

int RankTagListFrame::getRankType(int index) {
    const RankItem* list = CDataPool::getInsance()->m_rankData.valueRankItemByIndex(index);
    return list ? list->nSort : 0;
}

int RankTagListFrame::numberOfPage() {
    const int lists = CDataPool::getInsance()->m_rankData.getRankNum();
    const int perPage = cellsPerPage();
    if (perPage <= 0) return 0;
    // A remainder adds one page: at 5 a page, 7 lists give 1 + 1 = 2 pages and 10 lists give 2.
    return lists / perPage + (lists % perPage ? 1 : 0);
}

CView* RankTagListFrame::getCellView(int position, int page, CView* cell) {
    // Pages count from 1, so with 5 rows position 1 on page 2 is index 6; past the last list the
    // id comes back as 0.
    const int id = getRankType(position + m_nRows * (page - 1));
    if (id == 0) {
        cell->setVisible(false);
        return cell;
    }
    cell->setVisible(true);
    auto* name = dynamic_cast<RankTagListCell*>(cell->getChildViewById(RankTagListCell::kViewId));
    if (!name) {
        name = new RankTagListCell();
        placeView(name, cell->getWidth(), cell->getHeight(), RULE_PARENT_TOP | RULE_PARENT_LEFT, cell);
        cell->addChild(name, 0, 0, false);
    }
    name->updateListCell(id);
    return cell;
}

CMaskView* RankTagListFrame::getMaskView(CMaskView* proposed, CView*) {
    if (!proposed) return proposed;
    if (m_nListId != 0)
        proposed->setTextureId(kMaskTexture, std::string());
    else
        proposed->setVisible(false);
    return proposed;
}

void RankTagListFrame::didSelectRowAt(int page, int position, bool byUser) {
    // Selections made by the table itself leave the chosen list alone, so an id given through
    // setRankType stays.
    if (!byUser) return;
    const int id = getRankType(position + (page - 1) * m_nRows);
    m_nListId = id;
    if (m_pEntries) {
        m_pEntries->stateReset();
        m_pEntries->setRankType(id);
    }
    // Called last, so the handler finds both tables already on the new list.
    if (m_onSelect) m_onSelect(id);
}

CView* RankTagListFrame::getTableFooter(CView* footer, SpinFrame* spinner) {
    CView* row = TableFrame::getTableFooter(footer, spinner);
    placeFooterSpinner(row, spinner, kSpinnerWidth, kSpinnerHeight, kSpinnerTouch,
                       RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, 0);
    return row;
}

} // namespace GEngine
