#pragma once
#include "FzClient/commctrl/TabItemDelegate.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/protocol/RanchInfoDelegate.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class GridDataDelegate;
class ShopGridFrame;
class TabBar;

// The shop's goods browser: four tabs (animals, feed, tools, decorations) over the
// goods grid, and the top-up button. A tab whose list has not arrived asks the
// server for it and shows it when it comes.
class CShopItemFrame : public CFrame {
public:
    static constexpr int kWidth = 279;
    static constexpr int kHeight = 280;
    static constexpr int kTabBarId = 401;
    static constexpr int kGridId = 402;
    static constexpr int kTopUpId = 403;
    static constexpr int kFirstTabId = 501;
    static constexpr int kTopUpTexture = 8193;

    CShopItemFrame();
    ~CShopItemFrame() override;

    void onCreate() override;

    // The animals tab again at the next show, every place forgotten.
    void uiStateReset();
    // The grid on that item (or place) of the kind, its tab active without telling it.
    void locationGridById(e_shop_act kind, unsigned objId);
    void locationGridByIndex(e_shop_act kind, unsigned page, unsigned pos);
    // Shows that kind, or the current one (the animals tab after a reset).
    void updateShopGrid(e_shop_act kind);
    void updateShopGrid();
    // Given to the grid, which owns it.
    void setGridDataDelegate(GridDataDelegate* delegate);

    // A tab of that kind was chosen (CShopBtnListener).
    void tabChosen(e_shop_act kind);

    TabBar* getTabBar() const { return m_pTabBar; }
    ShopGridFrame* getGrid() const { return m_pGrid; }
    CButton* getTopUpButton() const { return m_pTopUp; }
    e_shop_act getCurKind() const { return m_eCurKind; }
    bool isFresh() const { return m_bFresh; }

    // The item frame of the shop screen, when there is one.
    static CShopItemFrame* find();

private:
    void activateTab(e_shop_act kind);

    TabBar* m_pTabBar;
    ShopGridFrame* m_pGrid;
    CButton* m_pTopUp;
    bool m_bFresh;
    e_shop_act m_eCurKind;
};

// One tab of the strip, with its kind.
class CShopBtnListener : public TabItemDelegate {
public:
    CShopBtnListener(CShopItemFrame* frame, e_shop_act kind) : m_pFrame(frame), m_eKind(kind) {}
    void didTabItemEvent(unsigned index) override;

private:
    CShopItemFrame* m_pFrame;  // owns the tab bar that owns this
    e_shop_act m_eKind;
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
