/*
 * Builds the common pieces of a detail panel: title, text lines, buttons, spin control and the row
 * with the player's money. Most builders add their view to a parent and return it for further
 * placing; createMoneyState and createStateBtn leave the adding to the caller. The two money
 * labels are the only views remembered, and updateUserMoneyState fills them once a money row
 * exists. removeAllStates empties the panel so that it can be built again.
 */
#include "FzClient/shopFrame/ItemStateFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

namespace {

const int kButtonWidth = 64;
const int kButtonHeight = 32;
const int kTextWidth = 140;
const int kTextHeight = 14;
const int kTitleHeight = 16;
const int kRowHeight = 32;
const int kMoneyHeight = 16;
const int kMoneyTextWidth = 60;
const int kIconSize = 16;
const int kMargin = 10;

// A gold or QvB amount of the money row.
CStatic* amount(int style) {
    CStatic* s = new CStatic();
    s->setSize(kMoneyTextWidth, kMoneyHeight);
    s->setStyle(static_cast<eStaticTextStyle>(style));
    s->setFontSize(10);
    s->setFontStyle(1);
    s->setFontColor(29, 38, 71, 255);
    return s;
}

CView* icon(int texture) {
    CView* v = new CView();
    v->setSize(kIconSize, kIconSize);
    v->setAlpha(1.0f);
    v->setTextureId(texture, std::string());
    return v;
}

} // namespace

ItemStateFrame::ItemStateFrame() : m_pGoldText(nullptr), m_pQvBText(nullptr) {}

ItemStateFrame::~ItemStateFrame() {
    m_pGoldText = nullptr;
    m_pQvBText = nullptr;
}

CButton* ItemStateFrame::createStateBtn(int texture, int w, int h) {
    CButton* b = NavigateAction::createCommBtn(texture);
    // Zero or less means the default, for each side on its own: 80 by 0 gives a button of 80 by
    // 32.
    b->setSize(w > 0 ? w : kButtonWidth, h > 0 ? h : kButtonHeight);
    return b;
}

CTextView* ItemStateFrame::createTextView(CView* parent, CView* anchor, int viewId) {
    CTextView* t = new CTextView(1);
    t->setAlpha(0.0f);
    t->setFontSize(10);
    t->setFontStyle(1);
    t->setTextColor(29, 38, 71, 255);
    t->setSize(kTextWidth, kTextHeight);
    CUIRelativeLayoutParams* lp = t->getLayoutParams();
    lp->setMargin(kMargin, kMargin, 0, 0);
    lp->addRule(RULE_PARENT_LEFT, parent);
    // Passing the previous line as anchor stacks the lines, each with a top margin of 10. Without
    // an anchor only the parent's left edge and the margins place the text.
    if (anchor) lp->addRule(RULE_BELOW, anchor);
    if (viewId != -1) t->setId(viewId);
    parent->addChild(t, 0, 0, false);
    return t;
}

CStatic* ItemStateFrame::createTitleText(CView* parent, const std::string& text) {
    CStatic* s = new CStatic();
    s->setStyle(STATIC_TEXT_CENTER);
    s->setFontSize(12);
    s->setFontStyle(4);
    s->setFontColor(18, 38, 94, 255);
    const CUIRelativeLayoutParams* own = parent->getLayoutParams();
    // The width is copied from the parent now, so the parent must have its size before this call;
    // a later resize does not reach the title. A parent without layout parameters gives width 0.
    s->setSize(own ? own->m_width : 0, kTitleHeight);
    CUIRelativeLayoutParams* lp = s->getLayoutParams();
    lp->setMargin(0, 9, 0, 0);
    lp->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, parent);
    s->setCaption(text);
    parent->addChild(s, 0, 0, false);
    return s;
}

CView* ItemStateFrame::createMoneyState() {
    CView* row = new CView();
    row->setAlpha(0.0f);
    const CUIRelativeLayoutParams* own = getLayoutParams();
    row->setSize(own ? own->m_width : 0, kMoneyHeight);

    CView* gold = icon(kGoldIcon);
    gold->setId(kGoldIconId);
    gold->getLayoutParams()->setMargin(kMargin, 0, 0, 0);
    gold->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, row);
    row->addChild(gold, 0, 0, false);
    // The label is remembered for updateUserMoneyState and has no caption until that runs. A
    // second call replaces both pointers, so only the newest row is kept up to date.
    m_pGoldText = amount(STATIC_TEXT_LEFT);
    m_pGoldText->getLayoutParams()->addRule(RULE_RIGHT_OF | RULE_ALIGN_TOP, gold);
    row->addChild(m_pGoldText, 0, 0, false);

    // The right half is built from the edge inwards: the text is pinned to the right first,
    // because the icon is then placed against its left side.
    m_pQvBText = amount(STATIC_TEXT_RIGHT);
    m_pQvBText->getLayoutParams()->setMargin(0, 0, kMargin, 0);
    m_pQvBText->getLayoutParams()->addRule(RULE_PARENT_RIGHT | RULE_CENTER_VERTICAL, row);
    row->addChild(m_pQvBText, 0, 0, false);
    CView* qvb = icon(kQvBIcon);
    qvb->getLayoutParams()->addRule(RULE_LEFT_OF | RULE_ALIGN_TOP, m_pQvBText);
    row->addChild(qvb, 0, 0, false);
    return row;
}

CView* ItemStateFrame::addBottomState() {
    CView* row = createMoneyState();
    CUIRelativeLayoutParams* lp = row->getLayoutParams();
    lp->setMargin(0, 0, 0, kMargin);
    // Pinned to the panel's bottom; the returned row can serve as the anchor of
    // createActionButton, which puts its buttons above it.
    lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_BOTTOM, this);
    addChild(row, 0, 0, false);
    return row;
}

CView* ItemStateFrame::createActionButton(CView* anchor, const std::vector<tag_state_btn_info>* buttons) {
    // A null list makes no row at all, while an empty one still adds a row without buttons.
    if (!buttons) return nullptr;
    const CUIRelativeLayoutParams* own = getLayoutParams();
    const int width = own ? own->m_width : 0;
    CView* row = new CView();
    row->setAlpha(0.0f);
    row->setId(kActionRowId);
    row->setSize(width, kRowHeight);
    CUIRelativeLayoutParams* lp = row->getLayoutParams();
    lp->setMargin(0, 0, 0, 4);
    lp->addRule(RULE_PARENT_LEFT, this);
    if (anchor) lp->addRule(RULE_ABOVE, anchor);
    const int n = static_cast<int>(buttons->size());
    // For two buttons of the default width 64 in a panel 220 wide, the gap is 76: the first covers
    // 10 to 74, the second 150 to 214. A single button never uses the gap.
    const int gap = n <= 2 ? width - 144 : width - n * 60 - 20;
    CView* previous = nullptr;
    for (const tag_state_btn_info& info : *buttons) {
        CButton* b = createStateBtn(info.textureId, info.width, info.height);
        if (info.viewId != -1) b->setId(info.viewId);
        if (info.listener) b->addMouseListener(info.listener);
        CUIRelativeLayoutParams* blp = b->getLayoutParams();
        // Each later button hangs on the one before it, so the order of the list is the order from
        // left to right.
        if (previous) {
            blp->setMargin(gap, 0, 0, 0);
            blp->addRule(RULE_RIGHT_OF, previous);
        } else {
            blp->setMargin(kMargin, 0, 0, 0);
            blp->addRule(RULE_PARENT_LEFT, row);
        }
        blp->addRule(RULE_CENTER_VERTICAL, row);
        row->addChild(b, 0, 0, true);
        previous = b;
    }
    addChild(row, 0, 0, true);
    return row;
}

SpinFrame* ItemStateFrame::createSpinFrame(CView* parent, SpinEventDelegate* delegate) {
    SpinFrame* spin = new SpinFrame(SPIN_TYPE_COUNT);
    spin->allowLongPress(true);
    spin->setEventDelegate(delegate);
    // Only a left margin is set here; the caller adds the rules that place the control within the
    // parent.
    spin->getLayoutParams()->setMargin(kMargin, 0, 0, 0);
    parent->addChild(spin, 0, 0, true);
    return spin;
}

void ItemStateFrame::updateUserMoneyState() {
    const tag_user_info& me = CDataPool::getInsance()->m_myUserInfo;
    // Either label may be null, before a money row is made or after removeAllStates, and is then
    // skipped.
    if (m_pGoldText) m_pGoldText->setCaption(std::to_string(me.uGold));
    if (m_pQvBText) m_pQvBText->setCaption(std::to_string(me.uQvB));
}

void ItemStateFrame::removeAllStates() {
    // The labels are among the children removed below, so the pointers are dropped first;
    // otherwise a later updateUserMoneyState could write to a label that is gone.
    m_pGoldText = nullptr;
    m_pQvBText = nullptr;
    removeAllChilds();
}

} // namespace GEngine
