/*
 * Shows the selected goods in the shop's detail panel and carries out count changes, purchases and
 * previews. Update is the way in: it rebuilds the widgets when the kind changes, fills the texts,
 * then fits the count and total to the goods. Spinner and button listeners call back into
 * didSpinEvent, purchaseObj and previewOrnm, which look the goods up again by kind and id. A
 * purchase ends in a request whose delegate finds the panel anew when the answer comes. The widget
 * pointers are valid only between build and clearWidgets.
 */
#include "FzClient/shopFrame/ShopItemStateFrame.h"

#include <vector>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/dialog/PayDialogBtnListener.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/PreviewFrame.h"
#include "FzClient/shopFrame/ShopRules.h"
#include "FzClient/shopFrame/ShopViews.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

using namespace shoprules;

// The animal's facts: text, the length of its label, and the value.
enum : int {
    TEXT_GROWTH = 53085,
    TEXT_STAR = 53086,
    TEXT_SEASON = 53088,
    TEXT_PRODUCT = 53089,
    TEXT_GOLD = 53090,
    TEXT_EXP = 53091,
    TEXT_DAYS = 53092,
};
// In the order of facts[]. A label whose text changes length needs its number changed here too, or
// the label colour ends in the wrong place.
const int kFactLabel[6] = {4, 4, 5, 4, 6, 5};
const int kFactLabelColour = 0x0F5E38;
const int kDescriptionHeight = 100;
const int kDescriptionStyle = 6;
const int kDaysWidth = 160;
const int kDaysHeight = 14;
const int kHalfLine = 70;
const int kRowHeight = 32;
const int kTotalWidth = 80;
const int kTouch = 48;

CDataPool& pool() { return *CDataPool::getInsance(); }

void toast(const std::string& text) {
    if (IErrorPresenter* p = getErrorPresenter()) p->showToast(text, -1, false);
}

std::string nameOf(int kind, unsigned objId) {
    const tag_base_obj* base = baseGoods(pool().getBaseData(), kind, objId);
    return base ? base->Name : std::string();
}

} // namespace

// Index -1 means that nothing is shown, and shownItem then gives null whatever the id says.
ShopItemStateFrame::ShopItemStateFrame()
    : m_nShownObjId(0), m_nShownIndex(-1), m_eShownKind(static_cast<e_shop_act>(0)), m_bBuilt(false), m_nFeedNum(1),
      m_nToolNum(1), m_nOtherNum(1) {
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
}

// Feed and tools each have a count of their own; every other kind shares m_nOtherNum. The result
// is a reference, so callers change the stored count through it.
int& ShopItemStateFrame::countOf(int kind) {
    if (kind == SHOP_ACT_FEED) return m_nFeedNum;
    if (kind == SHOP_ACT_TOOL) return m_nToolNum;
    return m_nOtherNum;
}

int ShopItemStateFrame::getCount(int kind) const { return const_cast<ShopItemStateFrame*>(this)->countOf(kind); }

// Looks the goods up on every call and keeps no pointer between calls, so callers have to expect
// null when the id is no longer in the list.
tag_base_shop_data* ShopItemStateFrame::shownItem() const {
    if (m_nShownIndex < 0) return nullptr;
    return pool().m_shopInfo.getShopVecElementById(m_eShownKind, m_nShownObjId);
}

// The child views go, so the pointers to them are cleared in the same step. With m_bBuilt false,
// the next Update that gets past its checks builds again, even for the same kind.
void ShopItemStateFrame::clearWidgets() {
    removeAllStates();
    m_widgets = Widgets();
    m_bBuilt = false;
}

// ---- building ---------------------------------------------------------------------

void ShopItemStateFrame::buildFacts() {
    CTextView** f = m_widgets.facts;
    // The first two facts share the line under the title, each 70 wide, the second to the right of
    // the first. The other four stack below, each anchored to the one before it. setSize is given
    // the height the text already has, so only the width changes.
    f[0] = createTextView(this, m_widgets.title, -1);
    f[0]->setSize(kHalfLine, f[0]->getLayoutParams()->m_height);
    f[1] = createTextView(this, m_widgets.title, -1);
    f[1]->setSize(kHalfLine, f[1]->getLayoutParams()->m_height);
    f[1]->getLayoutParams()->addRule(RULE_RIGHT_OF, f[0]);
    f[1]->getLayoutParams()->m_leftMargin = 0;
    CView* above = f[0];
    for (int i = 2; i < 6; ++i) {
        f[i] = createTextView(this, above, -1);
        above = f[i];
    }
    for (int i = 0; i < 6; ++i) f[i]->set2ndColor(kFactLabel[i], kFactLabelColour);
}

CView* ShopItemStateFrame::buildCountRow(CView* anchor) {
    CView* row = new CView();
    row->setAlpha(0.0f);
    row->setId(kSpinRowId);
    row->setSize(kWidth, kRowHeight);
    row->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
    row->getLayoutParams()->addRule(RULE_ABOVE, anchor);
    addChild(row, kTouch, kTouch, true);

    // The total is made before the spinner because the spinner's delegate takes it, but it is
    // added to the row after it because its place is to the right of the spinner.
    m_widgets.total = new CStatic();
    m_widgets.total->setStyle(STATIC_TEXT_CENTER);
    m_widgets.total->setSize(kTotalWidth, kRowHeight);
    m_widgets.spinner = createSpinFrame(row, new ShopSpinDelegate(this, m_widgets.total));
    m_widgets.spinner->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, row);
    m_widgets.total->getLayoutParams()->addRule(RULE_RIGHT_OF | RULE_CENTER_VERTICAL, m_widgets.spinner);
    row->addChild(m_widgets.total, 0, 0, false);
    return row;
}

// Lays the panel out from both ends: the title and texts from the top, the rows from the bottom.
// The money row comes first, the action row stands on it, and the count row or the days line
// stands on the action row, so each anchor exists before it is used. Decorations get the preview
// button and the days line in place of a count row, which leaves spinner and total unset for them.
void ShopItemStateFrame::build(e_shop_act kind) {
    clearWidgets();
    m_widgets.title = createTitleText(this, std::string());
    if (kind == SHOP_ACT_ANIMAL) {
        buildFacts();
    } else {
        CTextView* d = new CTextView(-1);
        d->setAlpha(0.0f);
        d->setFontSize(10);
        d->setTextColor(29, 38, 71, 255);
        d->setTextViewStyle(kDescriptionStyle);
        d->setSize(kWidth - 16, kDescriptionHeight);
        d->getLayoutParams()->setMargin(8, 4, 0, 0);
        d->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
        d->getLayoutParams()->addRule(RULE_BELOW, m_widgets.title);
        addChild(d, 0, 0, false);
        m_widgets.description = d;
    }

    // Purchase is the first entry for every kind, and the views are read back below in that order:
    // first child purchase, next sibling preview. The list is never empty, so createActionButton
    // does not return null here.
    std::vector<tag_state_btn_info> buttons(1);
    buttons[0].textureId = kPurchaseTexture;
    buttons[0].listener = new ShopStateBtnListener(this, SHOP_STATE_BTN_PURCHASE);
    if (kind == SHOP_ACT_ANIMAL) buttons[0].viewId = kAnimalPurchaseId;
    if (kind == SHOP_ACT_DECORATE) {
        tag_state_btn_info preview;
        preview.textureId = kPreviewTexture;
        preview.listener = new ShopStateBtnListener(this, SHOP_STATE_BTN_PREVIEW);
        buttons.push_back(preview);
    }
    CView* money = addBottomState();
    m_widgets.actions = createActionButton(money, &buttons);
    m_widgets.purchase = dynamic_cast<CButton*>(m_widgets.actions->firstChildView());
    if (kind == SHOP_ACT_DECORATE) {
        m_widgets.preview = dynamic_cast<CButton*>(m_widgets.purchase->nextSiblingView());
        CTextView* days = new CTextView(1);
        days->setAlpha(0.0f);
        days->setFontSize(10);
        days->setTextColor(0x000000);
        days->setSize(kDaysWidth, kDaysHeight);
        days->getLayoutParams()->setMargin(10, 0, 0, 0);
        days->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
        days->getLayoutParams()->addRule(RULE_ABOVE, m_widgets.actions);
        addChild(days, 0, 0, false);
        m_widgets.days = days;
    } else {
        buildCountRow(m_widgets.actions);
    }
    m_bBuilt = true;
}

// Uses the base object unchecked; Update has already turned away goods without one. Optional
// widgets are tested, since which of them exist depends on the kind that was built.
void ShopItemStateFrame::fillTexts(e_shop_act kind, const tag_base_shop_data& item) {
    const tag_base_obj* base = item.getBaseObj();
    m_widgets.title->setCaption(base->Name);
    if (m_widgets.description) m_widgets.description->setText(base->Dscp);
    if (kind == SHOP_ACT_ANIMAL) {
        if (const auto* a = dynamic_cast<const tag_base_animal_info*>(base)) {
            // The growth line shows one less than MaxSeason: a value of 4 is shown as 3.
            m_widgets.facts[0]->setText(getFmtStr(TEXT_GROWTH, a->MaxSeason - 1));
            m_widgets.facts[1]->setText(getFmtStr(TEXT_STAR, a->Star));
            m_widgets.facts[2]->setText(getFmtStr(TEXT_SEASON, a->SeasonTime / 60));
            m_widgets.facts[3]->setText(getFmtStr(TEXT_PRODUCT, a->Product));
            m_widgets.facts[4]->setText(getFmtStr(TEXT_GOLD, a->Gold));
            m_widgets.facts[5]->setText(getFmtStr(TEXT_EXP, a->Exp));
        }
    }
    if (m_widgets.days)
        if (const auto* s = dynamic_cast<const tag_base_scene_info*>(base)) m_widgets.days->setText(getFmtStr(TEXT_DAYS, s->Days));
}

// ---- showing ----------------------------------------------------------------------

void ShopItemStateFrame::Update(e_shop_act kind, tag_base_shop_data* item, unsigned index, bool touched) {
    // Tapping the goods already shown changes nothing, so a count chosen on the spinner survives
    // the tap. The same goods with touched false go through and are refreshed.
    if (kind == m_eShownKind && static_cast<int>(index) == m_nShownIndex && touched) return;
    if (!item || !item->getBaseObj()) return;
    const e_shop_act previous = m_eShownKind;
    if (kind != m_eShownKind || !m_bBuilt) build(kind);
    m_nShownObjId = item->getBaseObj()->Id;
    fillTexts(kind, *item);
    // Another item of the same kind starts again at 1, while a change of kind keeps that kind's
    // last count. With feed at 7, going to tools and back finds 7 again, which updateShopSpinState
    // then fits to the goods.
    if (kind == previous) countOf(kind) = 1;
    m_nShownIndex = static_cast<int>(index);
    // Has to be set before updateShopSpinState, which picks the count by the shown kind.
    m_eShownKind = kind;
    updateShopSpinState(*item);
    updateUserMoneyState();
}

// The kind is still recorded although there is nothing to show; the cleared widgets leave the
// panel blank.
void ShopItemStateFrame::emptyShopNotify(e_shop_act kind) {
    m_eShownKind = kind;
    clearWidgets();
}

void ShopItemStateFrame::uiStateReset() {
    m_eShownKind = static_cast<e_shop_act>(0);
    clearWidgets();
    m_nShownIndex = -1;
    m_nFeedNum = m_nToolNum = m_nOtherNum = 1;
}

void ShopItemStateFrame::showTotal(const tag_base_shop_data& item, int count) {
    if (m_widgets.total) m_widgets.total->setCaption(std::to_string(totalPrice(item, count)));
}

void ShopItemStateFrame::updateShopSpinState(const tag_base_shop_data& item) {
    // Without a spinner, as for decorations, there is no count to fit.
    if (!m_widgets.spinner) return;
    int& count = countOf(m_eShownKind);
    // The fitted number is stored through the reference, so purchaseObj buys the count that the
    // spinner shows.
    count = shownCount(item, pool().m_myUserInfo, count);
    m_widgets.spinner->setSpinNum(count);
    showTotal(item, count);
}

// ---- buying -------------------------------------------------------------------------

int ShopItemStateFrame::isValidPurchase(long long count) const {
    return shoprules::isValidPurchase(shownItem(), pool().m_myUserInfo, count);
}

// Works from the stored count and hands the next one back through the parameter. The stored count
// does not change here; didSpinEvent takes the new number over only on RESULT_OK.
int ShopItemStateFrame::getValidPurchaseNum(int& count) const {
    return nextPurchaseCount(shownItem(), m_eShownKind, pool().m_myUserInfo, getCount(m_eShownKind),
                             pool().getParam(kLimitedParam), count);
}

// The caller decides whether payment is open: the spinner and the purchase button ask different
// rules before coming here.
void ShopItemStateFrame::offerTopUp(bool payable) {
    if (!payable) {
        showErrCode(TEXT_NO_PAYMENT);
        return;
    }
    CUIManager::getInstance()->showMessageBox(getErrStr(TEXT_TOP_UP_TITLE), getErrStr(TEXT_QVB_SHORT), std::string(),
                                              new PayDialogBtnListener());
}

// An increase is checked against the purchase rules and each refusal has its own message; a
// decrease needs no such check.
void ShopItemStateFrame::didSpinEvent(SpinFrame* spinner, e_spin_act act, CStatic* total) {
    (void)total;
    const tag_base_shop_data* item = shownItem();
    int& count = countOf(m_eShownKind);
    if (act == SPIN_ACT_INCR) {
        // A local copy, so that a refused step cannot alter the stored count.
        int next = count;
        const int r = getValidPurchaseNum(next);
        const CDataPool& p = pool();
        if (r == RESULT_OK) {
            count = next;
            if (item) showTotal(*item, count);
        } else if (r == RESULT_NO_GOODS) {
            showErrCode(TEXT_NO_GOODS);
        } else if (r == TEXT_LIMIT_REACHED) {
            showLevelErr(TEXT_LIMIT_REACHED, p.getParam(kLimitedParam));
        } else if (r == TEXT_QVB_SHORT) {
            offerTopUp(spinnerOffersTopUp(p.m_nChannel, p.m_nPayChannelOpen));
        } else {
            showErrCode(r);
        }
    } else {
        const int next = decreasedCount(count);
        if (next != count) {
            count = next;
            if (item) showTotal(*item, count);
        }
    }
    // Written back after every step: when an increase from 5 is refused, the spinner is set to 5
    // again.
    if (spinner) spinner->setSpinNum(count);
}

// Checks the count again before sending, because the player's state may have changed since the
// spinner was last used. The currency follows from the goods, not from a choice in the panel.
void ShopItemStateFrame::purchaseObj() {
    const tag_base_shop_data* item = shownItem();
    // Decorations have no count row: one at a time.
    const int count = m_eShownKind == SHOP_ACT_DECORATE ? 1 : getCount(m_eShownKind);
    if (!item || count <= 0) return;
    const int r = isValidPurchase(count);
    const CDataPool& p = pool();
    if (r == RESULT_OK) {
        const e_money_type money = paidInGold(*item) ? MONEY_TYPE_GOLD : MONEY_TYPE_QVB;
        (new GoodsActionRequest())
            ->setDelegate(new ShopGoodsActionDelegate(m_eShownKind, m_nShownObjId))
            ->startPurchase(m_nShownObjId, m_eShownKind, static_cast<unsigned>(count), money);
    } else if (r == RESULT_NO_GOODS) {
        showErrCode(TEXT_NO_GOODS);
    } else if (r == TEXT_QVB_SHORT) {
        offerTopUp(mainrules::paymentOpen(p));
    } else {
        showErrCode(r);
    }
}

void ShopItemStateFrame::didSuccessPurchaseObj(unsigned gold, unsigned qvb, unsigned) {
    didSuccessPurchaseObj(gold, qvb, m_eShownKind, m_nShownObjId);
}

void ShopItemStateFrame::didSuccessPurchaseObj(unsigned gold, unsigned qvb, int kind, unsigned objId) {
    const std::string name = nameOf(kind, objId);
    // The amounts in the answer choose the message: gold 200 and QvB 0 give the gold text, and a
    // gold amount of 0 gives the QvB text.
    if (gold > 0)
        toast(getFmtStr(TEXT_BOUGHT_FOR_GOLD, name, gold));
    else
        toast(getFmtStr(TEXT_BOUGHT_FOR_QVB, name, qvb));
    updateUserMoneyState();
    if (CShopItemFrame* items = CShopItemFrame::find()) items->updateShopGrid();
}

void ShopItemStateFrame::previewOrnm() {
    if (PreviewFrame* preview = NavigateAction::createPreviewFrame()) preview->previewOrnm(m_nShownObjId);
}

ShopItemStateFrame* ShopItemStateFrame::find() {
    return dynamic_cast<ShopItemStateFrame*>(shopviews::shopPart(shopviews::kItemStateId));
}

// ---- listeners --------------------------------------------------------------------

void ShopSpinDelegate::didIncrEvent(SpinFrame* spinner) {
    if (m_pPanel) m_pPanel->didSpinEvent(spinner, SPIN_ACT_INCR, m_pTotal);
}

void ShopSpinDelegate::didDecrEvent(SpinFrame* spinner) {
    if (m_pPanel) m_pPanel->didSpinEvent(spinner, SPIN_ACT_DECR, m_pTotal);
}

// Any kind other than purchase leads to the preview, so a third button would need its own branch
// here.
void ShopStateBtnListener::mouseClicked(const CUIMouseEvent&) {
    if (!m_pPanel) return;
    if (m_eKind == SHOP_STATE_BTN_PURCHASE)
        m_pPanel->purchaseObj();
    else
        m_pPanel->previewOrnm();
}

void ShopGoodsActionDelegate::didPurchaseObj(unsigned int gold, unsigned int qvB, unsigned int) {
    // The panel is looked up when the answer arrives and not kept from the request; if the shop is
    // gone by then, the answer is dropped here.
    if (ShopItemStateFrame* panel = ShopItemStateFrame::find()) panel->didSuccessPurchaseObj(gold, qvB, m_nKind, m_nObjId);
}

} // namespace GEngine
