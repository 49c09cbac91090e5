/*
 * Shows a short message and fades it out on a UI timer. The text sits in a child text view that
 * the constructor makes and onCreate puts into the tree; until then the toast holds it alone.
 * show() makes this toast the timer's owner and starts the timer, TimerProc turns elapsed time
 * into alpha, and hide() stops the timer if this toast still owns it.
 */
#include "FzCore/ui/CToastView.h"

#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

CToastView* CToastView::s_pTimerOwner = nullptr;

namespace {

const int kNoLimit = 268435455;
// 42 is 0x2A: STYLE_MULTI_LINE and STYLE_VCENTER plus a bit the style enum does not name. Neither
// the left nor the right bit is set, so lines are centred horizontally.
const int kTextStyle = 42;

} // namespace

CToastView::CToastView()
    : m_duration(3000.0f), m_fadeTime(750.0f), m_reserved(0.0f), m_bShowing(false), m_pText(new CTextView(3)) {
    setKind(VIEW_KIND_TOAST);
    setFlag(VIEW_FLAG_VISIBLE, false);
    setFlag(VIEW_FLAG_MODAL, true);
}

CToastView::~CToastView() {
    if (s_pTimerOwner == this) {
        s_pTimerOwner = nullptr;
        if (CUIManager* ui = CUIManager::peekInstance())
            ui->killTimer(kTimerId);
    }
    // With a parent, the text view belongs to the view tree; it is freed here only while it has
    // none.
    if (m_pText && !m_pText->getParent())
        delete m_pText;
    m_pText = nullptr;
}

CNode* CToastView::Copy() {
    CToastView* fresh = new CToastView();
    finishCopy(fresh);
    fresh->rebindText();
    return fresh;
}

// The copy's constructor made a text view of its own. When the copied children hold another, that
// spare is deleted and m_pText moves to the child, so setText reaches the text in the tree.
void CToastView::rebindText() {
    if (!isCreated())
        return;
    for (CView* v = firstChildView(); v; v = v->nextSiblingView())
        if (CTextView* t = dynamic_cast<CTextView*>(v)) {
            if (m_pText && !m_pText->getParent())
                delete m_pText;
            m_pText = t;
            return;
        }
}

void CToastView::onCreate() {
    m_pText->setPadding(6, 6, 0, 0);
    m_pText->setTouchable(false);
    // As wide as the toast, as tall as the toast is made.
    int height = CUILayoutParams::MATCH_PARENT;
    if (CUIRelativeLayoutParams* own = getLayoutParams())
        height = own->m_height;
    m_pText->setSize(CUILayoutParams::MATCH_PARENT, height);
    m_pText->setTextViewStyle(kTextStyle);
    if (CUIRelativeLayoutParams* lp = m_pText->getLayoutParams())
        lp->addRule(RULE_CENTER_VERTICAL, this);
    m_pText->setFontSize(10);
    addChild(m_pText, 0, 0, false);
}

void CToastView::setText(const std::string& text) {
    if (m_pText)
        m_pText->setText(text);
}

void CToastView::setDuration(int ms) {
    m_duration = static_cast<float>(ms);
    m_fadeTime = static_cast<float>(ms) * 0.25f;
}

void CToastView::setMaxLines(unsigned lines) {
    if (m_pText)
        m_pText->setMaxLines(static_cast<int>(lines));
}

void CToastView::setViewStyle(int style) {
    if (m_pText)
        m_pText->setTextViewStyle(style);
}

void CToastView::show() {
    setVisible(true);
    setAlpha(1.0f);
    setChildAlpha(1.0f);
    m_bShowing = true;
    s_pTimerOwner = this;
    CUIManager::getInstance()->setTimer(kTimerId, kTimerInterval, &CToastView::TimerProc, this, kNoLimit, kNoLimit);
}

void CToastView::hide() {
    setVisible(false);
    m_bShowing = false;
    if (s_pTimerOwner == this) {
        s_pTimerOwner = nullptr;
        if (CUIManager* ui = CUIManager::peekInstance())
            ui->killTimer(kTimerId);
    }
}

// Two straight lines: r = 0.4 gives 0.6 * 0.5 + 0.7 = 1.0, and r = 0.7 gives 0.125 * -2 + 0.85 =
// 0.6. Below 0.4 the result exceeds 1, for example 1.2 at r = 0.
float CToastView::fadeAlpha(float r) {
    if (r < 0.7f)
        return (1.0f - r) * 0.5f + 0.7f;
    return (r - 0.575f) * -2.0f + 0.85f;
}

void CToastView::TimerProc(int id, int elapsed, int, void* user) {
    CToastView* toast = static_cast<CToastView*>(user);
    // Only the toast that set the timer; a pointer to any other one may be stale.
    if (id != kTimerId || !toast || toast != s_pTimerOwner)
        return;
    if (!toast->isVisible() || !toast->m_bShowing)
        return;
    const float e = static_cast<float>(elapsed);
    if (e >= toast->m_duration) {
        toast->CToastView::hide();
        return;
    }
    const float alpha = fadeAlpha(toast->m_duration > 0.0f ? e / toast->m_duration : 1.0f);
    toast->setAlpha(alpha);
    // The text and the exit button fade with the toast, within 0..1 like it.
    toast->setChildAlpha(toast->getAlpha());
}

} // namespace GEngine
