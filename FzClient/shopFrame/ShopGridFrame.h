#pragma once
#include "FzClient/commctrl/TableFrame.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/shopFrame/ShopGridPage.h"

namespace GEngine {

class GridDataDelegate;
struct tag_base_shop_data;

// The shop's goods of one kind, 2 rows of 5 a page with the page spinner below:
// each cell a RanchGridCell with the goods' picture, price, level, marks and grade
// badge. A selected cell is handed to the delegate; a kind without goods tells it
// the list is empty. The place on each kind's pages is remembered.
class ShopGridFrame : public TableFrame {
public:
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 194;
    static constexpr int kRowHeight = 72;
    static constexpr int kFooterHeight = 50;
    static constexpr int kMaskTexture = 8096;

    ShopGridFrame();
    ~ShopGridFrame() override;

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

    // Page 1, position 0 for every kind, the animals shown, no selection.
    void uiStateReset();
    // Shows that kind, rebuilt at the next layout; an empty list tells the delegate.
    void updateShopGrid(e_shop_act kind);
    // The item's place, or the place asked for, becomes the kind's and the table's.
    void locationGridById(e_shop_act kind, unsigned objId);
    void locationGridByIndex(e_shop_act kind, unsigned page, unsigned pos);

    e_shop_act getShopKind() const { return m_eKind; }
    const ShopGridPage& getGridPage() const { return m_gridPage; }
    // The goods at that place of the shown kind's list, or null.
    tag_base_shop_data* itemAt(int page, int position) const;

private:
    void place(int page, int pos);

    GridDataDelegate* m_pDelegate;
    e_shop_act m_eKind;
    ShopGridPage m_gridPage;
};

} // namespace GEngine
