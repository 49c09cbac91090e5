/*
 * Feeds the shop's goods of one kind to the paged table and reports the selected goods to its
 * delegate. The table asks for page count and cells through the overrides, which read the list in
 * CDataPool by m_eKind, so the kind has to be set before the table is updated or a place is
 * stored. Places are kept twice, per kind in m_gridPage and as the table's current page and
 * selection, and place writes both together.
 */
#include "FzClient/shopFrame/ShopGridFrame.h"

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/shopFrame/GridDataDelegate.h"
#include "FzClient/shopFrame/RanchGridCell.h"
#include "FzClient/shopFrame/ShopRules.h"
#include "FzClient/shopFrame/ShopViews.h"

namespace GEngine {

namespace {

ShopInfo& shop() { return CDataPool::getInsance()->m_shopInfo; }

} // namespace

ShopGridFrame::ShopGridFrame() : TableFrame(TABLE_PAGE_SPINNER), m_pDelegate(nullptr), m_eKind(SHOP_ACT_ANIMAL) {}

ShopGridFrame::~ShopGridFrame() {
    delete m_pDelegate;
    m_pDelegate = nullptr;
}

void ShopGridFrame::onCreate() {
    TableFrame::onCreate();
    setSize(kWidth, kHeight);
}

int ShopGridFrame::numberOfRowsInTable() { return shoprules::kRows; }

int ShopGridFrame::NumOfColomnsInTable() { return shoprules::kColumns; }

int ShopGridFrame::numberOfPage() { return shoprules::pageCount(shop().getShopVecSize(m_eKind)); }

int ShopGridFrame::getRowHeight(int, int) { return kRowHeight; }

// Pages count from 1 and positions from 0: with ten goods a page, page 2 and position 3 give index
// 13. The check comes first because page 0 would turn into a huge unsigned index.
tag_base_shop_data* ShopGridFrame::itemAt(int page, int position) const {
    if (page < 1 || position < 0) return nullptr;
    const size_t index = static_cast<size_t>(page - 1) * shoprules::kPerPage + static_cast<size_t>(position);
    return shop().getShopVecElement(m_eKind, index);
}

// Takes position before page, the reverse of didSelectRowAt and itemAt. The grid cell itself is
// hidden along with its content when there are no goods for it.
CView* ShopGridFrame::getCellView(int position, int page, CView* cell) {
    RanchGridCell* goods = shopviews::goodsCellIn(cell, RanchGridCell::kAllParts);
    const GridContent content =
        shoprules::cellContent(itemAt(page, position), m_eKind, CDataPool::getInsance()->getBaseData());
    goods->setGridCellContent(content);
    cell->setVisible(content.valid != 0);
    return cell;
}

// The position is remembered even when no goods lie there, but the delegate hears only of real
// goods. It gets the index in the whole list, counted as in itemAt.
void ShopGridFrame::didSelectRowAt(int page, int position, bool touched) {
    m_gridPage.setPos(m_eKind, position);
    tag_base_shop_data* item = itemAt(page, position);
    if (item && m_pDelegate) {
        const unsigned index = static_cast<unsigned>((page - 1) * shoprules::kPerPage + position);
        m_pDelegate->didRecvShopGridData(index, item, m_eKind, touched);
    }
}

void ShopGridFrame::didClickedRowAt(int, int, bool) {}

CMaskView* ShopGridFrame::getMaskView(CMaskView* proposed, CView* cell) {
    return shopviews::placeGridMask(proposed, cell);
}

CView* ShopGridFrame::getTableFooter(CView* footer, SpinFrame* spinner) {
    CView* row = TableFrame::getTableFooter(footer, spinner);
    if (!row || !spinner) return row;
    shopviews::placeGridFooter(row, spinner, kWidth, kFooterHeight);
    return row;
}

void ShopGridFrame::setGridDataDelegate(GridDataDelegate* delegate) {
    // Setting the same delegate again must not delete the one that stays in use.
    if (delegate == m_pDelegate) return;
    delete m_pDelegate;
    m_pDelegate = delegate;
}

void ShopGridFrame::uiStateReset() {
    stateReset();
    m_eKind = SHOP_ACT_ANIMAL;
    m_gridPage.reset();
}

void ShopGridFrame::updateShopGrid(e_shop_act kind) {
    m_eKind = kind;
    updateTableFrame();
    // An empty list has no goods to select, so the delegate is told here instead.
    if (shop().getShopVecSize(kind) == 0 && m_pDelegate)
        m_pDelegate->didRecvEmptyData(static_cast<e_package_act>(0), kind);
}

void ShopGridFrame::place(int page, int pos) {
    m_gridPage.setPage(m_eKind, page);
    m_gridPage.setPos(m_eKind, pos);
    syncCurPage(page);
    syncSelPos(pos);
}

void ShopGridFrame::locationGridById(e_shop_act kind, unsigned objId) {
    m_eKind = kind;
    const int index = shop().locateIndexById(kind, objId);
    // An index of zero or below leads to the first goods.
    const shoprules::Place p = shoprules::placeOfIndex(index > 0 ? static_cast<size_t>(index) : 0);
    place(p.page, p.pos);
}

void ShopGridFrame::locationGridByIndex(e_shop_act kind, unsigned page, unsigned pos) {
    m_eKind = kind;
    const int askedPage = shopviews::gridIndex(page);
    const int askedPos = shopviews::gridIndex(pos);
    const shoprules::Place p = shoprules::placeByIndex(shop().getShopVecSize(kind), askedPage, askedPos);
    place(p.page, p.pos);
}

} // namespace GEngine
