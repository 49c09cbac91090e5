/*
 * Joins the store's goods grid to its detail panel: a selection in the grid travels through the
 * delegate set in onCreate to the panel. Both halves exist from construction, so calls forwarded
 * to them work before they are placed in the view tree.
 */
#include "FzClient/storeFrame/CStoreFrame.h"

#include "FzClient/shopFrame/ShopViews.h"
#include "FzClient/storeFrame/CStoreItemFrame.h"
#include "FzClient/storeFrame/StoreItemStateFrame.h"

namespace GEngine {

CStoreFrame::CStoreFrame()
    : QvMidFrame(kBackgroundTexture, kTitleTexture), m_pItemFrame(new CStoreItemFrame()),
      m_pItemState(new StoreItemStateFrame(false)) {
    registerRetFlag(kOwnMask, 0);
}

// onCreate hands the halves to the panel as children. Only a half that still has no parent is
// deleted here, which avoids a double delete.
CStoreFrame::~CStoreFrame() {
    if (!m_pItemFrame->getParent()) delete m_pItemFrame;
    if (!m_pItemState->getParent()) delete m_pItemState;
}

void CStoreFrame::onCreate() {
    shopviews::placeHalves(getPanel(), m_pItemFrame, m_pItemState);

    m_pItemFrame->setGridDataDelegate(new UpdateStoreItemState(m_pItemState));
}

void CStoreFrame::frameWillShow() { m_pItemFrame->updateStoreGrid(); }

void CStoreFrame::frameWillHiden(bool popped) {
    if (!popped) return;
    m_pItemState->uiStateReset();
    m_pItemFrame->uiStateReset();
}

void CStoreFrame::frameWillUpdate(int ownMask, int) {
    // Either bit of 257 is enough: a mask of 1 or 256 refreshes the grid, a mask of 2 does not.
    if (ownMask & kOwnMask) m_pItemFrame->updateStoreGrid();
}

void CStoreFrame::locationGridById(e_package_act kind, unsigned objId) { m_pItemFrame->locationGridById(kind, objId); }

void CStoreFrame::locationGridByIndex(e_package_act kind, unsigned page, unsigned pos) {
    m_pItemFrame->locationGridByIndex(kind, page, pos);
}

void CStoreFrame::switchToDonate(bool donate) { m_pItemState->switchToDonate(donate); }

// Null too when the view found there is of another type.
CStoreFrame* CStoreFrame::find() { return dynamic_cast<CStoreFrame*>(storeviews::storeScreen()); }

void UpdateStoreItemState::didRecvStoreGridData(unsigned index, tag_base_pack_data* item, e_package_act kind,
                                                bool touched) {
    if (m_pPanel) m_pPanel->Update(kind, item, index, touched);
}

// The shop kind is ignored, since the panel goes by the pack kind alone.
void UpdateStoreItemState::didRecvEmptyData(e_package_act packKind, e_shop_act) {
    if (m_pPanel) m_pPanel->emptyStoreNotify(packKind);
}

} // namespace GEngine
