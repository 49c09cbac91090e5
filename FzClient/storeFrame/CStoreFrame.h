#pragma once
#include "FzClient/commctrl/QvMidFrame.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/shopFrame/GridDataDelegate.h"
#include "FzClient/storeFrame/StoreViews.h"

namespace GEngine {

class CStoreItemFrame;
class StoreItemStateFrame;

// The store (view id 4): the player's goods by kind on the left, the detail panel
// of the selected goods on the right. Refreshes its grid on every show and after
// replies that change the own scene or the pack; only leaving it (a pop) starts
// it afresh, so a screen pushed over it finds it as it was.
class CStoreFrame : public QvMidFrame {
public:
    static constexpr int kBackgroundTexture = 8072;
    static constexpr int kTitleTexture = 8079;
    static constexpr int kItemFrameId = storeviews::kItemFrameId;
    static constexpr int kItemStateId = storeviews::kItemStateId;
    // The sections it refreshes for on the own ranch (scene and pack).
    static constexpr int kOwnMask = 257;

    CStoreFrame();
    ~CStoreFrame() override;

    void onCreate() override;
    void frameWillShow() override;
    void frameWillHiden(bool popped) override;
    void frameWillUpdate(int ownMask, int friendMask) override;

    void locationGridById(e_package_act kind, unsigned objId);
    void locationGridByIndex(e_package_act kind, unsigned page, unsigned pos);
    // The panel's donate mode (giving goods to the friend visited).
    void switchToDonate(bool donate);

    CStoreItemFrame* getItemFrame() const { return m_pItemFrame; }
    StoreItemStateFrame* getItemState() const { return m_pItemState; }

    // The store screen under the content layer, or null; never makes one.
    static CStoreFrame* find();

private:
    CStoreItemFrame* m_pItemFrame;
    StoreItemStateFrame* m_pItemState;
};

// The grid's selection to the detail panel.
class UpdateStoreItemState : public GridDataDelegate {
public:
    explicit UpdateStoreItemState(StoreItemStateFrame* panel) : m_pPanel(panel) {}
    void didRecvStoreGridData(unsigned index, tag_base_pack_data* item, e_package_act kind, bool touched) override;
    void didRecvEmptyData(e_package_act packKind, e_shop_act shopKind) override;

private:
    StoreItemStateFrame* m_pPanel;  // a sibling of the grid, in the same screen
};

} // namespace GEngine
