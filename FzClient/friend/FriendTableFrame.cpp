/*
 * Common base of the tables whose cells show a player card. It counts pages from the record's
 * total, puts one card in each cell and leaves making and filling the card to newItem and
 * fillItem. A user's tap on a card remembers it and starts a visit to that player, unless it is
 * the player's own.
 */
#include "FzClient/friend/FriendTableFrame.h"

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/FriendRecords.h"
#include "FzClient/friend/FriendCardFrame.h"
#include "FzClient/friend/FriendRules.h"
#include "FzClient/friend/FriendViews.h"

namespace GEngine {

FriendTableFrame::FriendTableFrame() : RowsTableFrame(1, 1) {
    // Under the card: over it, the highlight would take the taps of its buttons.
    setMaskOnTop(false);
}

int FriendTableFrame::numberOfPage() {
    // A reply without TotalNum (-1) has no entries to page over.
    m_nPagedCount = FriendRules::pendingCount(record().nTotalNum);
    // Computed in long long so that the rounding up cannot overflow for a large total. For
    // example, 7 entries at 4 a page give 10 / 4 = 2 pages.
    const long long perPage = cellsPerPage();
    if (m_nPagedCount == 0 || perPage <= 0) return 0;
    return static_cast<int>((m_nPagedCount + perPage - 1) / perPage);
}

// The mask is returned transparent and hidden, so a chosen row shows no highlight.
CMaskView* FriendTableFrame::getMaskView(CMaskView* proposed, CView*) {
    if (proposed) {
        proposed->setAlpha(0.0f);
        proposed->setVisible(false);
    }
    return proposed;
}

CView* FriendTableFrame::getTableFooter(CView* footer, SpinFrame* spinner) {
    CView* row = TableFrame::getTableFooter(footer, spinner);
    placeFooterSpinner(row, spinner, kSpinnerWidth, kSpinnerHeight, kSpinnerTouch, spinnerRules(), kFooterMargin);
    return row;
}

// A cell gets its card once and keeps it under kItemViewId; later calls find that card and only
// fill it again.
CView* FriendTableFrame::getCellView(int position, int page, CView* cell) {
    auto* item = dynamic_cast<FriendCardFrame*>(cell->getChildViewById(kItemViewId));
    if (!item) {
        item = newItem();
        item->setId(kItemViewId);
        item->setAlpha(1.0f);
        placeView(item, FriendCardFrame::kWidth, FriendCardFrame::kHeight,
                  RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, cell);
        cell->addChild(item, 0, 0, true);
    }
    cell->setVisible(true);
    // Pages count from 1 here. With 2 columns and 3 rows, position 1 on page 2 is entry 1 + 2 * 3
    // * 1 = 7. An index outside the int range reaches fillItem as -1.
    const long long index = position + static_cast<long long>(m_nColumns) * m_nRows * (page - 1);
    fillItem(item, index >= 0 && index <= 0x7FFFFFFF ? static_cast<int>(index) : -1);
    return cell;
}

// Null until a card has been tapped, or when the guard no longer yields a card.
FriendCardFrame* FriendTableFrame::getTouchedItem() const {
    return m_touched ? dynamic_cast<FriendCardFrame*>(m_touched->get()) : nullptr;
}

// Selections made by code are ignored. The card is remembered before the own-id check, so a tap on
// the own card is kept too but starts no visit. The id is copied before willVisit, so visitPlayer
// does not need the card any more.
void FriendTableFrame::didClickedRowAt(int, int, bool byUser) {
    if (!byUser) return;
    CView* cell = getClickView();
    auto* item = cell ? dynamic_cast<FriendCardFrame*>(cell->getChildViewById(kItemViewId)) : nullptr;
    if (!item || !item->isVisible()) return;
    m_touched = std::make_unique<CViewGuard>(item);
    const uint32_t uid = item->getUserId();
    if (uid == CDataPool::getInsance()->getLoginUserId()) return;
    willVisit();
    visitPlayer(uid);
}

} // namespace GEngine
