#include "FzClient/commctrl/ClickView.h"

#include "FzClient/commctrl/ClickViewDelegate.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

const int kBoxSize = 32;
const int kLabelHeight = 16;
const int kLabelFontSize = 10;
// Single line, centred.
const int kLabelStyle = 0x21;

} // namespace

ClickView::ClickView(bool ticked)
    : m_pBox(new CView()), m_pLabel(new CTextView(-1)), m_bTicked(ticked), m_pDelegate(nullptr) {}

ClickView::~ClickView() {
    // Parts that were never added are ours; added ones go with the children.
    deleteLooseParts(m_pBox, m_pLabel);
}

CNode* ClickView::Copy() {
    ClickView* fresh = new ClickView(m_bTicked);
    finishCopy(fresh);
    if (fresh->isCreated()) {
        // The copied parts replace the copy's own; the delegate is not copied.
        CView* box = fresh->firstChildView();
        CView* label = box ? box->nextSiblingView() : nullptr;
        if (box && dynamic_cast<CTextView*>(label)) {
            delete fresh->m_pBox;
            delete fresh->m_pLabel;
            fresh->m_pBox = box;
            fresh->m_pLabel = static_cast<CTextView*>(label);
        }
    } else {
        fresh->m_pLabel->setText(m_pLabel->getText());
    }
    return fresh;
}

void ClickView::onCreate() {
    int w = 0;
    if (CUIRelativeLayoutParams* lp = getLayoutParams())
        w = lp->m_width;

    m_pBox->setSize(kBoxSize, kBoxSize);
    if (CUIRelativeLayoutParams* lp = m_pBox->getLayoutParams()) {
        lp->clearRules();
        lp->addRule(RULE_PARENT_LEFT, this);
        lp->addRule(RULE_CENTER_VERTICAL, this);
    }
    addChild(m_pBox, 0, 0, true);
    showTick();

    // A box that fills or wraps its parent gives the label the rest of its width.
    m_pLabel->setSize(w >= 0 ? (w > kBoxSize ? w - kBoxSize : 0) : CUILayoutParams::MATCH_PARENT, kLabelHeight);
    if (CUIRelativeLayoutParams* lp = m_pLabel->getLayoutParams()) {
        if (w < 0)
            lp->m_rightMargin = kBoxSize;
        lp->clearRules();
        lp->addRule(RULE_RIGHT_OF, m_pBox);
        lp->addRule(RULE_CENTER_VERTICAL, this);
    }
    m_pLabel->setFontSize(kLabelFontSize);
    m_pLabel->setTextViewStyle(kLabelStyle);
    addChild(m_pLabel, 0, 0, true);
}

int ClickView::onEvent(int msg, CView* src, int a, int b) {
    (void)a;
    (void)b;
    if (msg != UI_EVENT_CLICK || !src || src != m_pBox)
        return 0;
    m_bTicked = !m_bTicked;
    showTick();
    // The delegate may close whatever holds this box; nothing is touched after it.
    if (m_pDelegate)
        m_pDelegate->didOnClick();
    return 0;
}

void ClickView::setDelegate(ClickViewDelegate* delegate) {
    if (delegate)
        m_pDelegate = delegate;
}

void ClickView::setText(const std::string& text) {
    m_pLabel->setText(text);
}

void ClickView::resetClick(bool ticked) {
    m_bTicked = ticked;
    showTick();
}

void ClickView::showTick() {
    m_pBox->setTextureId(m_bTicked ? kTickedTextureId : kUntickedTextureId, std::string());
}

} // namespace GEngine
