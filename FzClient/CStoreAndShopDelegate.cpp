#include "FzClient/CStoreAndShopDelegate.h"

#include "FzClient/NavigateAction.h"

namespace GEngine {

CStoreAndShopDelegate::CStoreAndShopDelegate(int kind, int act, unsigned itemId, unsigned page, unsigned index,
                                             CView* view)
    : m_nPackageAct(kind == NavigateAction::LIST_KIND_STORE ? act : PACK_ACT_EGG),
      m_nShopAct(kind == NavigateAction::LIST_KIND_SHOP ? act : SHOP_ACT_ANIMAL),
      m_nPage(itemId == NavigateAction::kNoItem ? page : 0),
      m_nIndex(itemId == NavigateAction::kNoItem ? index : 0), m_nItemId(itemId), m_pView(view), m_nKind(kind) {
    (void)m_pView;
}

void CStoreAndShopDelegate::didReceviePackage(PackageInfo&) {
    if (m_nKind == NavigateAction::LIST_KIND_STORE)
        NavigateAction::openStoreFrame(m_nPackageAct, m_nItemId, m_nPage, m_nIndex);
}

void CStoreAndShopDelegate::didReceiveShop(ShopInfo&) {
    if (m_nKind == NavigateAction::LIST_KIND_SHOP)
        NavigateAction::openShopFrame(m_nShopAct, m_nItemId, m_nPage, m_nIndex);
}

} // namespace GEngine
