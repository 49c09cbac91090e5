/*
 * Shows the owned goods of one kind as a paged grid. m_eKind decides which package list the table
 * callbacks read, so it is set before the table is redrawn or positioned. A selection is stored
 * for its kind in m_gridPage and passed to the delegate, which this frame owns. The footer adds a
 * compose button that is visible for products only.
 */
#include "FzClient/storeFrame/StoreGridFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/compound/CompoundDialog.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/shopFrame/GridDataDelegate.h"
#include "FzClient/shopFrame/RanchGridCell.h"
#include "FzClient/shopFrame/ShopRules.h"
#include "FzClient/shopFrame/ShopViews.h"
#include "FzClient/storeFrame/StoreRules.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

namespace {

const int kComposeWidth = 80;
const int kComposeHeight = 32;

PackageInfo& pack() { return CDataPool::getInsance()->m_packageInfo; }

} // namespace

StoreGridFrame::StoreGridFrame()
    : TableFrame(TABLE_PAGE_SPINNER), m_pDelegate(nullptr), m_eKind(PACK_ACT_EGG), m_pCompose(nullptr) {}

StoreGridFrame::~StoreGridFrame() {
    delete m_pDelegate;
    m_pDelegate = nullptr;
}

void StoreGridFrame::onCreate() {
    TableFrame::onCreate();
    setSize(kWidth, kHeight);
}

int StoreGridFrame::numberOfRowsInTable() { return shoprules::kRows; }

int StoreGridFrame::NumOfColomnsInTable() { return shoprules::kColumns; }

// Counted from the current list on each call, so the number of pages follows sales and hatches.
int StoreGridFrame::numberOfPage() { return shoprules::pageCount(pack().getPackVecSize(m_eKind)); }

int StoreGridFrame::getRowHeight(int, int) { return kRowHeight; }

tag_base_pack_data* StoreGridFrame::itemAt(int page, int position) const {
    // Pages start at 1 and positions at 0. Rejecting lower values here keeps the unsigned
    // arithmetic below from wrapping.
    if (page < 1 || position < 0) return nullptr;
    // Page 2, position 3 gives kPerPage + 3.
    const size_t index = static_cast<size_t>(page - 1) * shoprules::kPerPage + static_cast<size_t>(position);
    return pack().getPackVecElement(m_eKind, index);
}

CView* StoreGridFrame::getCellView(int position, int page, CView* cell) {
    RanchGridCell* goods = shopviews::goodsCellIn(cell, kCellParts);
    const GridContent content =
        storerules::cellContent(itemAt(page, position), m_eKind, CDataPool::getInsance()->getBaseData());
    goods->setGridCellContent(content);
    // A cell without goods is hidden but still returned, so the table keeps its full layout on a
    // partly filled page.
    cell->setVisible(content.valid != 0);
    return cell;
}

void StoreGridFrame::didSelectRowAt(int page, int position, bool touched) {
    // The place is remembered even when the cell is empty; the delegate hears of it only when
    // there are goods.
    m_gridPage.setPos(m_eKind, position);
    m_gridPage.setPage(m_eKind, page);
    tag_base_pack_data* item = itemAt(page, position);
    if (item && m_pDelegate) {
        const unsigned index = static_cast<unsigned>((page - 1) * shoprules::kPerPage + position);
        m_pDelegate->didRecvStoreGridData(index, item, m_eKind, touched);
    }
}

void StoreGridFrame::didClickedRowAt(int, int, bool) {}

CMaskView* StoreGridFrame::getMaskView(CMaskView* proposed, CView* cell) {
    return shopviews::placeGridMask(proposed, cell);
}

CView* StoreGridFrame::getTableFooter(CView* footer, SpinFrame* spinner) {
    CView* row = TableFrame::getTableFooter(footer, spinner);
    if (!row || !spinner) return row;
    shopviews::placeGridFooter(row, spinner, kWidth, kFooterHeight);
    // The button is made once and kept, as the footer can be asked for again.
    if (!m_pCompose) {
        m_pCompose = makeCommButton(kComposeId, kComposeTexture, NavigateAction::kCommPressedTexture, PRESSED_OVER);
        m_pCompose->setSize(kComposeWidth, kComposeHeight);
        m_pCompose->getLayoutParams()->addRule(RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, row);
        m_pCompose->addMouseListener(new ComposeListener());
        // The kind may have been chosen before the footer existed, so visibility is set here as
        // well as in updateStoreGrid.
        m_pCompose->setVisible(m_eKind == PACK_ACT_PRODUCT);
        row->addChild(m_pCompose, 0, 0, true);
    }
    return row;
}

void StoreGridFrame::setGridDataDelegate(GridDataDelegate* delegate) {
    // Setting the same delegate again must do nothing, or the object would be deleted and then
    // kept.
    if (delegate == m_pDelegate) return;
    delete m_pDelegate;
    m_pDelegate = delegate;
}

void StoreGridFrame::uiStateReset() {
    stateReset();
    m_eKind = PACK_ACT_EGG;
    m_gridPage.reset();
}

void StoreGridFrame::updateStoreGrid(e_package_act kind) {
    // Must come before the redraw, because the page count and the cells read m_eKind.
    m_eKind = kind;
    updateTableFrame();
    if (m_pCompose) m_pCompose->setVisible(kind == PACK_ACT_PRODUCT);
    // An empty kind has no goods to select, so the delegate is told separately and can clear what
    // it shows.
    if (pack().getPackVecSize(kind) == 0 && m_pDelegate) m_pDelegate->didRecvEmptyData(kind, static_cast<e_shop_act>(0));
}

// Updates both the remembered place and the table itself, so the two stay in step. The kind must
// already be set.
void StoreGridFrame::place(int page, int pos) {
    m_gridPage.setPage(m_eKind, page);
    m_gridPage.setPos(m_eKind, pos);
    syncCurPage(page);
    syncSelPos(pos);
}

void StoreGridFrame::locationGridById(e_package_act kind, unsigned objId) {
    m_eKind = kind;
    // Goods no longer owned, or a negative index, lead to the first cell instead of a failure.
    const int index = pack().valuePackElementById(kind, objId) ? pack().locateIndexById(kind, objId) : 0;
    const shoprules::Place p = shoprules::placeOfIndex(index > 0 ? static_cast<size_t>(index) : 0);
    place(p.page, p.pos);
}

void StoreGridFrame::locationGridByIndex(e_package_act kind, unsigned page, unsigned pos) {
    m_eKind = kind;
    // Page and position arrive unsigned and are converted before being fitted to the size of the
    // kind's list.
    const int askedPage = shopviews::gridIndex(page);
    const int askedPos = shopviews::gridIndex(pos);
    const shoprules::Place p = shoprules::placeByIndex(pack().getPackVecSize(kind), askedPage, askedPos);
    place(p.page, p.pos);
}

void ComposeListener::mouseClicked(const CUIMouseEvent&) {
    if (CompoundDialog* dialog = NavigateAction::createCompoundDialog()) dialog->showDialog();
}

} // namespace GEngine
