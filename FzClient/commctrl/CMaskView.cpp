/*
 * Keeps two alphas apart: the stored mask alpha, which setAlpha changes, and the view's own, which
 * is switched between 0 and that value to hide or show the highlight.
 */
#include "FzClient/commctrl/CMaskView.h"

namespace GEngine {

CMaskView::CMaskView() : m_maskAlpha(1.0f) {
    CViewBase::setAlpha(0.0f);
    setHold(true);
}

CNode* CMaskView::Copy() {
    return finishCopy(new CMaskView());
}

void CMaskView::Copy(CNode* target) {
    CView::Copy(target);
    if (CMaskView* t = dynamic_cast<CMaskView*>(target))
        t->m_maskAlpha = m_maskAlpha;
}

void CMaskView::setAlpha(float alpha) {
    m_maskAlpha = alpha;
}

void CMaskView::setMask(bool) {
    CViewBase::setAlpha(m_maskAlpha);
}

void CMaskView::resume() {
    CViewBase::setAlpha(0.0f);
}

void CMaskView::updateTextureState(bool b) {
    switch (m_state) {
    case VIEW_STATE_NORMAL:
        // With the hold bit set, b leaves the alpha as it is; b false hides even a held mask.
        if (!(b && isHold()))
            CViewBase::setAlpha(0.0f);
        break;
    case VIEW_STATE_PRESSED:
        CViewBase::setAlpha(m_maskAlpha);
        break;
    default:
        break;
    }
}

} // namespace GEngine
