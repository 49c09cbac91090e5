/*
 * Adds pinning and an exit button to CToastView. onCreate() binds the taps and adds the button,
 * pin() reveals it, and both show() and hide() conceal it again. The toast owns the button only
 * until it has a parent.
 */
#include "FzCore/ui/Toast.h"

#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CClickBinding.h"

namespace GEngine {

namespace {

// A tap on the toast pins it; its exit button hides it.
void bindPin(Toast* toast) {
    bindClick(toast, [toast](const CUIMouseEvent&) { toast->pin(); });
}

void bindExit(CView* exit, Toast* toast) {
    bindClick(exit, [toast](const CUIMouseEvent&) { toast->hide(); });
}

} // namespace

Toast::Toast() : m_pExit(new CButton()) {}

Toast::~Toast() {
    // A button that was never added has no parent to delete it.
    if (m_pExit && !m_pExit->getParent())
        delete m_pExit;
    m_pExit = nullptr;
}

CNode* Toast::Copy() {
    Toast* fresh = new Toast();
    finishCopy(fresh);
    fresh->rebindText();
    if (fresh->isCreated()) {
        // The new toast's constructor already made a button. The first CButton among the copied
        // children takes its place, and the spare is deleted while it has no parent.
        for (CView* v = fresh->firstChildView(); v; v = v->nextSiblingView())
            if (CButton* b = dynamic_cast<CButton*>(v)) {
                if (!fresh->m_pExit->getParent())
                    delete fresh->m_pExit;
                fresh->m_pExit = b;
                bindExit(b, fresh);
                break;
            }
        // The click handlers hold a plain Toast pointer, so a copy needs handlers bound to itself.
        bindPin(fresh);
    }
    return fresh;
}

void Toast::onCreate() {
    CToastView::onCreate();
    bindPin(this);

    m_pExit->setSize(28, 28);
    if (CUIRelativeLayoutParams* lp = m_pExit->getLayoutParams())
        lp->addRule(RULE_PARENT_RIGHT, this);
    m_pExit->setTextureId(kExitTextureId, std::string());
    m_pExit->setMouseDownTexture(kExitPressedTextureId, true, std::string());
    bindExit(m_pExit, this);
    addChild(m_pExit, 64, 64, true);
    m_pExit->bringToTop();
}

void Toast::pin() {
    setDuration(kPinnedDuration);
    showExitButton();
    setAlpha(1.0f);
    setChildAlpha(1.0f);
}

void Toast::show() {
    // The base class starts the showing first; then the button left visible by an earlier pin() is
    // hidden.
    CToastView::show();
    if (m_pExit)
        m_pExit->setVisible(false);
}

void Toast::hide() {
    CToastView::hide();
    if (m_pExit)
        m_pExit->setVisible(false);
}

void Toast::showExitButton() {
    if (m_pExit)
        m_pExit->setVisible(true);
}

} // namespace GEngine
