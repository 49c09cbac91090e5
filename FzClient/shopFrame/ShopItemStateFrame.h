#pragma once
#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzClient/shopFrame/ItemStateFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;
class SpinFrame;
struct tag_base_shop_data;

enum e_spin_act {
    SPIN_ACT_INCR = 0,
    SPIN_ACT_DECR = 1,
};

enum e_shop_state_btn_type {
    SHOP_STATE_BTN_PURCHASE = 0,
    SHOP_STATE_BTN_PREVIEW = 1,
};

// The shop's detail panel: the selected goods' name and description (or an
// animal's facts), the count spinner with the total price, the purchase button
// (and the preview button of decorations) and the player's money. It keeps the
// shown goods by kind and id and looks them up again for every step.
//
// Three counts are kept: feed, tools, and one for every other kind. A count is
// an int within 0 .. 32768; totals are worked out in 64 bits.
class ShopItemStateFrame : public ItemStateFrame {
public:
    static constexpr int kWidth = 170;
    static constexpr int kHeight = 265;
    static constexpr int kAnimalPurchaseId = 501;
    static constexpr int kPurchaseTexture = 8128;
    static constexpr int kPreviewTexture = 8137;
    static constexpr int kSpinRowId = 410;

    // The parts built for the shown kind; null where the kind has none.
    struct Widgets {
        CStatic* title = nullptr;
        CTextView* description = nullptr;
        CTextView* facts[6] = {};
        CTextView* days = nullptr;
        CView* actions = nullptr;
        CButton* purchase = nullptr;
        CButton* preview = nullptr;
        SpinFrame* spinner = nullptr;
        CStatic* total = nullptr;
    };

    ShopItemStateFrame();

    // Shows the goods the grid selected (see the class comment); a second touch on
    // the goods shown keeps its count.
    void Update(e_shop_act kind, tag_base_shop_data* item, unsigned index, bool touched);
    // The kind has no goods: the panel empties.
    void emptyShopNotify(e_shop_act kind);
    // Nothing shown, every count 1.
    void uiStateReset();

    // The checks of buying the shown goods, for count pieces.
    int isValidPurchase(long long count = 1) const;
    // The count after one more +, or why not.
    int getValidPurchaseNum(int& count) const;
    // The purchase button: the request, or the reason it cannot go.
    void purchaseObj();
    // A press of + (SPIN_ACT_INCR) or - on the count spinner.
    void didSpinEvent(SpinFrame* spinner, e_spin_act act, CStatic* total);
    // The count row for the goods: 0 when out of reach, and the total.
    void updateShopSpinState(const tag_base_shop_data& item);
    // The purchase's reply: its toast, the money row and the grid refreshed. The
    // goods are those bought (the shown ones when not given).
    void didSuccessPurchaseObj(unsigned gold, unsigned qvb, unsigned num);
    void didSuccessPurchaseObj(unsigned gold, unsigned qvb, int kind, unsigned objId);
    // The shown decoration on the own ranch.
    void previewOrnm();

    e_shop_act getShownKind() const { return m_eShownKind; }
    int getShownIndex() const { return m_nShownIndex; }
    unsigned getShownObjId() const { return m_nShownObjId; }
    // The count of the kind (feed, tools, or the shared one).
    int getCount(int kind) const;
    const Widgets& getWidgets() const { return m_widgets; }

    // The panel of the shop screen, when there is one.
    static ShopItemStateFrame* find();

private:
    int& countOf(int kind);
    // The shown goods, looked up again.
    tag_base_shop_data* shownItem() const;
    void clearWidgets();
    void build(e_shop_act kind);
    void buildFacts();
    void fillTexts(e_shop_act kind, const tag_base_shop_data& item);
    CView* buildCountRow(CView* anchor);
    void showTotal(const tag_base_shop_data& item, int count);
    // QvB short: the top-up box where the channel lets the player pay, else 53443.
    void offerTopUp(bool payable);

    unsigned m_nShownObjId;
    int m_nShownIndex;
    e_shop_act m_eShownKind;
    bool m_bBuilt;
    int m_nFeedNum;
    int m_nToolNum;
    int m_nOtherNum;
    Widgets m_widgets;
};

// The count spinner's steps, with the total label they redraw.
class ShopSpinDelegate : public SpinEventDelegate {
public:
    ShopSpinDelegate(ShopItemStateFrame* panel, CStatic* total) : m_pPanel(panel), m_pTotal(total) {}
    void didIncrEvent(SpinFrame* spinner) override;
    void didDecrEvent(SpinFrame* spinner) override;

private:
    ShopItemStateFrame* m_pPanel;  // holds the spinner that holds this
    CStatic* m_pTotal;             // a sibling of the spinner
};

// The purchase and preview buttons.
class ShopStateBtnListener : public CUIMouseListener {
public:
    ShopStateBtnListener(ShopItemStateFrame* panel, e_shop_state_btn_type kind) : m_pPanel(panel), m_eKind(kind) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    ShopItemStateFrame* m_pPanel;  // holds the button that holds this
    e_shop_state_btn_type m_eKind;
};

// The purchase's reply, for the shop's panel if it is still there; it keeps the
// goods bought, which the panel may no longer show.
class ShopGoodsActionDelegate : public GoodsActionDelegate {
public:
    ShopGoodsActionDelegate(int kind, unsigned objId) : m_nKind(kind), m_nObjId(objId) {}
    void didPurchaseObj(unsigned int gold, unsigned int qvB, unsigned int num) override;

private:
    int m_nKind;
    unsigned m_nObjId;
};

} // namespace GEngine
