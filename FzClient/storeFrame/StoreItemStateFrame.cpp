/*
 * Builds and refreshes the store's detail panel for one selected stack of goods. Update is the way
 * in: it drops and rebuilds the views when the kind changes, then has refreshKind fill in the
 * texts, buttons and count for the goods. Spinner and button presses come back through small
 * listener classes to didSpinEvent and buttonClicked, which change the count or pass the work to
 * m_action. m_action holds the shown kind, index, object id and a count per kind, and m_widgets
 * points to the views built for the kind, null where there is none. The refresh steps test most of
 * those pointers, since one set of steps serves different layouts.
 */
#include "FzClient/storeFrame/StoreItemStateFrame.h"

#include <vector>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/storeFrame/StoreRules.h"
#include "FzClient/storeFrame/StoreViews.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

using namespace storerules;

const int kTextColour = 0x12265E;   // RGB (18, 38, 94)
const int kLabelColour = 0x0F5E38;  // RGB (15, 94, 56)
const int kLabelLength = 5;
const int kDescriptionHeight = 99;
const int kToolDescriptionHeight = 136;
const int kDescriptionStyle = 6;
const int kRowHeight = 32;
// The spinner has this width both in its own row and in the donate area.
const int kSpinWidth = 100;
const int kDonateHeight = 46;
const int kGiveWidth = 48;
const int kStateWidth = 90;
const int kStateHeight = 14;
const int kSaleAllWidth = 80;
const int kMargin = 10;
const int kTouch = 48;
const int kUseTexture = 8129;
const int kBaseFeedUseTexture = 8130;
const int kTakeDownTexture = 8125;
const int kSellTexture = 8126;
const int kHatchTexture = 8127;
const int kShopTexture = 8128;
const int kPreviewTexture = 8137;
const int kSaleAllTexture = 8186;
const int kGiveTexture = 8134;

CDataPool& pool() { return *CDataPool::getInsance(); }

// Accepts a null view because not every layout has a use button: the product layout clears it and
// the donate view never sets it.
void paintButton(CView* v, int texture) {
    if (v) v->setTextureId(texture, std::string());
}

// The goods' tool or decoration record, or null.
const tag_base_tool* baseTool(unsigned id) { return pool().valueBaseToolById(id); }

} // namespace

// The argument is ignored. No goods' views are built here: m_widgets.title stays null, which makes
// the first Update build them.
StoreItemStateFrame::StoreItemStateFrame(bool) {
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
}

// The pointers in m_widgets are plain ones into the view tree, so they are reset together with the
// removal of the views. The null title that results is what makes Update build again and
// refreshShown do nothing. The record goes too, since it describes goods of the kind being taken
// down.
void StoreItemStateFrame::clearWidgets() {
    removeAllStates();
    m_widgets = Widgets();
    m_action.m_pRecord.reset();
}

// ---- building ---------------------------------------------------------------------

void StoreItemStateFrame::createNameTitle() { m_widgets.title = createTitleText(this, std::string()); }

// The title must exist already, as the text is laid out below it. The width is the panel's 170
// less 16, so 154.
void StoreItemStateFrame::createDscpText(int height) {
    CTextView* d = new CTextView(-1);
    d->setAlpha(0.0f);
    d->setFontSize(10);
    d->setTextColor(kTextColour);
    d->setTextViewStyle(kDescriptionStyle);
    d->setSize(kWidth - 16, height);
    d->getLayoutParams()->setMargin(kMargin, 5, 0, 0);
    d->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
    d->getLayoutParams()->addRule(RULE_BELOW, m_widgets.title);
    addChild(d, 0, 0, false);
    m_widgets.description = d;
}

// Adds a full-width row above the anchor with the spinner inside it, and returns the row so that
// the text lines can be stacked on top of it. The spinner's delegate keeps a plain pointer to this
// panel.
CView* StoreItemStateFrame::createStoreSpinState(CView* anchor) {
    CView* row = new CView();
    row->setAlpha(0.0f);
    row->setId(kSpinRowId);
    row->setSize(kWidth, kRowHeight);
    row->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
    row->getLayoutParams()->addRule(RULE_ABOVE, anchor);
    addChild(row, kTouch, kTouch, true);
    m_widgets.spinner = createSpinFrame(row, new StoreSpinDelegate(this));
    m_widgets.spinner->setSize(kSpinWidth, kRowHeight);
    m_widgets.spinner->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, row);
    return row;
}

// Each call makes a new listener bound to this panel, so a press goes straight to buttonClicked
// with the given kind and no lookup of the panel.
tag_state_btn_info StoreItemStateFrame::button(int texture, int viewId, e_store_state_btn_type kind) {
    tag_state_btn_info b;
    b.textureId = texture;
    b.viewId = viewId;
    b.listener = new StoreStateBtnListener(this, kind);
    return b;
}

// The first entry of buttons becomes m_widgets.use, taken as the row's first child. The order of
// the list therefore matters: the entry whose picture the refresh steps change has to come first.
CView* StoreItemStateFrame::actionRow(CView* money, std::vector<tag_state_btn_info>& buttons) {
    CView* row = createActionButton(money, &buttons);
    CButton* first = dynamic_cast<CButton*>(row->firstChildView());
    m_widgets.use = first;
    return row;
}

// A text line of the panel's colours just above (or below) anchor.
CTextView* StoreItemStateFrame::line(CView* anchor, bool above) {
    CTextView* t = createTextView(this, nullptr, -1);
    t->setTextColor(kTextColour);
    t->set2ndColor(kLabelLength, kLabelColour);
    CUIRelativeLayoutParams* lp = t->getLayoutParams();
    lp->m_topMargin = 0;
    lp->addRule(above ? RULE_ABOVE : RULE_BELOW, anchor);
    return t;
}

// The part is built from the bottom up, because each view is anchored to the one below it: money,
// buttons, spinner row, then total, unit price and hatchable count. That is why lines[2] is made
// first and lines[0] last.
void StoreItemStateFrame::createEggState(CView* money) {
    std::vector<tag_state_btn_info> buttons = {button(kHatchTexture, kHatchId, STORE_STATE_BTN_HATCH),
                                               button(kSellTexture, kSellEggsId, STORE_STATE_BTN_ASK_EGGS)};
    CView* row = actionRow(money, buttons);
    // The sell button is found as the sibling after the hatch button, so it has to stay second in
    // the list above.
    m_widgets.sell = dynamic_cast<CButton*>(m_widgets.use->nextSiblingView());
    CView* spin = createStoreSpinState(row);
    m_widgets.lines[2] = line(spin, true);
    m_widgets.lines[1] = line(m_widgets.lines[2], true);
    m_widgets.lines[0] = line(m_widgets.lines[1], true);
}

void StoreItemStateFrame::createPrdtState(CView* money) {
    std::vector<tag_state_btn_info> buttons = {button(kSellTexture, kSellProductsId, STORE_STATE_BTN_ASK_PRODUCTS)};
    CView* row = actionRow(money, buttons);
    // The only button in this row sells, but actionRow has filed it as the use button. It is moved
    // to sell and use is cleared, so that no step takes it for a use button.
    m_widgets.sell = m_widgets.use;
    m_widgets.use = nullptr;
    CView* spin = createStoreSpinState(row);
    CButton* all = createStateBtn(kSaleAllTexture, kSaleAllWidth, kRowHeight);
    all->setId(kSaleAllId);
    all->addMouseListener(new StoreStateBtnListener(this, STORE_STATE_BTN_SALE_ALL_DIALOG));
    all->getLayoutParams()->setMargin(0, 0, 4, 0);
    all->getLayoutParams()->addRule(RULE_PARENT_RIGHT, this);
    // Lines the button up with the spinner row: the spinner sits at the left of the panel and this
    // button at the right.
    all->getLayoutParams()->addRule(RULE_ALIGN_TOP, row);
    addChild(all, 0, 0, true);
    m_widgets.lines[2] = line(spin, true);
    m_widgets.lines[1] = line(m_widgets.lines[2], true);
}

// Feed has no count, prices or state line here, so only the use button is kept in m_widgets. Its
// picture is provisional: updateFeedState paints it by the feed's type.
void StoreItemStateFrame::createFeedState(CView* money) {
    std::vector<tag_state_btn_info> buttons = {button(kUseTexture, kFeedUseId, STORE_STATE_BTN_FEED),
                                               button(kShopTexture, kShopId, STORE_STATE_BTN_SHOP)};
    actionRow(money, buttons);
}

// The state line and the preview button both sit directly above the button row and both start
// hidden. updatePropState then shows the line for pets and cloaks and the preview for tracks.
void StoreItemStateFrame::createPropState(CView* money) {
    std::vector<tag_state_btn_info> buttons = {button(kUseTexture, kToolUseId, STORE_STATE_BTN_TOOL),
                                               button(kShopTexture, kShopId, STORE_STATE_BTN_SHOP)};
    CView* row = actionRow(money, buttons);
    m_widgets.state = line(row, true);
    m_widgets.state->setId(kStateLineId);
    m_widgets.state->getLayoutParams()->m_bottomMargin = 5;
    m_widgets.state->setTextColor(kLabelColour);
    m_widgets.state->setVisible(false);
    CButton* preview = createStateBtn(kPreviewTexture, 0, 0);
    preview->setId(kPreviewId);
    preview->addMouseListener(new StoreStateBtnListener(this, STORE_STATE_BTN_TRACK_PREVIEW));
    preview->getLayoutParams()->setMargin(kMargin, 0, 0, 0);
    preview->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
    preview->getLayoutParams()->addRule(RULE_ABOVE, row);
    preview->setVisible(false);
    addChild(preview, 0, 0, true);
    m_widgets.preview = preview;
}

// Unlike the tool layout, the state line and the preview can be seen together. The line gets a
// fixed size of 90 by 14 and the preview is anchored to its right, so the line has to be made
// first.
void StoreItemStateFrame::createOrnmState(CView* money) {
    std::vector<tag_state_btn_info> buttons = {button(kTakeDownTexture, kOrnmUseId, STORE_STATE_BTN_ORNM),
                                               button(kShopTexture, kShopId, STORE_STATE_BTN_SHOP)};
    CView* row = actionRow(money, buttons);
    m_widgets.state = line(row, true);
    m_widgets.state->setId(kStateLineId);
    m_widgets.state->setSize(kStateWidth, kStateHeight);
    m_widgets.state->setTextColor(kLabelColour);
    CButton* preview = createStateBtn(kPreviewTexture, 0, 0);
    preview->setId(kPreviewId);
    preview->addMouseListener(new StoreStateBtnListener(this, STORE_STATE_BTN_ORNM_PREVIEW));
    preview->getLayoutParams()->addRule(RULE_RIGHT_OF, m_widgets.state);
    preview->getLayoutParams()->addRule(RULE_ABOVE, row);
    addChild(preview, 0, 0, true);
    m_widgets.preview = preview;
}

// Takes the place of the kind's own part, directly above the money. The area is 46 high: the give
// button and the spinner take 32 at the bottom, which leaves 14 for the prompt at the top.
void StoreItemStateFrame::createDonateView(CView* money) {
    CView* area = new CView();
    area->setAlpha(0.0f);
    area->setId(kDonateAreaId);
    area->setSize(kWidth, kDonateHeight);
    area->getLayoutParams()->setMargin(0, 0, 0, 4);
    area->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
    area->getLayoutParams()->addRule(RULE_ABOVE, money);
    addChild(area, kTouch, kTouch, true);

    CTextView* say = createTextView(area, nullptr, -1);
    say->getLayoutParams()->m_topMargin = 0;
    say->getLayoutParams()->addRule(RULE_PARENT_TOP, area);
    say->setText(getErrStr(TEXT_GIVE));

    CButton* give = createStateBtn(kGiveTexture, kGiveWidth, kRowHeight);
    give->setId(kGiveId);
    give->setFontSize(11);
    give->addMouseListener(new StoreStateBtnListener(this, STORE_STATE_BTN_GIFT));
    give->getLayoutParams()->setMargin(kMargin, 0, 0, 0);
    give->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_PARENT_BOTTOM, area);
    area->addChild(give, 0, 0, true);

    m_widgets.spinner = createSpinFrame(area, new StoreSpinDelegate(this));
    m_widgets.spinner->setSize(kSpinWidth, kRowHeight);
    m_widgets.spinner->getLayoutParams()->setMargin(0, 0, kMargin, 0);
    m_widgets.spinner->getLayoutParams()->addRule(RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, area);
    m_widgets.donateArea = area;

    // This text is a child of the panel and not of the area, because updateDonateView hides the
    // area just when this text has to be seen.
    CTextView* refused = createTextView(this, nullptr, kNotGiftableId);
    refused->getLayoutParams()->m_topMargin = 0;
    refused->getLayoutParams()->addRule(RULE_ABOVE, area);
    refused->setText(getErrStr(TEXT_NOT_GIFTABLE));
    m_widgets.notGiftable = refused;
}

// ---- showing ----------------------------------------------------------------------

void StoreItemStateFrame::Update(e_package_act kind, tag_base_pack_data* item, unsigned index, bool touched) {
    StoreAction& a = m_action;
    // Only a touch on the place already shown stops here. A call with touched false goes on, so
    // the same place can be filled again after its goods have changed.
    if (kind == a.m_eShownKind && static_cast<int>(index) == a.m_nShownIndex && touched) return;
    // Without goods or their base record nothing has been altered yet, so the panel goes on
    // showing what it had.
    if (!item || !item->getBaseObj()) return;
    const tag_base_obj* base = item->getBaseObj();
    // Views are kept while the kind stays the same. The other two tests cover a panel that shows
    // the empty notice and one whose views were cleared, where the kind alone may match although
    // there is no title to fill.
    const bool rebuild = kind != a.m_eShownKind || a.m_bEmptyNotice || !m_widgets.title;
    if (rebuild) clearWidgets();
    a.m_bEmptyNotice = false;
    // The object id is compared as well as the place, because other goods can move into the same
    // index when a stack is used up. Comparing with the old values has to come before they are
    // overwritten below.
    if (kind != a.m_eShownKind || static_cast<int>(index) != a.m_nShownIndex || base->Id != a.m_nShownObjId)
        a.m_bChanged = true;
    a.m_nShownObjId = base->Id;
    // The old kind is saved before the new one is stored. When goods are picked within one kind
    // both end up equal, and the count steps use that to tell a new pick from a return to the
    // kind: egg to egg gives equal kinds, feed to egg does not.
    a.m_ePrevKind = a.m_eShownKind;
    a.m_eShownKind = kind;
    CView* money = nullptr;
    if (rebuild) {
        createNameTitle();
        createDscpText(kind == PACK_ACT_TOOL ? kToolDescriptionHeight : kDescriptionHeight);
        money = addBottomState();
        if (a.m_bDonate) createDonateView(money);
        a.m_pRecord.reset(new StoreAction::Record());
    }
    m_widgets.title->setCaption(base->Name);
    m_widgets.description->setText(base->Dscp);
    // Shown index first: the per-kind steps look the goods up again.
    a.m_nShownIndex = static_cast<int>(index);
    // In donate mode createDonateView has already filled the space above the money, so the kind's
    // own part is left out.
    if (rebuild && !a.m_bDonate) {
        switch (kind) {
        case PACK_ACT_EGG: createEggState(money); break;
        case PACK_ACT_PRODUCT: createPrdtState(money); break;
        case PACK_ACT_FEED: createFeedState(money); break;
        case PACK_ACT_TOOL: createPropState(money); break;
        case PACK_ACT_DECORATE: createOrnmState(money); break;
        default: break;
        }
    }
    refreshKind(*item, true);
    updateUserMoneyState();
    // Cleared only after refreshKind has read it. If it stayed set, the next spinner press on eggs
    // would run updateEggState with it and put the count back to 1.
    a.m_bChanged = false;
}

// The kind is recorded even when the notice is already up, so that moving from one empty kind to
// another keeps m_action on the right kind without building the same notice again.
void StoreItemStateFrame::emptyStoreNotify(e_package_act kind) {
    StoreAction& a = m_action;
    a.m_ePrevKind = a.m_eShownKind;
    a.m_eShownKind = kind;
    if (a.m_bEmptyNotice) return;
    clearWidgets();
    // No goods are shown, so the index is set to a value that is no place in a list. A later touch
    // on index 0 then does not count as a touch on the goods shown.
    a.m_nShownIndex = -1;
    CTextView* notice = new CTextView(2);
    notice->setAlpha(0.0f);
    notice->setFontSize(10);
    notice->setTextColor(kTextColour);
    notice->setSize(kWidth, 28);
    notice->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    notice->setText(getErrStr(TEXT_EMPTY));
    addChild(notice, 0, 0, false);
    CButton* shop = NavigateAction::createCommBtn(kShopTexture);
    shop->setId(kEmptyShopId);
    shop->setSize(64, kRowHeight);
    shop->addMouseListener(new StoreStateBtnListener(this, STORE_STATE_BTN_SHOP));
    shop->getLayoutParams()->addRule(RULE_BELOW, notice);
    shop->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, this);
    addChild(shop, 0, 0, true);
    // Makes the next Update rebuild even if its kind is the one recorded here, and so replaces the
    // notice with the goods' views.
    a.m_bEmptyNotice = true;
}

void StoreItemStateFrame::uiStateReset() {
    clearWidgets();
    m_action.init();
}

// Donate mode is tested first, since its view is the same for each kind. selected is true when
// called from Update and false from refreshShown; only the product step makes use of it.
void StoreItemStateFrame::refreshKind(const tag_base_pack_data& item, bool selected) {
    if (m_action.m_bDonate) {
        updateDonateView(item);
        return;
    }
    switch (m_action.m_eShownKind) {
    case PACK_ACT_EGG: updateEggState(); break;
    case PACK_ACT_PRODUCT: updatePrdtState(item, selected); break;
    case PACK_ACT_FEED: updateFeedState(); break;
    case PACK_ACT_TOOL: updatePropState(); break;
    case PACK_ACT_DECORATE: updateOrnmState(); break;
    default: break;
    }
}

// A null title means that the panel is cleared or shows the empty notice, so there is nothing to
// fill. Passing false keeps the product count the player has set, apart from the clamp to the
// stack as it is now.
void StoreItemStateFrame::refreshShown() {
    const tag_base_pack_data* item = m_action.shownItem();
    if (!item || !m_widgets.title) return;
    refreshKind(*item, false);
    updateUserMoneyState();
}

// Kinds without a spinner leave the pointer null, and the call then does nothing.
void StoreItemStateFrame::showCount(int count) {
    if (m_widgets.spinner) m_widgets.spinner->setSpinNum(count);
}

void StoreItemStateFrame::showPrices(const tag_base_pack_data& item, int count) {
    // The price is widened before the multiplication, so the product is formed in 64 bits:
    // 3,000,000 times 1,000 is 3,000,000,000, more than a signed 32-bit int holds.
    const long long total = static_cast<long long>(item.uPrice) * count;
    if (m_widgets.lines[1]) m_widgets.lines[1]->setText(getFmtStr(TEXT_UNIT_PRICE, item.uPrice, total));
    if (m_widgets.lines[2]) m_widgets.lines[2]->setText(getFmtStr(TEXT_TOTAL_PRICE, total, count));
}

// Runs after a selection, after a refresh and after each spinner step that changes the count. It
// looks the goods up again through m_action instead of taking them as an argument, so the shown
// kind and index must be set before the call.
void StoreItemStateFrame::updateEggState() {
    StoreAction& a = m_action;
    const tag_base_pack_data* item = a.shownItem();
    if (!item) return;
    // Eggs with a price of 0 get no sell button.
    if (m_widgets.sell) m_widgets.sell->setVisible(item->uPrice != 0);
    // A reference into m_action: what is assigned below is the stored count that selling and later
    // refreshes start from, not a local copy.
    int& count = a.countOf(PACK_ACT_EGG);
    if (m_widgets.spinner) {
        // Picking other eggs within the kind starts again at 1. Coming back from another kind
        // keeps the stored count: with 4 set, a look at the feed and a return still gives 4, if
        // that many are owned.
        if (a.m_bChanged && a.m_ePrevKind == a.m_eShownKind) {
            count = 1;
        } else if (a.m_bHatched) {
            count = 1;
            a.m_bHatched = false;
        }
        // The stack may have shrunk since the count was stored, so it is brought back into range
        // before it is shown and priced.
        count = clampToOwned(count, item->uNum);
        showCount(count);
    }
    CDataPool& p = pool();
    const AnimalData& own = p.getAnimalData(WHOSE_OWN_RANCH);
    const tag_base_animal_info* kind = p.valueBaseAnimalById(a.m_nShownObjId);
    // The limit depends on the player's own ranch and the animal's star as well as on the eggs
    // owned. A missing animal record counts as star 0.
    const int hatchable =
        hatchableCount(own.getAnimalSize(), own.getLeavePopulation(), kind ? kind->Star : 0, item->uNum);
    if (m_widgets.lines[0]) m_widgets.lines[0]->setText(getFmtStr(TEXT_HATCHABLE, hatchable));
    showPrices(*item, count);
}

void StoreItemStateFrame::updatePrdtState(const tag_base_pack_data& item, bool selected) {
    StoreAction& a = m_action;
    int& count = a.countOf(PACK_ACT_PRODUCT);
    // Products start at the whole stack, not at 1. With 12 owned, picking them from within the
    // kind gives 12; coming from another kind with 5 stored keeps 5, while a stored 1 or less
    // counts as not set and gives 12. Spinner steps pass selected as false, otherwise each press
    // would jump back to the full stack.
    if (selected && (a.m_ePrevKind == a.m_eShownKind || count <= 1)) count = static_cast<int>(item.uNum);
    count = clampToOwned(count, item.uNum);
    showCount(count);
    showPrices(item, count);
}

// The type is also put into the record for m_action's use. Type 0, which a missing feed record
// gives as well, gets the base feed picture on the use button.
void StoreItemStateFrame::updateFeedState() {
    const tag_base_feed* feed = pool().valueBaseFeedById(m_action.m_nShownObjId);
    const int type = feed ? feed->Type : 0;
    if (m_action.m_pRecord) m_action.m_pRecord->feedType = type;
    paintButton(m_widgets.use, type != 0 ? kUseTexture : kBaseFeedUseTexture);
}

// Only pets and cloaks can be active, which means that their id equals the one in the player's
// data. The state line is shown for these two types alone, and the use button changes to the
// take-down picture while the tool is active.
void StoreItemStateFrame::updatePropState() {
    const tag_base_tool* tool = baseTool(m_action.m_nShownObjId);
    const int type = tool ? tool->Type : 0;
    if (m_action.m_pRecord) m_action.m_pRecord->toolType = type;
    const tag_user_info& me = pool().m_myUserInfo;
    const bool worn = type == TOOL_PET || type == TOOL_CLOAK;
    const bool active = (type == TOOL_PET && me.uPetID == m_action.m_nShownObjId) ||
                        (type == TOOL_CLOAK && me.uCloakID == m_action.m_nShownObjId);
    if (m_widgets.state) {
        m_widgets.state->setVisible(worn);
        if (worn) m_widgets.state->setText(getErrStr(active ? TEXT_TOOL_ON : TEXT_TOOL_OFF));
    }
    paintButton(m_widgets.use, active ? kTakeDownTexture : kUseTexture);
    if (m_widgets.preview) m_widgets.preview->setVisible(type == TOOL_TRACK);
}

// A scene is compared with the ranch's scene id and anything else with its totem id. The result
// drives the state text, the button picture and the preview, which is hidden for an ornament
// already in use.
void StoreItemStateFrame::updateOrnmState() {
    CDataPool& p = pool();
    const tag_base_scene_info* scene = p.valueBaseSceneById(m_action.m_nShownObjId);
    const int type = scene ? scene->Type : 0;
    const tag_scene_info& own = p.getSceneInfo(WHOSE_OWN_RANCH);
    const bool inUse = type == SCENE_TYPE_SCENE ? own.uSceneID == m_action.m_nShownObjId
                                                : own.uTotemID == m_action.m_nShownObjId;
    if (m_action.m_pRecord) {
        m_action.m_pRecord->inUse = inUse;
        m_action.m_pRecord->sceneType = type;
    }
    if (m_widgets.state) m_widgets.state->setText(getErrStr(inUse ? TEXT_ORNM_ON : TEXT_ORNM_OFF));
    paintButton(m_widgets.use, inUse ? kTakeDownTexture : kUseTexture);
    if (m_widgets.preview) m_widgets.preview->setVisible(!inUse);
}

void StoreItemStateFrame::updateDonateView(const tag_base_pack_data& item) {
    // donateArea is null when donate mode was switched on while a normal layout is still up. The
    // mode only changes the views at the next rebuild, so until then there is nothing to fill
    // here.
    if (!m_widgets.donateArea) return;
    m_widgets.donateArea->setVisible(item.uGift == 1);
    if (m_widgets.notGiftable) m_widgets.notGiftable->setVisible(item.uGift == 0);
    // Goods that can't be given leave the stored count as it is.
    if (item.uGift == 0) return;
    int& count = m_action.countOf(m_action.m_eShownKind);
    // The same rule as for eggs: a new pick within the kind starts at 1, while a change of kind
    // keeps that kind's stored count.
    if (m_action.m_ePrevKind == m_action.m_eShownKind && m_action.m_bChanged) count = 1;
    count = clampToOwned(count, item.uNum);
    showCount(count);
}

// The goods are looked up at each press, so the step is limited by the stack as it is now. Feed in
// donate mode is the one case that asks spinCount for bulk steps.
void StoreItemStateFrame::didSpinEvent(SpinFrame* spinner, e_store_spin_act act) {
    StoreAction& a = m_action;
    tag_base_pack_data* item = a.shownItem();
    if (!item) return;
    int& count = a.countOf(a.m_eShownKind);
    const bool bulk = a.m_bDonate && a.m_eShownKind == PACK_ACT_FEED;
    const int next = spinCount(count, item->uNum, act == STORE_SPIN_INCR, bulk);
    // An unchanged count, as at the end of the range, needs no redraw.
    if (next == count) return;
    count = next;
    if (spinner) spinner->setSpinNum(count);
    // The donate view has no price or hatchable lines, so the spinner's number is all there is to
    // update.
    if (a.m_bDonate) return;
    if (a.m_eShownKind == PACK_ACT_EGG) updateEggState();
    if (a.m_eShownKind == PACK_ACT_PRODUCT) updatePrdtState(*item, false);
}

// kind is passed by value because hiding a message box can destroy the listener that made the
// call. The cases that hide the box do so before the action runs, and nothing after that goes back
// to the listener.
void StoreItemStateFrame::buttonClicked(e_store_state_btn_type kind) {
    StoreAction& a = m_action;
    switch (kind) {
    case STORE_STATE_BTN_SALE:
        if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
        a.saleObj();
        return;
    case STORE_STATE_BTN_HATCH: a.hatchAnimal(new FeedLeverUnEnoughListener()); return;
    case STORE_STATE_BTN_FEED: a.useFeed(); return;
    case STORE_STATE_BTN_SHOP: a.gotoShop(); return;
    case STORE_STATE_BTN_TRACK_PREVIEW: a.preivewTrack(); return;
    case STORE_STATE_BTN_TOOL: a.useProp(); return;
    case STORE_STATE_BTN_GIFT: a.giftObj(); return;
    case STORE_STATE_BTN_COMPOSE: a.gotoCompose(); return;
    case STORE_STATE_BTN_SALE_ALL_DIALOG: a.showSaleAllDialog(); return;
    case STORE_STATE_BTN_ORNM_PREVIEW: a.previewOrnm(); return;
    case STORE_STATE_BTN_ORNM: a.useOrnm(); return;
    case STORE_STATE_BTN_SALE_ALL:
        if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
        a.sallAllObj();
        return;
    // This only opens the question. The box's button carries a listener without a panel, and
    // pressing it comes back here as STORE_STATE_BTN_SALE, which does the selling.
    case STORE_STATE_BTN_ASK_EGGS: a.askSaleEggs(new StoreStateBtnListener(nullptr, STORE_STATE_BTN_SALE)); return;
    case STORE_STATE_BTN_ASK_PRODUCTS:
        a.askSaleProducts(new StoreStateBtnListener(nullptr, STORE_STATE_BTN_SALE));
        return;
    }
}

// The cast gives null when the part with that id is not a StoreItemStateFrame, so callers have to
// test the result.
StoreItemStateFrame* StoreItemStateFrame::find() {
    return dynamic_cast<StoreItemStateFrame*>(storeviews::storePart(storeviews::kItemStateId));
}

// ---- listeners --------------------------------------------------------------------

void StoreSpinDelegate::didIncrEvent(SpinFrame* spinner) {
    if (m_pPanel) m_pPanel->didSpinEvent(spinner, STORE_SPIN_INCR);
}

// Differs from the increase only in the direction passed on; the limits are applied in
// didSpinEvent.
void StoreSpinDelegate::didDecrEvent(SpinFrame* spinner) {
    if (m_pPanel) m_pPanel->didSpinEvent(spinner, STORE_SPIN_DECR);
}

// A listener made with a panel uses it directly, one made with null looks it up at the press. If
// the store screen has gone by then, the press does nothing.
void StoreStateBtnListener::mouseClicked(const CUIMouseEvent&) {
    // A box's button: the box owns this listener and goes when it is hidden, so
    // nothing of this is read after the panel's step.
    StoreItemStateFrame* panel = m_pPanel ? m_pPanel : StoreItemStateFrame::find();
    const e_store_state_btn_type kind = m_eKind;
    if (panel) panel->buttonClicked(kind);
}

// Hatches first and hides the box last. The box is hidden even when no panel is found, so it can't
// stay up after its button is pressed.
void FeedLeverUnEnoughListener::mouseClicked(const CUIMouseEvent&) {
    // The box owns this listener: nothing of it is used once the box is hidden.
    if (StoreItemStateFrame* panel = StoreItemStateFrame::find()) panel->getAction().forceHatchAnimal();
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
}

} // namespace GEngine
