/*
 * Keeps the rows of the prize list, fills them from the data pool and lights the won one. Rows are
 * found by the gift id that updateList last gave them, so the list has to be filled before
 * winPrize can match a gift.
 */
#include "FzClient/lottery/CLotteryPrizeList.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/lottery/CLotteryPrizeCell.h"

namespace GEngine {

// Indexing the array at run time needs this definition before C++17, where a static constexpr
// member is not yet implicitly inline.
constexpr int CLotteryPrizeList::kMarks[];

CLotteryPrizeList::CLotteryPrizeList(int width, int height) { setSize(width, height); }

void CLotteryPrizeList::onCreate() { createPrizeList(); }

void CLotteryPrizeList::createPrizeList() {
    if (!m_rows.empty()) return;
    // Whole-number division: a height of 220 gives rows of 36, with 4 left over at the bottom.
    const int rowHeight = getHeight() / kRows;
    for (int i = 0; i < kRows; ++i) {
        CLotteryPrizeCell* row = new CLotteryPrizeCell(getWidth(), rowHeight, kMarks[i]);
        if (CUIRelativeLayoutParams* lp = row->getLayoutParams()) {
            lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, this);
            lp->m_topMargin = i * rowHeight;
        }
        addChild(row, 0, 0, true);
        m_rows.push_back(row);
    }
}

void CLotteryPrizeList::updateList() {
    const CLottPrizeData& prizes = CDataPool::getInsance()->m_lottPrizeData;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const tag_lott_prize_info* prize = prizes.valueLottPrizeInfoByIndex(static_cast<int>(i));
        if (!prize) continue;
        m_rows[i]->setText(prize->Dscp);
        m_rows[i]->setPrizeId(prize->GiftId);
    }
}

// Rows lit earlier stay lit, so the caller clears them when only the new prize should show.
void CLotteryPrizeList::winPrize(unsigned giftId) {
    bool any = false;
    for (CLotteryPrizeCell* row : m_rows)
        if (row->getPrizeId() == giftId) {
            row->setWon(true);
            any = true;
        }
    if (!any && !m_rows.empty()) m_rows.back()->setWon(true);
}

// Matches by id, so a last row lit in place of an unlisted gift stays lit here; the overload
// without an id puts it out.
void CLotteryPrizeList::clearWinState(unsigned giftId) {
    for (CLotteryPrizeCell* row : m_rows)
        if (row->getPrizeId() == giftId) row->setWon(false);
}

void CLotteryPrizeList::clearWinState() {
    for (CLotteryPrizeCell* row : m_rows) row->setWon(false);
}

} // namespace GEngine
