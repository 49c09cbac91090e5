#pragma once
#include "FzClient/commctrl/CKindTabFrame.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/protocol/RanchInfoDelegate.h"
#include "FzClient/shopFrame/ShopGridFrame.h"

namespace GEngine {

class CButton;

// The shop's goods browser: four tabs (animals, feed, tools, decorations) over the
// goods grid, and the top-up button.
class CShopItemFrame : public CKindTabFrame<e_shop_act, ShopGridFrame> {
public:
    static constexpr int kTopUpId = 403;
    static constexpr int kTopUpTexture = 8193;

    CShopItemFrame();
    ~CShopItemFrame() override;

    void onCreate() override;

    // Shows that kind, or the current one (the animals tab after a reset).
    void updateShopGrid(e_shop_act kind) { showKind(kind); }
    void updateShopGrid() { showCurrent(); }

    CButton* getTopUpButton() const { return m_pTopUp; }

    // The item frame of the shop screen, when there is one.
    static CShopItemFrame* find();

private:
    bool listIsIn(e_shop_act kind) const override;
    void askForList(e_shop_act kind) override;
    void showOnGrid(e_shop_act kind) override;
    int tabOfKind(e_shop_act kind) const override;

    CButton* m_pTopUp;
};

// The reply to a tab's list request: the tab's kind shown, when the shop is still there.
class CShopDelegate : public RanchInfoDelegate {
public:
    explicit CShopDelegate(e_shop_act kind) : m_eKind(kind) {}
    void didReceiveShop(ShopInfo& shop) override;

private:
    e_shop_act m_eKind;
};

} // namespace GEngine
