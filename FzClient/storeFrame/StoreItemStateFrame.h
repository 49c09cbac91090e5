#pragma once
#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/shopFrame/ItemStateFrame.h"
#include "FzClient/storeFrame/StoreAction.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;
class SpinFrame;
struct tag_base_pack_data;

enum e_store_spin_act {
    STORE_SPIN_INCR = 0,
    STORE_SPIN_DECR = 1,
};

// The store panel's buttons (StoreStateBtnListener).
enum e_store_state_btn_type {
    STORE_STATE_BTN_SALE = 1,
    STORE_STATE_BTN_HATCH = 2,
    STORE_STATE_BTN_FEED = 3,
    STORE_STATE_BTN_SHOP = 4,
    STORE_STATE_BTN_TRACK_PREVIEW = 5,
    STORE_STATE_BTN_TOOL = 6,
    STORE_STATE_BTN_GIFT = 7,
    STORE_STATE_BTN_COMPOSE = 8,
    STORE_STATE_BTN_SALE_ALL_DIALOG = 9,
    STORE_STATE_BTN_ORNM_PREVIEW = 10,
    STORE_STATE_BTN_ORNM = 11,
    STORE_STATE_BTN_SALE_ALL = 12,
    STORE_STATE_BTN_ASK_EGGS = 13,
    STORE_STATE_BTN_ASK_PRODUCTS = 14,
};

// The store's detail panel: the owned goods selected in the grid with their name
// and description, the kind's own lines and buttons, the count spinner where a
// count matters and the player's money; in donate mode the give view instead of
// the kind's own part. Counts are ints kept within the owned stack.
class StoreItemStateFrame : public ItemStateFrame {
public:
    static constexpr int kWidth = 170;
    static constexpr int kHeight = 265;
    static constexpr int kSpinRowId = 410;
    static constexpr int kDonateAreaId = 100;
    static constexpr int kNotGiftableId = 110;
    static constexpr int kHatchId = 501;
    static constexpr int kSellEggsId = 502;
    static constexpr int kSellProductsId = 504;
    static constexpr int kFeedUseId = 102;
    static constexpr int kToolUseId = 503;
    static constexpr int kOrnmUseId = 117;
    static constexpr int kShopId = 118;
    static constexpr int kSaleAllId = 119;
    static constexpr int kPreviewId = 120;
    static constexpr int kGiveId = 121;
    static constexpr int kStateLineId = 122;
    static constexpr int kEmptyShopId = 123;
    enum : int {
        TEXT_HATCHABLE = 53304,
        TEXT_UNIT_PRICE = 53305,
        TEXT_TOTAL_PRICE = 53306,
        TEXT_EMPTY = 41024,
        TEXT_GIVE = 53294,
        TEXT_NOT_GIFTABLE = 53295,
        TEXT_TOOL_ON = 53366,
        TEXT_TOOL_OFF = 53367,
        TEXT_ORNM_ON = 53368,
        TEXT_ORNM_OFF = 53369,
    };

    // The parts built for the shown kind; null where the kind has none.
    struct Widgets {
        CStatic* title = nullptr;
        CTextView* description = nullptr;
        CTextView* lines[3] = {};  // hatchable, unit price, total (bottom up: total first)
        SpinFrame* spinner = nullptr;
        CButton* use = nullptr;
        CButton* sell = nullptr;
        CButton* preview = nullptr;
        CTextView* state = nullptr;
        CView* donateArea = nullptr;
        CTextView* notGiftable = nullptr;
    };

    explicit StoreItemStateFrame(bool unused = false);

    // Shows the goods the grid selected; a second touch on the goods shown keeps
    // everything as it is.
    void Update(e_package_act kind, tag_base_pack_data* item, unsigned index, bool touched);
    // The kind has no goods: the empty-store notice with the way to the shop.
    void emptyStoreNotify(e_package_act kind);
    // Donate mode from the next rebuild on.
    void switchToDonate(bool donate) { m_action.m_bDonate = donate; }
    // Nothing shown, donate mode off, every count 1.
    void uiStateReset();
    // The shown goods' lines again (after a reply changed them).
    void refreshShown();

    void updateEggState();
    void updatePrdtState(const tag_base_pack_data& item, bool selected);
    void updateFeedState();
    void updatePropState();
    void updateOrnmState();
    void updateDonateView(const tag_base_pack_data& item);
    // A press of + or - on the count spinner.
    void didSpinEvent(SpinFrame* spinner, e_store_spin_act act);
    // A button of the panel (or of its boxes) by its kind.
    void buttonClicked(e_store_state_btn_type kind);

    StoreAction& getAction() { return m_action; }
    const StoreAction& getAction() const { return m_action; }
    const Widgets& getWidgets() const { return m_widgets; }

    // The panel of the store screen, when there is one.
    static StoreItemStateFrame* find();

private:
    void clearWidgets();
    void createNameTitle();
    void createDscpText(int height);
    CView* createStoreSpinState(CView* anchor);
    CView* actionRow(CView* money, std::vector<tag_state_btn_info>& buttons);
    tag_state_btn_info button(int texture, int viewId, e_store_state_btn_type kind);
    CTextView* line(CView* anchor, bool above);
    void createEggState(CView* money);
    void createPrdtState(CView* money);
    void createFeedState(CView* money);
    void createPropState(CView* money);
    void createOrnmState(CView* money);
    void createDonateView(CView* money);
    // The kind's own lines and buttons for the shown goods.
    void refreshKind(const tag_base_pack_data& item, bool selected);
    void showPrices(const tag_base_pack_data& item, int count);
    void showCount(int count);

    StoreAction m_action;
    Widgets m_widgets;
};

// The count spinner's steps.
class StoreSpinDelegate : public SpinEventDelegate {
public:
    explicit StoreSpinDelegate(StoreItemStateFrame* panel) : m_pPanel(panel) {}
    void didIncrEvent(SpinFrame* spinner) override;
    void didDecrEvent(SpinFrame* spinner) override;

private:
    StoreItemStateFrame* m_pPanel;  // holds the spinner that holds this
};

// A button of the panel; a box's button (no panel given) finds the store's panel
// again when it is pressed.
class StoreStateBtnListener : public CUIMouseListener {
public:
    StoreStateBtnListener(StoreItemStateFrame* panel, e_store_state_btn_type kind) : m_pPanel(panel), m_eKind(kind) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    StoreItemStateFrame* m_pPanel;
    e_store_state_btn_type m_eKind;
};

// The box of a kind above the player's level: its button hatches all the same.
class FeedLeverUnEnoughListener : public CUIMouseListener {
public:
    void mouseClicked(const CUIMouseEvent& ev) override;
};

} // namespace GEngine
