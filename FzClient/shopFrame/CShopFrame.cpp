/*
 * Joins the shop's goods browser and its detail panel into one screen. Shows, matching data
 * changes and outside calls go to the item frame; the grid's selection comes back through
 * UpdateItemState, which passes it to the panel. Hiding resets both halves.
 */
#include "FzClient/shopFrame/CShopFrame.h"

#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/ShopItemStateFrame.h"

namespace GEngine {

CShopFrame::CShopFrame()
    : QvMidFrame(kBackgroundTexture, kTitleTexture), m_pItemFrame(new CShopItemFrame()),
      m_pItemState(new ShopItemStateFrame()) {
    registerRetFlag(kOwnMask, 0);
}

CShopFrame::~CShopFrame() {
    // Parts not yet placed in the panel are this frame's to free.
    if (!m_pItemFrame->getParent()) delete m_pItemFrame;
    // A placed part belongs to the view tree, and deleting it here as well would free it twice.
    if (!m_pItemState->getParent()) delete m_pItemState;
}

void CShopFrame::onCreate() {
    shopviews::placeHalves(getPanel(), m_pItemFrame, m_pItemState);

    m_pItemFrame->setGridDataDelegate(new UpdateItemState(m_pItemState));
}

void CShopFrame::frameWillShow() { m_pItemFrame->updateShopGrid(); }

void CShopFrame::frameWillHiden(bool) {
    m_pItemFrame->uiStateReset();
    m_pItemState->uiStateReset();
}

void CShopFrame::frameWillUpdate(int ownMask, int) {
    // 513 is 512 + 1 and either bit is enough: a mask of 512 refreshes the grid, a mask of 2 does
    // not.
    if (ownMask & kOwnMask) m_pItemFrame->updateShopGrid();
}

void CShopFrame::locationGridById(e_shop_act kind, unsigned objId) { m_pItemFrame->locationGridById(kind, objId); }

void CShopFrame::locationGridByIndex(e_shop_act kind, unsigned page, unsigned pos) {
    m_pItemFrame->locationGridByIndex(kind, page, pos);
}

void CShopFrame::updateShopFrame() { m_pItemFrame->updateShopGrid(); }

CShopFrame* CShopFrame::find() { return dynamic_cast<CShopFrame*>(shopviews::shopScreen()); }

void UpdateItemState::didRecvShopGridData(unsigned index, tag_base_shop_data* item, e_shop_act kind, bool touched) {
    if (m_pPanel) m_pPanel->Update(kind, item, index, touched);
}

void UpdateItemState::didRecvEmptyData(e_package_act, e_shop_act shopKind) {
    if (m_pPanel) m_pPanel->emptyShopNotify(shopKind);
}

} // namespace GEngine
