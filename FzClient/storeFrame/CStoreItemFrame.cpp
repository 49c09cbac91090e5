#include "FzClient/storeFrame/CStoreItemFrame.h"

#include "FzClient/commctrl/TabBar.h"
#include "FzClient/commctrl/TabItem.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/storeFrame/StoreGridFrame.h"
#include "FzClient/storeFrame/StoreRules.h"
#include "FzClient/storeFrame/StoreViews.h"

namespace GEngine {

namespace {

struct Tab {
    e_package_act kind;
    int normal;
    int active;
};
const Tab kTabs[] = {
    {PACK_ACT_EGG, 8114, 8115},      {PACK_ACT_FEED, 8120, 8121},    {PACK_ACT_TOOL, 8108, 8109},
    {PACK_ACT_DECORATE, 8122, 8123}, {PACK_ACT_PRODUCT, 8106, 8107},
};
const int kTabCount = 5;
const int kTabSpacing = 2;
const int kTabWidth = 52;
const int kTabHeight = 30;

} // namespace

CStoreItemFrame::CStoreItemFrame()
    : m_pTabBar(new TabBar()), m_pGrid(new StoreGridFrame()), m_bFresh(true), m_eCurKind(PACK_ACT_EGG) {
    setSize(kWidth, kHeight);
}

CStoreItemFrame::~CStoreItemFrame() {
    if (!m_pTabBar->getParent()) delete m_pTabBar;
    if (!m_pGrid->getParent()) delete m_pGrid;
}

void CStoreItemFrame::onCreate() {
    m_pTabBar->setId(kTabBarId);
    m_pTabBar->setItemDiff(kTabSpacing);
    m_pTabBar->setSize(kTabCount * kTabWidth + (kTabCount - 1) * kTabSpacing, kTabHeight);
    for (int i = 0; i < kTabCount; ++i) {
        TabItem item;
        item.labelId = kFirstTabId + i;
        item.normalTextureId = kTabs[i].normal;
        item.activeTextureId = kTabs[i].active;
        item.delegate = new CStoreBtnListener(this, kTabs[i].kind);
        m_pTabBar->addTabItem(item);
    }
    CUIRelativeLayoutParams* lp = m_pTabBar->getLayoutParams();
    lp->setMargin(8, 26, 0, 0);
    lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, this);
    addChild(m_pTabBar, 0, 0, true);

    m_pGrid->setId(kGridId);
    lp = m_pGrid->getLayoutParams();
    lp->setMargin(0, 12, 0, 0);
    lp->addRule(RULE_BELOW, m_pTabBar);
    addChild(m_pGrid, 0, 0, true);
}

void CStoreItemFrame::uiStateReset() {
    m_bFresh = true;
    m_eCurKind = PACK_ACT_EGG;
    m_pGrid->uiStateReset();
}

void CStoreItemFrame::activateTab(e_package_act kind) {
    m_bFresh = false;
    m_eCurKind = kind;
    m_pTabBar->setTabItemActive(static_cast<unsigned>(storerules::tabOfKind(kind)), false);
}

void CStoreItemFrame::locationGridById(e_package_act kind, unsigned objId) {
    activateTab(kind);
    m_pGrid->locationGridById(kind, objId);
}

void CStoreItemFrame::locationGridByIndex(e_package_act kind, unsigned page, unsigned pos) {
    activateTab(kind);
    m_pGrid->locationGridByIndex(kind, page, pos);
}

void CStoreItemFrame::updateStoreGrid(e_package_act kind) {
    m_eCurKind = kind;
    m_pGrid->updateStoreGrid(kind);
}

void CStoreItemFrame::updateStoreGrid() {
    if (m_bFresh) {
        m_pTabBar->setTabItemActive(0, false);
        m_bFresh = false;
    }
    m_pGrid->updateStoreGrid(m_eCurKind);
}

void CStoreItemFrame::setGridDataDelegate(GridDataDelegate* delegate) { m_pGrid->setGridDataDelegate(delegate); }

void CStoreItemFrame::tabChosen(e_package_act kind) {
    m_bFresh = false;
    CDataPool* pool = CDataPool::getInsance();
    if (!pool->m_packageInfo.isPackActRequest(kind)) {
        // The tab shows once its list is in.
        auto* request = new RanchInfoRequest(pool->getLoginUserId(), RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
        request->setDelegate(new CStoreDelegate(kind));
        request->startPackRequest(kind);
        return;
    }
    if (kind == m_eCurKind) return;
    m_pGrid->uiStateReset();
    updateStoreGrid(kind);
}

CStoreItemFrame* CStoreItemFrame::find() {
    return dynamic_cast<CStoreItemFrame*>(storeviews::storePart(storeviews::kItemFrameId));
}

void CStoreBtnListener::didTabItemEvent(unsigned) {
    if (m_pFrame) m_pFrame->tabChosen(m_eKind);
}

void CStoreDelegate::didReceviePackage(PackageInfo&) {
    CStoreItemFrame* frame = CStoreItemFrame::find();
    if (!frame || !storeviews::storeOnTop()) return;
    if (m_eKind != frame->getCurKind()) frame->getGrid()->uiStateReset();
    frame->updateStoreGrid(m_eKind);
}

} // namespace GEngine
