/*
 * Marks an ingredient as short with two signs, a dark mask and a coloured count. The constructor
 * styles the mask, onCreate attaches it, and showMet switches both signs from one flag.
 */
#include "FzClient/compound/CompoundGridCell.h"

#include "FzClient/compound/CompoundRules.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

// A dark half-transparent cover (colour 1, 1, 1 of 255).
void makeLackCover(CView* view, int size) {
    view->setSize(size, size);
    view->setAlpha(0.5f);
    view->setColor(1.0f / 255, 1.0f / 255, 1.0f / 255, 1.0f / 255);
}

} // namespace

CompoundGridCell::CompoundGridCell() : m_pMask(new CView()) { makeLackCover(m_pMask, kMaskSize); }

void CompoundGridCell::onCreate() {
    RingCell::onCreate();
    m_pMask->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(m_pMask, 0, 0, false);
    // The count stays readable over the mask.
    getTextView()->bringToTop();
    // Mask and count start out from the current state, so neither waits for the next update.
    showMet(isMet());
}

void CompoundGridCell::showMet(bool met) {
    m_pMask->setVisible(!met);
    getTextView()->setTextColor(met ? 0 : compoundrules::kShortColour);
}

} // namespace GEngine
