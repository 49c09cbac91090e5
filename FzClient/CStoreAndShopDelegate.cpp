/*
 * Opens the shop or the store at a given item or position, fetching the list first when it is not
 * there. The NavigateAction shortcuts all go through showList, which opens the frame at once if
 * the data pool's check for the category passes, and otherwise sends a request carrying this
 * delegate. When the reply comes, the callback that fits m_nKind opens the frame with the kept
 * arguments, so both paths end in the same call.
 */
#include "FzClient/CStoreAndShopDelegate.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/RanchInfoRequest.h"

namespace GEngine {

namespace {

// Opens the shop or the store where the caller asked, once its list is there.
void showList(int kind, int act, unsigned itemId, unsigned page, unsigned index, CView* view) {
    CDataPool* pool = CDataPool::getInsance();
    const bool shop = kind == NavigateAction::LIST_KIND_SHOP;
    // Shop and store each have their own category numbers, so act is only meaningful together with
    // kind.
    const bool arrived = shop ? pool->m_shopInfo.isShopActRequst(act) : pool->m_packageInfo.isPackActRequest(act);
    if (arrived) {
        if (shop)
            NavigateAction::openShopFrame(act, itemId, page, index);
        else
            NavigateAction::openStoreFrame(act, itemId, page, index);
        return;
    }
    // The list belongs to the player, hence the login user's id and WHOSE_OWN_RANCH even while a
    // friend's ranch is shown.
    RanchInfoRequest* request = new RanchInfoRequest(pool->getLoginUserId(), RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
    request->setDelegate(new CStoreAndShopDelegate(kind, act, itemId, page, index, view));
    if (shop)
        request->startShopRequest(static_cast<e_shop_act>(act));
    else
        request->startPackRequest(static_cast<e_package_act>(act));
}

} // namespace

// Only the category of the asked kind is taken from act; the other gets a fixed default. An item
// id wins over a position: with a real id page and index become 0, while page 2, index 5 with
// kNoItem are kept as they are.
CStoreAndShopDelegate::CStoreAndShopDelegate(int kind, int act, unsigned itemId, unsigned page, unsigned index,
                                             CView* view)
    : m_nPackageAct(kind == NavigateAction::LIST_KIND_STORE ? act : PACK_ACT_EGG),
      m_nShopAct(kind == NavigateAction::LIST_KIND_SHOP ? act : SHOP_ACT_ANIMAL),
      m_nPage(itemId == NavigateAction::kNoItem ? page : 0),
      m_nIndex(itemId == NavigateAction::kNoItem ? index : 0), m_nItemId(itemId), m_pView(view), m_nKind(kind) {
    (void)m_pView;
}

// The package itself is not read: the reply only signals that the frame can open. A delegate sent
// for the shop ignores it.
void CStoreAndShopDelegate::didReceviePackage(PackageInfo&) {
    if (m_nKind == NavigateAction::LIST_KIND_STORE)
        NavigateAction::openStoreFrame(m_nPackageAct, m_nItemId, m_nPage, m_nIndex);
}

void CStoreAndShopDelegate::didReceiveShop(ShopInfo&) {
    if (m_nKind == NavigateAction::LIST_KIND_SHOP)
        NavigateAction::openShopFrame(m_nShopAct, m_nItemId, m_nPage, m_nIndex);
}

// ---- NavigateAction's shop and store shortcuts: they send this delegate ----------

void NavigateAction::showShopById(e_shop_act act, unsigned itemId, CView* view) {
    showList(LIST_KIND_SHOP, act, itemId, 0, 0, view);
}

// kNoItem is what makes page and index count.
void NavigateAction::showShopByIndex(e_shop_act act, unsigned page, unsigned index, CView* view) {
    showList(LIST_KIND_SHOP, act, kNoItem, page, index, view);
}

void NavigateAction::showShopToolByType(e_tool_type type, CView* view) {
    // A type without a tool falls back to kNoItem, which opens the tool category at page 0, index
    // 0.
    const tag_base_tool* tool = CDataPool::getInsance()->valueBaseToolByType(type);
    showShopById(SHOP_ACT_TOOL, tool ? tool->Id : kNoItem, view);
}

void NavigateAction::showPackById(e_package_act act, unsigned itemId, CView* view) {
    showList(LIST_KIND_STORE, act, itemId, 0, 0, view);
}

void NavigateAction::showPackByIndex(e_package_act act, unsigned page, unsigned index, CView* view) {
    showList(LIST_KIND_STORE, act, kNoItem, page, index, view);
}

} // namespace GEngine
