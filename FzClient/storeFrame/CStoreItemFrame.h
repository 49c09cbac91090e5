#pragma once
#include "FzClient/commctrl/CKindTabFrame.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/protocol/RanchInfoDelegate.h"
#include "FzClient/storeFrame/StoreGridFrame.h"

namespace GEngine {


// The store's goods browser: five tabs (eggs, feed, tools, decorations,
// products) over the owned-goods grid.
class CStoreItemFrame : public CKindTabFrame<e_package_act, StoreGridFrame> {
public:
    CStoreItemFrame();
    ~CStoreItemFrame() override;

    void onCreate() override;

    // Shows that kind, or the current one (the eggs tab after a reset).
    void updateStoreGrid(e_package_act kind) { showKind(kind); }
    void updateStoreGrid() { showCurrent(); }

    // The item frame of the store screen, when there is one.
    static CStoreItemFrame* find();

private:
    bool listIsIn(e_package_act kind) const override;
    void askForList(e_package_act kind) override;
    void showOnGrid(e_package_act kind) override;
    int tabOfKind(e_package_act kind) const override;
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
