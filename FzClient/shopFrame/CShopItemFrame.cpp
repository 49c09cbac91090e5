#include "FzClient/shopFrame/CShopItemFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/commctrl/TabItem.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/TopUpListener.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/shopFrame/ShopViews.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/shopFrame/ShopRules.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

namespace {

struct Tab {
    e_shop_act kind;
    int normal;
    int active;
};
const Tab kTabs[] = {
    {SHOP_ACT_ANIMAL, 8114, 8115},
    {SHOP_ACT_FEED, 8120, 8121},
    {SHOP_ACT_TOOL, 8108, 8109},
    {SHOP_ACT_DECORATE, 8122, 8123},
};
const int kTabSpacing = 2;
const int kTabWidth = 52;
const int kTabHeight = 30;
const int kTopUpWidth = 52;
const int kTopUpHeight = 31;

} // namespace

CShopItemFrame::CShopItemFrame()
    : m_pTabBar(new TabBar()), m_pGrid(new ShopGridFrame()), m_pTopUp(nullptr), m_bFresh(true),
      m_eCurKind(SHOP_ACT_ANIMAL) {
    setSize(kWidth, kHeight);
}

CShopItemFrame::~CShopItemFrame() {
    // Parts not yet placed are this frame's to free.
    if (!m_pTabBar->getParent()) delete m_pTabBar;
    if (!m_pGrid->getParent()) delete m_pGrid;
}

void CShopItemFrame::onCreate() {
    m_pTabBar->setId(kTabBarId);
    m_pTabBar->setItemDiff(kTabSpacing);
    m_pTabBar->setSize(4 * kTabWidth + 3 * kTabSpacing, kTabHeight);
    for (unsigned i = 0; i < 4; ++i) {
        TabItem item;
        item.labelId = kFirstTabId + static_cast<int>(i);
        item.normalTextureId = kTabs[i].normal;
        item.activeTextureId = kTabs[i].active;
        item.delegate = new CShopBtnListener(this, kTabs[i].kind);
        m_pTabBar->addTabItem(item);
    }
    CUIRelativeLayoutParams* lp = m_pTabBar->getLayoutParams();
    lp->setMargin(8, 26, 0, 0);
    lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, this);
    addChild(m_pTabBar, 0, 0, true);

    m_pGrid->setId(kGridId);
    lp = m_pGrid->getLayoutParams();
    lp->setMargin(0, 16, 0, 0);
    lp->addRule(RULE_BELOW, m_pTabBar);
    addChild(m_pGrid, 0, 0, true);

    m_pTopUp = makeCommButton(kTopUpId, kTopUpTexture, NavigateAction::kCommPressedTexture, PRESSED_OVER);
    m_pTopUp->setSize(kTopUpWidth, kTopUpHeight);
    lp = m_pTopUp->getLayoutParams();
    lp->setMargin(0, 25, 3, 0);
    lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_TOP, this);
    m_pTopUp->addMouseListener(new TopUpListener());
    const CDataPool* pool = CDataPool::getInsance();
    m_pTopUp->setVisible(mainrules::paymentOpen(*pool));
    addChild(m_pTopUp, 0, 0, true);
}

void CShopItemFrame::uiStateReset() {
    m_bFresh = true;
    m_eCurKind = SHOP_ACT_ANIMAL;
    m_pGrid->uiStateReset();
}

void CShopItemFrame::activateTab(e_shop_act kind) {
    m_bFresh = false;
    m_eCurKind = kind;
    m_pTabBar->setTabItemActive(static_cast<unsigned>(shoprules::tabOfKind(kind)), false);
}

void CShopItemFrame::locationGridById(e_shop_act kind, unsigned objId) {
    activateTab(kind);
    m_pGrid->locationGridById(kind, objId);
}

void CShopItemFrame::locationGridByIndex(e_shop_act kind, unsigned page, unsigned pos) {
    activateTab(kind);
    m_pGrid->locationGridByIndex(kind, page, pos);
}

void CShopItemFrame::updateShopGrid(e_shop_act kind) {
    m_eCurKind = kind;
    m_pGrid->updateShopGrid(kind);
}

void CShopItemFrame::updateShopGrid() {
    if (m_bFresh) {
        m_pTabBar->setTabItemActive(0, false);
        m_bFresh = false;
    }
    m_pGrid->updateShopGrid(m_eCurKind);
}

void CShopItemFrame::setGridDataDelegate(GridDataDelegate* delegate) {
    m_pGrid->setGridDataDelegate(delegate);
}

void CShopItemFrame::tabChosen(e_shop_act kind) {
    m_bFresh = false;
    CDataPool* pool = CDataPool::getInsance();
    if (!pool->m_shopInfo.isShopActRequst(kind)) {
        // The tab shows once its list is in.
        auto* request = new RanchInfoRequest(pool->getLoginUserId(), RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
        request->setDelegate(new CShopDelegate(kind));
        request->startShopRequest(kind);
        return;
    }
    if (kind == m_eCurKind) return;
    m_pGrid->uiStateReset();
    updateShopGrid(kind);
}

CShopItemFrame* CShopItemFrame::find() {
    return dynamic_cast<CShopItemFrame*>(shopviews::shopPart(shopviews::kItemFrameId));
}

void CShopBtnListener::didTabItemEvent(unsigned) {
    if (m_pFrame) m_pFrame->tabChosen(m_eKind);
}

void CShopDelegate::didReceiveShop(ShopInfo&) {
    // Only for the shop still open: a closed one starts afresh when it opens again.
    CShopItemFrame* frame = CShopItemFrame::find();
    if (!frame || !shopviews::shopOnTop()) return;
    if (m_eKind != frame->getCurKind()) frame->getGrid()->uiStateReset();
    frame->updateShopGrid(m_eKind);
}

} // namespace GEngine
