#include "FzClient/storeFrame/CStoreFrame.h"

#include "FzClient/storeFrame/CStoreItemFrame.h"
#include "FzClient/storeFrame/StoreItemStateFrame.h"

namespace GEngine {

namespace {

const int kTitleBarHeight = 45;

} // namespace

CStoreFrame::CStoreFrame()
    : QvMidFrame(kBackgroundTexture, kTitleTexture), m_pItemFrame(new CStoreItemFrame()),
      m_pItemState(new StoreItemStateFrame(false)) {
    registerRetFlag(kOwnMask, 0);
}

CStoreFrame::~CStoreFrame() {
    if (!m_pItemFrame->getParent()) delete m_pItemFrame;
    if (!m_pItemState->getParent()) delete m_pItemState;
}

void CStoreFrame::onCreate() {
    CView* panel = getPanel();
    m_pItemFrame->setId(kItemFrameId);
    CUIRelativeLayoutParams* lp = m_pItemFrame->getLayoutParams();
    lp->setMargin(14, kTitleBarHeight, 0, 0);
    lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, panel);
    panel->addChild(m_pItemFrame, 0, 0, true);

    m_pItemState->setId(kItemStateId);
    lp = m_pItemState->getLayoutParams();
    lp->setMargin(10, kTitleBarHeight, 0, 0);
    lp->addRule(RULE_PARENT_TOP, panel);
    lp->addRule(RULE_RIGHT_OF, m_pItemFrame);
    panel->addChild(m_pItemState, 0, 0, true);

    m_pItemFrame->setGridDataDelegate(new UpdateStoreItemState(m_pItemState));
}

void CStoreFrame::frameWillShow() { m_pItemFrame->updateStoreGrid(); }

void CStoreFrame::frameWillHiden(bool popped) {
    if (!popped) return;
    m_pItemState->uiStateReset();
    m_pItemFrame->uiStateReset();
}

void CStoreFrame::frameWillUpdate(int ownMask, int) {
    if (ownMask & kOwnMask) m_pItemFrame->updateStoreGrid();
}

void CStoreFrame::locationGridById(e_package_act kind, unsigned objId) { m_pItemFrame->locationGridById(kind, objId); }

void CStoreFrame::locationGridByIndex(e_package_act kind, unsigned page, unsigned pos) {
    m_pItemFrame->locationGridByIndex(kind, page, pos);
}

void CStoreFrame::switchToDonate(bool donate) { m_pItemState->switchToDonate(donate); }

CStoreFrame* CStoreFrame::find() { return dynamic_cast<CStoreFrame*>(storeviews::storeScreen()); }

void UpdateStoreItemState::didRecvStoreGridData(unsigned index, tag_base_pack_data* item, e_package_act kind,
                                                bool touched) {
    if (m_pPanel) m_pPanel->Update(kind, item, index, touched);
}

void UpdateStoreItemState::didRecvEmptyData(e_package_act packKind, e_shop_act) {
    if (m_pPanel) m_pPanel->emptyStoreNotify(packKind);
}

} // namespace GEngine
