/*
 * Maps the table's pages and positions to kinds in the collection order and fills the cells from
 * the data pool. The page count, the cells and the selection share one limit, the number of kinds
 * the viewed ranch's owner may see, so a cell past that limit shows nothing and cannot be
 * selected. A selection goes to the detail panel first and is then remembered here. The ranch,
 * rows and columns should be set before the table asks for pages, since the defaults are the own
 * ranch and a 1 x 1 grid.
 */
#include "FzClient/animalList/CGeniusGraphList.h"

#include <string>

#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/animalList/CGeniusGraphCell.h"
#include "FzClient/animalList/CGeniusGraphState.h"
#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"

namespace GEngine {

CGeniusGraphList::CGeniusGraphList() : TableFrame(TABLE_PAGE_SPINNER) {}

void CGeniusGraphList::uiSateReset() {
    m_nKindId = 0;
    stateReset();
}

// Worked out from the pool again at each call, so a changed level of the viewed user shows up
// without any cached count to refresh.
int CGeniusGraphList::shownKinds() const {
    const CDataPool* pool = CDataPool::getInsance();
    return atlasrules::shownKindCount(static_cast<int>(pool->getBaseAnimalSize()),
                                      pool->getCurUserInfo(m_eWhose).uLevel,
                                      pool->getParam(atlasrules::PARAM_ATLAS_LEVEL),
                                      pool->getParam(atlasrules::PARAM_ATLAS_KINDS));
}

int CGeniusGraphList::numberOfPage() { return atlasrules::pageCount(shownKinds()); }

int CGeniusGraphList::kindIndex(int page, int position) const {
    // Pages count from 1 and positions from 0: with 3 x 3 cells, page 2 and position 4 give 1 * 3
    // * 3 + 4 = 13. The product is taken in 64 bits so that a large page cannot overflow before
    // the range check.
    const long long index = static_cast<long long>(page - 1) * m_nRows * m_nColumns + position;
    if (page < 1 || position < 0 || index >= shownKinds()) return -1;
    return static_cast<int>(index);
}

void CGeniusGraphList::didSelectRowAt(int page, int position, bool) {
    const int index = kindIndex(page, position);
    const tag_base_animal_info* kind =
        index < 0 ? nullptr : CDataPool::getInsance()->valueBaseAnimalByMaskIndex(static_cast<size_t>(index));
    // Without a panel or a kind the earlier selection stays, so an empty cell never clears it.
    if (!m_pPanel || !kind) return;
    m_pPanel->updataItemState(kind->Id);
    m_nKindId = kind->Id;
}

void CGeniusGraphList::didClickedRowAt(int, int, bool) {}

CView* CGeniusGraphList::getCellView(int position, int page, CView* container) {
    auto* cell = dynamic_cast<CGeniusGraphCell*>(container->getChildViewById(CGeniusGraphCell::kViewId));
    if (!cell) {
        cell = new CGeniusGraphCell();
        cell->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, container);
        container->addChild(cell, 0, 0, false);
    }
    // A container is reused with its cell and may have been hidden for an empty position, so it is
    // shown again before the lookup decides.
    container->setVisible(true);
    const int index = kindIndex(page, position);
    const tag_base_animal_info* kind =
        index < 0 ? nullptr : CDataPool::getInsance()->valueBaseAnimalByMaskIndex(static_cast<size_t>(index));
    if (!kind) {
        container->setVisible(false);
        return container;
    }
    cell->setRanch(m_eWhose);
    cell->updataCell(kind->Id);
    return container;
}

// Whole division drops the remainder: 200 over 3 rows gives 66. The check avoids dividing by zero
// rows.
int CGeniusGraphList::getRowHeight(int tableHeight, int) { return m_nRows > 0 ? tableHeight / m_nRows : tableHeight; }

CMaskView* CGeniusGraphList::getMaskView(CMaskView* proposed, CView* container) {
    proposed->setSize(CGeniusGraphCell::kSize, CGeniusGraphCell::kSize);
    proposed->setTextureId(kMaskTexture, std::string());
    proposed->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, container);
    return proposed;
}

void CGeniusGraphList::pageHasChange(e_table_page_act, int) {}

CView* CGeniusGraphList::getTableFooter(CView* footer, SpinFrame* spinner) {
    if (!footer || !spinner) return footer;
    footer->setAlpha(0.0f);
    footer->setSize(getWidth(), kFooterHeight);
    spinner->setSize(kSpinnerWidth, kFooterHeight);
    spinner->setMinTouchArea(kSpinnerTouch, kSpinnerTouch, false);
    CUIRelativeLayoutParams* lp = spinner->getLayoutParams();
    // The spinner may still carry rules from an earlier placement, which would compete with the
    // centring.
    lp->clearRules();
    lp->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, footer);
    if (spinner->getParent() != footer) footer->addChild(spinner, 0, 0, true);
    return footer;
}

} // namespace GEngine
