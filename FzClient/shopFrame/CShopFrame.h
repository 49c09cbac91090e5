#pragma once
#include "FzClient/commctrl/QvMidFrame.h"
#include "FzClient/shopFrame/GridDataDelegate.h"
#include "FzClient/shopFrame/ShopViews.h"

namespace GEngine {

class CShopItemFrame;
class ShopItemStateFrame;

// The shop (view id 3): the goods browser on the left, the detail panel of the
// selected goods on the right. Refreshes its grid on every show and after replies
// that change the own scene or the shop; every hide starts it afresh.
class CShopFrame : public QvMidFrame {
public:
    static constexpr int kBackgroundTexture = 8072;
    static constexpr int kTitleTexture = 8080;
    static constexpr int kItemFrameId = shopviews::kItemFrameId;
    static constexpr int kItemStateId = shopviews::kItemStateId;
    // The sections it refreshes for on the own ranch (scene and shop).
    static constexpr int kOwnMask = 513;

    CShopFrame();
    ~CShopFrame() override;

    void onCreate() override;
    void frameWillShow() override;
    void frameWillHiden(bool popped) override;
    void frameWillUpdate(int ownMask, int friendMask) override;

    void locationGridById(e_shop_act kind, unsigned objId);
    void locationGridByIndex(e_shop_act kind, unsigned page, unsigned pos);
    void updateShopFrame();

    CShopItemFrame* getItemFrame() const { return m_pItemFrame; }
    ShopItemStateFrame* getItemState() const { return m_pItemState; }

    // The shop screen under the content layer, or null; never makes one.
    static CShopFrame* find();

private:
    CShopItemFrame* m_pItemFrame;
    ShopItemStateFrame* m_pItemState;
};

// The grid's selection to the detail panel.
class UpdateItemState : public GridDataDelegate {
public:
    explicit UpdateItemState(ShopItemStateFrame* panel) : m_pPanel(panel) {}
    void didRecvShopGridData(unsigned index, tag_base_shop_data* item, e_shop_act kind, bool touched) override;
    void didRecvEmptyData(e_package_act packKind, e_shop_act shopKind) override;

private:
    ShopItemStateFrame* m_pPanel;  // a sibling of the grid, in the same screen
};

} // namespace GEngine
