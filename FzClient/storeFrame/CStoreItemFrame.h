#pragma once
#include "FzClient/commctrl/TabItemDelegate.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/protocol/RanchInfoDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class GridDataDelegate;
class StoreGridFrame;
class TabBar;

// The store's goods browser: five tabs (eggs, feed, tools, decorations,
// products) over the owned-goods grid. A tab whose list has not arrived asks the
// server for it and shows it when it comes.
class CStoreItemFrame : public CFrame {
public:
    static constexpr int kWidth = 279;
    static constexpr int kHeight = 280;
    static constexpr int kTabBarId = 401;
    static constexpr int kGridId = 402;
    static constexpr int kFirstTabId = 501;

    CStoreItemFrame();
    ~CStoreItemFrame() override;

    void onCreate() override;

    // The eggs tab again at the next show, every place forgotten.
    void uiStateReset();
    // The grid on that item (or place) of the kind, its tab active without telling it.
    void locationGridById(e_package_act kind, unsigned objId);
    void locationGridByIndex(e_package_act kind, unsigned page, unsigned pos);
    // Shows that kind, or the current one (the eggs tab after a reset).
    void updateStoreGrid(e_package_act kind);
    void updateStoreGrid();
    // Given to the grid, which owns it.
    void setGridDataDelegate(GridDataDelegate* delegate);

    // A tab of that kind was chosen (CStoreBtnListener).
    void tabChosen(e_package_act kind);

    TabBar* getTabBar() const { return m_pTabBar; }
    StoreGridFrame* getGrid() const { return m_pGrid; }
    e_package_act getCurKind() const { return m_eCurKind; }
    bool isFresh() const { return m_bFresh; }

    // The item frame of the store screen, when there is one.
    static CStoreItemFrame* find();

private:
    void activateTab(e_package_act kind);

    TabBar* m_pTabBar;
    StoreGridFrame* m_pGrid;
    bool m_bFresh;
    e_package_act m_eCurKind;
};

// One tab of the strip, with its kind.
class CStoreBtnListener : public TabItemDelegate {
public:
    CStoreBtnListener(CStoreItemFrame* frame, e_package_act kind) : m_pFrame(frame), m_eKind(kind) {}
    void didTabItemEvent(unsigned index) override;

private:
    CStoreItemFrame* m_pFrame;  // owns the tab bar that owns this
    e_package_act m_eKind;
};

// The reply to a tab's list request: the tab's kind shown, when the store is
// still on top.
class CStoreDelegate : public RanchInfoDelegate {
public:
    explicit CStoreDelegate(e_package_act kind) : m_eKind(kind) {}
    void didReceviePackage(PackageInfo& pack) override;

private:
    e_package_act m_eKind;
};

} // namespace GEngine
