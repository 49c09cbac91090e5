/*
 * Lines up the six day cells and, on each refresh, gives every cell the mask bit of its day. The
 * cells exist only after onCreate; until then updateState skips them and cell returns null.
 */
#include "FzClient/dialog/CFrameGifts.h"

#include "FzClient/dialog/CFrameDayGift.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"

namespace GEngine {

namespace {
constexpr int kFirstLeft = 10;
constexpr int kGap = 5;
} // namespace

CFrameGifts::CFrameGifts() { setSize(kWidth, kHeight); }

void CFrameGifts::onCreate() {
    CFrame* row = new CFrame();
    row->setId(ID_ROW);
    row->setSize(kWidth, kHeight);
    row->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(row);
    CView* before = nullptr;
    for (int i = 0; i < kCells; ++i) {
        CFrameDayGift* day = new CFrameDayGift();
        day->setId(kFirstCellId + i);
        CUIRelativeLayoutParams* lp = day->getLayoutParams();
        lp->addRule(RULE_PARENT_TOP, row);
        if (before) {
            // Each cell hangs on the one before it. The row takes 10 + 6 * 72 + 5 * 5 = 467 of the
            // 480 available.
            lp->addRule(RULE_RIGHT_OF, before);
            lp->m_leftMargin = kGap;
        } else {
            lp->addRule(RULE_PARENT_LEFT, row);
            lp->m_leftMargin = kFirstLeft;
        }
        row->addChild(day);
        m_cells[i] = day;
        before = day;
    }
}

// Index i is day i + 1, whose bit is 1 << (i + 1): 2 for the first cell, 64 for the last.
void CFrameGifts::updateState() {
    for (int i = 0; i < kCells; ++i)
        if (m_cells[i])
            m_cells[i]->updateCell(1 << (i + 1));
}

CFrameDayGift* CFrameGifts::cell(int day) const { return day >= 1 && day <= kCells ? m_cells[day - 1] : nullptr; }

} // namespace GEngine
