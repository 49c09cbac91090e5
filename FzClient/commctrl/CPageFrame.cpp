/*
 * Builds a vertical page bar and turns taps on its two buttons into calls on one delegate. The
 * constructor makes the buttons and the text, so the page text can be set before onCreate, which
 * places the parts, gives each button its listener and adds them as children. A click then runs
 * from the listener through didPageButton to the delegate, which the bar owns and retires through
 * the deferred list.
 */
#include "FzClient/commctrl/CPageFrame.h"

#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/commctrl/PageEventDelegate.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"

namespace GEngine {

namespace {

const int kButtonSize = 32;
const int kPressedOverlay = 8160;
const int kMinTouch = 48;

void placeButton(CButton* button, int verticalRule, CView* bar) {
    button->setSize(kButtonSize, kButtonSize);
    if (CUIRelativeLayoutParams* lp = button->getLayoutParams()) {
        lp->clearRules();
        lp->addRule(verticalRule | RULE_CENTER_HORIZONTAL, bar);
    }
}

} // namespace

CPageFrame::CPageFrame()
    : m_pNext(new CButton()), m_pPrev(new CButton()), m_pText(new CStatic(false)), m_pDelegate(nullptr) {}

CPageFrame::~CPageFrame() {
    deleteLooseParts(m_pNext, m_pPrev, m_pText);
    CUIDeferredList::retire(m_pDelegate);
    m_pDelegate = nullptr;
}

CNode* CPageFrame::Copy() {
    // The look only: no delegate, and the copied buttons have no listeners.
    CPageFrame* fresh = new CPageFrame();
    finishCopy(fresh);
    if (fresh->isCreated())
        takeCopiedParts(fresh, fresh->m_pNext, fresh->m_pPrev, fresh->m_pText);
    else
        fresh->m_pText->setCaption(m_pText->getCaption());
    return fresh;
}

void CPageFrame::onCreate() {
    placeButton(m_pNext, RULE_PARENT_TOP, this);
    m_pNext->setTextureId(kNextTextureId, std::string());
    m_pNext->setMouseDownTexture(kPressedOverlay, true, std::string());
    m_pNext->addMouseListener(new PagetBtnListener(this, PAGE_BTN_NEXT));
    addChild(m_pNext, kMinTouch, kMinTouch, true);

    if (CUIRelativeLayoutParams* lp = m_pText->getLayoutParams()) {
        lp->clearRules();
        lp->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    }
    m_pText->setStyle(STATIC_TEXT_CENTER);
    addStaticChild(m_pText);

    placeButton(m_pPrev, RULE_PARENT_BOTTOM, this);
    m_pPrev->setTextureId(kPrevTextureId, std::string());
    m_pPrev->setMouseDownTexture(kPressedOverlay, true, std::string());
    m_pPrev->addMouseListener(new PagetBtnListener(this, PAGE_BTN_PREV));
    addChild(m_pPrev, kMinTouch, kMinTouch, true);
}

void CPageFrame::setPageDelegate(PageEventDelegate* delegate) {
    // Giving the same delegate again must stop here: further down it would be retired while
    // m_pDelegate still pointed at it.
    if (!delegate || delegate == m_pDelegate)
        return;
    if (m_pDelegate) {
        CUIDeferredList::retire(delegate);
        return;
    }
    m_pDelegate = delegate;
}

void CPageFrame::setPageText(const char* text) {
    if (text)
        m_pText->setCaption(text);
}

void CPageFrame::didPageButton(e_page_btn_type type) {
    PageEventDelegate* delegate = m_pDelegate;
    if (!delegate)
        return;
    // The scope spans the handler so that what is retired during it, this delegate included if the
    // bar goes away, lasts until the call returns. No member is read after the call.
    CUIDeferredList::Scope pass;
    if (type == PAGE_BTN_NEXT)
        delegate->didNexEvent();
    else
        delegate->didPrevEvent();
}

void PagetBtnListener::mouseClicked(const CUIMouseEvent& ev) {
    // A click that carries a swipe is ignored, so only a plain tap turns the page.
    if (ev.getExtra() != SWIPE_NONE || !m_pBar)
        return;
    m_pBar->didPageButton(m_type);
}

} // namespace GEngine
