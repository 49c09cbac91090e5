/*
 * Lays out a row of icon, text, icon, text by tying each view to the right of the one before it.
 * The constructor builds and places the views once; later calls only set the two texts or toggle
 * the second pair.
 */
#include "FzClient/mainFrame/CFrameProperty.h"

#include "FzCore/ui/CStatic.h"

namespace GEngine {

namespace {

CView* icon(int texture) {
    CView* v = new CView();
    v->setTextureId(texture, std::string());
    v->setAlpha(1.0f);
    v->setSize(CFrameProperty::kIconSize, CFrameProperty::kIconSize);
    return v;
}

CStatic* caption() {
    CStatic* s = new CStatic();
    s->setStyle(STATIC_TEXT_LEFT);
    s->setSize(CFrameProperty::kCaptionWidth, CFrameProperty::kHeight);
    return s;
}

} // namespace

CFrameProperty::CFrameProperty()
    : m_pGoldIcon(icon(kGoldIcon)), m_pFirst(caption()), m_pQvBIcon(icon(kQvBIcon)), m_pSecond(caption()) {
    setSize(kWidth, kHeight);
    CView* previous = nullptr;
    // The list order is the order on screen. With a gap of 5 and widths of 16, 60, 16 and 60, the
    // left edges fall at 5, 26, 91 and 112.
    for (CView* v : {static_cast<CView*>(m_pGoldIcon), static_cast<CView*>(m_pFirst), m_pQvBIcon,
                     static_cast<CView*>(m_pSecond)}) {
        CUIRelativeLayoutParams* lp = v->getLayoutParams();
        lp->addRule(RULE_CENTER_VERTICAL, this);
        if (previous)
            lp->addRule(RULE_RIGHT_OF, previous);
        else
            lp->addRule(RULE_PARENT_LEFT, this);
        lp->m_leftMargin = kGap;
        addChild(v, 0, 0, false);
        previous = v;
    }
}

void CFrameProperty::SetParams(const std::string& first, const std::string& second) {
    m_pFirst->setCaption(first);
    m_pSecond->setCaption(second);
}

void CFrameProperty::showTaken() {
    m_pQvBIcon->setVisible(true);
    m_pSecond->setVisible(true);
}

void CFrameProperty::hidenTaken() {
    m_pQvBIcon->setVisible(false);
    m_pSecond->setVisible(false);
}

} // namespace GEngine
