#pragma once
#include "FzClient/commctrl/TableFrame.h"
#include "FzClient/data/DataTypes.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzClient/storeFrame/PackGridPage.h"

namespace GEngine {

class CButton;
class GridDataDelegate;
struct tag_base_pack_data;

// The player's goods of one package kind, 2 rows of 5 a page with the page
// spinner below and, for products, the compose button: each cell a
// RanchGridCell with the goods' picture, owned count and grade badge. A selected
// cell is handed to the delegate; a kind without goods tells it the list is
// empty. The place on each kind's pages is remembered.
class StoreGridFrame : public TableFrame {
public:
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 194;
    static constexpr int kRowHeight = 72;
    static constexpr int kFooterHeight = 50;
    static constexpr int kComposeId = 403;
    static constexpr int kComposeTexture = 2100079;
    static constexpr int kCellParts = 0x24;  // the value and the badge

    StoreGridFrame();
    ~StoreGridFrame() override;

    void onCreate() override;

    int numberOfRowsInTable() override;
    int NumOfColomnsInTable() override;
    int numberOfPage() override;
    void didSelectRowAt(int page, int position, bool touched) override;
    void didClickedRowAt(int page, int position, bool touched) override;
    CView* getCellView(int position, int page, CView* cell) override;
    int getRowHeight(int tableHeight, int position) override;
    CMaskView* getMaskView(CMaskView* proposed, CView* cell) override;
    CView* getTableFooter(CView* footer, SpinFrame* spinner) override;

    // Owned; the one it replaces is deleted.
    void setGridDataDelegate(GridDataDelegate* delegate);
    GridDataDelegate* getGridDataDelegate() const { return m_pDelegate; }

    // Page 1, position 0 for every kind, the eggs shown, no selection.
    void uiStateReset();
    // Shows that kind, rebuilt at the next layout; an empty list tells the delegate.
    void updateStoreGrid(e_package_act kind);
    // The item's place, or the place asked for, becomes the kind's and the table's.
    void locationGridById(e_package_act kind, unsigned objId);
    void locationGridByIndex(e_package_act kind, unsigned page, unsigned pos);

    e_package_act getPackKind() const { return m_eKind; }
    const PackGridPage& getGridPage() const { return m_gridPage; }
    CButton* getComposeButton() const { return m_pCompose; }
    // The owned goods at that place of the shown kind's list, or null.
    tag_base_pack_data* itemAt(int page, int position) const;

private:
    void place(int page, int pos);

    GridDataDelegate* m_pDelegate;
    e_package_act m_eKind;
    PackGridPage m_gridPage;
    CButton* m_pCompose;
};

// The compose button: the compound dialog.
class ComposeListener : public CUIMouseListener {
public:
    void mouseClicked(const CUIMouseEvent& ev) override;
};

} // namespace GEngine
