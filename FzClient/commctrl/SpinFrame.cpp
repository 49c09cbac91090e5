/*
 * Puts a label between two buttons and turns clicks and long presses into steps. The listeners,
 * doIncre() and doDecre() all end in step(), which calls the delegate; a step by itself leaves the
 * label as it was. The parts exist from the constructor on, but are sized, given listeners and
 * added in onCreate(). The delegate is owned, and it is retired through the deferred list because
 * it may be running at that moment.
 */
#include "FzClient/commctrl/SpinFrame.h"

#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kPlusVertical = 8069;
const int kMinusVertical = 8070;
const int kPlusPager = 8068;
const int kMinusPager = 8067;
const int kPlusOther = 8066;
const int kMinusOther = 8065;
const int kPressedOverlay = 8161;
const int kLabelBackground = 8086;
const int kMinTouch = 48;
const int kLabelFontStyle = 4;
// Red 60, green 216 and blue 126 packed as 0xRRGGBB, which gives 0x3CD87E.
const int kLabelColour = (60 << 16) | (216 << 8) | 126;

} // namespace

SpinFrame::SpinFrame(e_spin_type type)
    : m_pPlus(new CButton()), m_pMinus(new CButton()), m_pLabel(new CStatic(false)), m_type(type),
      m_pDelegate(nullptr), m_fontSize(12), m_bLongPress(false) {
    // Only a text to start with; no number stands behind it.
    m_pLabel->setCaption("1");
}

SpinFrame::~SpinFrame() {
    deleteLooseParts(m_pPlus, m_pMinus, m_pLabel);
    // The delegate may be the code that is closing this spinner.
    CUIDeferredList::retire(m_pDelegate);
    m_pDelegate = nullptr;
}

CNode* SpinFrame::Copy() {
    // A copy has the look (the copied buttons and label) and steps nothing: it has
    // no delegate, and the copied buttons have no listeners.
    SpinFrame* fresh = new SpinFrame(m_type);
    finishCopy(fresh);
    // A copy not yet created still needs this value, since its onCreate() applies it to the label.
    fresh->m_fontSize = m_fontSize;
    fresh->m_bLongPress = m_bLongPress;
    // Children were added plus, label, minus.
    if (fresh->isCreated())
        takeCopiedParts(fresh, fresh->m_pPlus, fresh->m_pMinus, fresh->m_pLabel);
    else
        fresh->m_pLabel->setCaption(m_pLabel->getCaption());
    return fresh;
}

void SpinFrame::onCreate() {
    CUIRelativeLayoutParams* own = getLayoutParams();
    int w = own ? own->m_width : -1;
    int h = own ? own->m_height : -1;
    // Match-parent and wrap sizes would give buttons of negative size.
    if (w < 0 || h < 0) {
        if (m_type == SPIN_TYPE_VERTICAL) {
            w = 32;
            h = 96;
        } else {
            w = 96;
            h = 32;
        }
        // Written back so that the frame has the same size its parts are computed from.
        setSize(w, h);
    }

    int plusTex, minusTex;
    if (m_type == SPIN_TYPE_VERTICAL) {
        plusTex = kPlusVertical;
        minusTex = kMinusVertical;
        // Integer thirds: a height of 96 gives 32 each, while 100 gives 33 each and leaves one
        // pixel over.
        m_pPlus->setSize(w, h / 3);
        m_pLabel->setSize(w, h / 3);
        m_pMinus->setSize(w, h / 3);
    } else {
        plusTex = m_type == SPIN_TYPE_PAGER ? kPlusPager : kPlusOther;
        minusTex = m_type == SPIN_TYPE_PAGER ? kMinusPager : kMinusOther;
        m_pPlus->setSize(h, h);
        // The buttons are squares as high as the bar and the label gets the rest: 96 by 32 leaves
        // 32. A width of 60 would leave -4, so it is held at 0.
        m_pLabel->setSize(w - 2 * h > 0 ? w - 2 * h : 0, h);
        m_pMinus->setSize(h, h);
    }

    if (CUIRelativeLayoutParams* lp = m_pPlus->getLayoutParams()) {
        lp->clearRules();
        // Plus sits at the top or right and minus at the opposite edge.
        lp->addRule(m_type == SPIN_TYPE_VERTICAL ? RULE_PARENT_TOP : RULE_PARENT_RIGHT, this);
    }
    setUpButton(m_pPlus, SPIN_BTN_PLUS, plusTex);
    addChild(m_pPlus, kMinTouch, kMinTouch, true);

    if (CUIRelativeLayoutParams* lp = m_pLabel->getLayoutParams()) {
        lp->clearRules();
        lp->addRule(m_type == SPIN_TYPE_VERTICAL ? RULE_CENTER_VERTICAL : RULE_CENTER_HORIZONTAL, this);
    }
    m_pLabel->setTextureId(kLabelBackground, std::string());
    m_pLabel->setAlpha(1.0f);
    m_pLabel->setFontSize(m_fontSize);
    m_pLabel->setFontStyle(kLabelFontStyle);
    m_pLabel->setFontColor(kLabelColour);
    m_pLabel->setStyle(STATIC_TEXT_CENTER);
    // Must stay between the two buttons, because Copy() relies on the child order.
    addStaticChild(m_pLabel);

    if (CUIRelativeLayoutParams* lp = m_pMinus->getLayoutParams()) {
        lp->clearRules();
        lp->addRule(m_type == SPIN_TYPE_VERTICAL ? RULE_PARENT_BOTTOM : RULE_PARENT_LEFT, this);
    }
    setUpButton(m_pMinus, SPIN_BTN_MINUS, minusTex);
    addChild(m_pMinus, kMinTouch, kMinTouch, true);
}

// Both listeners get the same kind, so a click and a held repeat step in the same direction.
void SpinFrame::setUpButton(CButton* button, e_spin_btn_type kind, int textureId) {
    button->setTextureId(textureId, std::string());
    button->setMouseDownTexture(kPressedOverlay, true, std::string());
    button->addMouseListener(new SpinBtnListener(kind, this));
    button->setPressListener(new SpinBtnPressListener(kind, this));
}

void SpinFrame::setEventDelegate(SpinEventDelegate* delegate) {
    // Without this test, setting the same delegate again would retire the object that stays in
    // use.
    if (delegate == m_pDelegate)
        return;
    CUIDeferredList::retire(m_pDelegate);
    m_pDelegate = delegate;
}

void SpinFrame::setSpinNum(int value) {
    setSpinText(std::to_string(value));
}

void SpinFrame::setSpinText(const std::string& text) {
    m_pLabel->setCaption(text);
}

void SpinFrame::setSpinColor(int rgb) {
    m_pLabel->setFontColor(rgb);
}

const std::string& SpinFrame::getSpinText() const {
    return m_pLabel->getCaption();
}

// The visibility test is made here and in doDecre(), not in step(), so a direct call of step()
// also works on a hidden spinner.
void SpinFrame::doIncre() {
    if (isVisible())
        step(SPIN_BTN_PLUS);
}

void SpinFrame::doDecre() {
    if (isVisible())
        step(SPIN_BTN_MINUS);
}

void SpinFrame::step(e_spin_btn_type button) {
    // Kept in a local because the delegate may replace m_pDelegate while it runs. Without a
    // delegate a step does nothing.
    SpinEventDelegate* delegate = m_pDelegate;
    if (!delegate)
        return;
    // A delegate replaced or freed from inside its own step lives until the pass
    // is over.
    CUIDeferredList::Scope pass;
    if (button == SPIN_BTN_PLUS)
        delegate->didIncrEvent(this);
    else
        delegate->didDecrEvent(this);
}

void SpinBtnListener::mouseClicked(const CUIMouseEvent& ev) {
    if (ev.getExtra() != SWIPE_NONE || !m_pSpinner)
        return;
    m_pSpinner->step(m_type);
}

void SpinBtnPressListener::OnPress(float dt, bool pressed) {
    if (!m_pSpinner || !m_pSpinner->isLongPressAllowed())
        return;
    if (!pressed) {
        m_bRepeating = false;
        m_heldMs = 0.0f;
        return;
    }
    // With frames of 250 ms the third brings 750, which passes 600: repeating starts with 150 left
    // over and no step yet. The fourth makes 400, giving one step and leaving 200.
    m_heldMs += dt;
    if (!m_bRepeating) {
        if (m_heldMs > SpinFrame::kRepeatDelayMs) {
            m_bRepeating = true;
            m_heldMs -= SpinFrame::kRepeatDelayMs;
        }
        return;
    }
    // A step may close the spinner (and this listener with its button, which the
    // deferred list keeps alive until the frame is over).
    CViewGuard spinner(m_pSpinner);
    // Exactly 200 is not enough, so the 200 left over waits. The next 250 ms make 450, which gives
    // two steps in one frame and leaves 50.
    while (m_heldMs > SpinFrame::kRepeatIntervalMs && spinner) {
        m_heldMs -= SpinFrame::kRepeatIntervalMs;
        m_pSpinner->step(m_type);
    }
}

} // namespace GEngine
