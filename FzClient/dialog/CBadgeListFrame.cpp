/*
 * Supplies the paged table base class with medals from the pool: the number of pages, the cell for
 * each place, the selection mask and a footer with description and spinner. Pages count from 1 and
 * positions from 0, and medalAt is the one place where both turn into a list index. Cells and
 * selection go through it, so they agree on which medal stands where.
 */
#include "FzClient/dialog/CBadgeListFrame.h"

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CBadgeListCell.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

CBadgeListFrame::CBadgeListFrame() : TableFrame(TABLE_PAGE_SPINNER) {}

void CBadgeListFrame::uiSateReset() {
    m_nSelectedId = 0;
    stateReset();
}

tag_medal_info_type* CBadgeListFrame::medalAt(int page, int position) const {
    if (page < 1 || position < 0) return nullptr;
    // With 2 rows of 4, page 2 and position 3 give (2 - 1) * 2 * 4 + 3 = 11. The sum is made in
    // long long so that a large page number cannot overflow int before the range test.
    const long long index = static_cast<long long>(page - 1) * m_nRows * m_nColumns + position;
    if (index > 0x7fffffff) return nullptr;
    return CDataPool::getInsance()->m_medalData.valueMedalInfoByIndex(static_cast<int>(index));
}

int CBadgeListFrame::numberOfPage() {
    const int perPage = m_nRows * m_nColumns;
    const int medals = CDataPool::getInsance()->m_medalData.getMedalSize();
    // Rounds up: with 8 a page, 9 medals give (9 + 7) / 8 = 2 pages, 8 give 1 and none give 0.
    return perPage > 0 ? (medals + perPage - 1) / perPage : 0;
}

void CBadgeListFrame::didSelectRowAt(int page, int position, bool) {
    if (!m_pDscp) return;
    const tag_medal_info_type* medal = medalAt(page, position);
    // A place past the end of the list leaves the former description and selection as they are.
    if (!medal) return;
    m_pDscp->setText(medal->pBase ? medal->pBase->Dscp : std::string());
    m_nSelectedId = medal->uObjID;
}

void CBadgeListFrame::didClickedRowAt(int, int, bool) {}

CView* CBadgeListFrame::getCellView(int position, int page, CView* container) {
    // Containers are reused from page to page, so a cell is made only on the first use of a
    // container and refilled later.
    auto* cell = dynamic_cast<CBadgeListCell*>(container->getChildViewById(CBadgeListCell::kViewId));
    if (!cell) {
        cell = new CBadgeListCell();
        cell->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, container);
        container->addChild(cell, 0, 0, false);
    }
    // The container may still be hidden from an empty place on another page, so it is shown before
    // the medal is looked at.
    container->setVisible(true);
    const tag_medal_info_type* medal = medalAt(page, position);
    if (medal && medal->uNum != 0)
        cell->updataCell(medal->uObjID);
    else
        container->setVisible(false);
    return container;
}

int CBadgeListFrame::getRowHeight(int tableHeight, int) { return tableHeight / m_nRows; }

CMaskView* CBadgeListFrame::getMaskView(CMaskView* proposed, CView* container) {
    proposed->setSize(56, 70);
    proposed->setTextureId(kMaskTexture, std::string());
    proposed->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, container);
    return proposed;
}

void CBadgeListFrame::pageHasChange(e_table_page_act, int) {}

CView* CBadgeListFrame::getTableFooter(CView* footer, SpinFrame* spinner) {
    if (!footer || !spinner) return footer;
    footer->setAlpha(0.0f);
    footer->setSize(getWidth(), kFooterHeight);
    // The footer can be asked for again with the description already inside; the parent test keeps
    // it from being added twice.
    if (m_pDscp && m_pDscp->getParent() != footer) {
        m_pDscp->setSize(240, 40);
        m_pDscp->setAlpha(0.0f);
        m_pDscp->setFontSize(10);
        m_pDscp->setTextViewStyle(42);
        m_pDscp->getLayoutParams()->clearRules();
        m_pDscp->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, footer);
        footer->addChild(m_pDscp, 0, 0, false);
    }
    spinner->setSize(104, PagedFrame::kFooterHeight);
    spinner->setMinTouchArea(48, 48, false);
    CUIRelativeLayoutParams* lp = spinner->getLayoutParams();
    // The spinner may bring rules from elsewhere or from an earlier call; they are cleared so that
    // only its place under the description counts.
    lp->clearRules();
    lp->addRule(RULE_CENTER_HORIZONTAL, footer);
    if (m_pDscp) lp->addRule(RULE_BELOW, m_pDscp);
    if (spinner->getParent() != footer) footer->addChild(spinner, 0, 0, true);
    return footer;
}

} // namespace GEngine
