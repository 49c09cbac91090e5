/*
 * Supplies the shop's side of the tabbed browser: its tabs, whether a kind's list is in, how to
 * request it and how to draw it. Each request carries a CShopDelegate with its kind, and the reply
 * returns through updateShopGrid for that kind. The delegate looks the frame up when the reply
 * arrives instead of keeping a pointer, as the shop may be gone by then.
 */
#include "FzClient/shopFrame/CShopItemFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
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

const CShopItemFrame::Tab kTabs[] = {
    {SHOP_ACT_ANIMAL, 8114, 8115},
    {SHOP_ACT_FEED, 8120, 8121},
    {SHOP_ACT_TOOL, 8108, 8109},
    {SHOP_ACT_DECORATE, 8122, 8123},
};
const int kTopUpWidth = 52;
const int kTopUpHeight = 31;

} // namespace

CShopItemFrame::CShopItemFrame() : CKindTabFrame(kTabs), m_pTopUp(nullptr) {}

CShopItemFrame::~CShopItemFrame() = default;

void CShopItemFrame::onCreate() {
    placeTabsAndGrid(16);

    m_pTopUp = makeCommButton(kTopUpId, kTopUpTexture, NavigateAction::kCommPressedTexture, PRESSED_OVER);
    m_pTopUp->setSize(kTopUpWidth, kTopUpHeight);
    CUIRelativeLayoutParams* lp = m_pTopUp->getLayoutParams();
    lp->setMargin(0, 25, 3, 0);
    lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_TOP, this);
    m_pTopUp->addMouseListener(new TopUpListener());
    const CDataPool* pool = CDataPool::getInsance();
    // Decided once, when the frame is created; nothing here shows or hides the button later.
    m_pTopUp->setVisible(mainrules::paymentOpen(*pool));
    addChild(m_pTopUp, 0, 0, true);
}

bool CShopItemFrame::listIsIn(e_shop_act kind) const {
    return CDataPool::getInsance()->m_shopInfo.isShopActRequst(kind);
}

void CShopItemFrame::askForList(e_shop_act kind) {
    CDataPool* pool = CDataPool::getInsance();
    auto* request = new RanchInfoRequest(pool->getLoginUserId(), RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
    // The delegate remembers the kind because the player may have changed tabs before the answer
    // comes.
    request->setDelegate(new CShopDelegate(kind));
    request->startShopRequest(kind);
}

void CShopItemFrame::showOnGrid(e_shop_act kind) { getGrid()->updateShopGrid(kind); }

int CShopItemFrame::tabOfKind(e_shop_act kind) const { return shoprules::tabOfKind(kind); }

CShopItemFrame* CShopItemFrame::find() {
    return dynamic_cast<CShopItemFrame*>(shopviews::shopPart(shopviews::kItemFrameId));
}

void CShopDelegate::didReceiveShop(ShopInfo&) {
    // Only for the shop still open: a closed one starts afresh when it opens again.
    CShopItemFrame* frame = CShopItemFrame::find();
    if (!frame || !shopviews::shopOnTop()) return;
    // A reply for another kind than the current one resets the grid first, then its own kind is
    // shown: with tools current, a late feed list brings up feed.
    if (m_eKind != frame->getCurKind()) frame->getGrid()->uiStateReset();
    frame->updateShopGrid(m_eKind);
}

} // namespace GEngine
