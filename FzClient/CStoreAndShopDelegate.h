#pragma once
#include "FzClient/protocol/RanchInfoDelegate.h"

namespace GEngine {

class CView;

// Where to open the shop or the store once the list it asked for has arrived:
// the category, and the item id or the page and position. On the HTTP worker,
// under the game lock.
class CStoreAndShopDelegate : public RanchInfoDelegate {
public:
    // kind: NavigateAction::LIST_KIND_SHOP (512) or LIST_KIND_STORE (256); act is
    // that list's category. itemId NavigateAction::kNoItem: page and index say
    // where. view is the caller's and is only kept.
    CStoreAndShopDelegate(int kind, int act, unsigned itemId, unsigned page, unsigned index, CView* view);

    void didReceviePackage(PackageInfo& package) override;
    void didReceiveShop(ShopInfo& shop) override;

    int getKind() const { return m_nKind; }
    int getPackageAct() const { return m_nPackageAct; }
    int getShopAct() const { return m_nShopAct; }
    unsigned getItemId() const { return m_nItemId; }
    unsigned getPage() const { return m_nPage; }
    unsigned getIndex() const { return m_nIndex; }

private:
    int m_nPackageAct;
    int m_nShopAct;
    unsigned m_nPage;
    unsigned m_nIndex;
    unsigned m_nItemId;
    CView* m_pView;
    int m_nKind;
};

} // namespace GEngine
