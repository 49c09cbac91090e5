/*
 * Draws a button by choosing its picture anew on each frame it is drawn, from the view state, the
 * gray flag and the blink clock. onDraw() points m_pDrawTexture at the choice, lets
 * CView::onDraw() draw it, then adds at most one overlay and tells the press listener. Setters
 * that replace a texture pass the old one to the driver, so where m_pDrawTexture may still point
 * at that one they first move it back to the normal texture.
 */
#include "FzCore/ui/CButton.h"

#include <climits>

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CBtnPressListener.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

// m_baseColor copies the colour the CView constructor left in m_color; onDraw() goes back to it in
// the normal state.
CButton::CButton()
    : m_bSelected(false), m_pSelectedTex(nullptr), m_bGray(false), m_pGrayTex(nullptr), m_fontSize(12),
      m_fontStyle(1), m_fontColor(0, 0, 0, 1), m_captionStyle(4),
      m_baseColor(m_color[0], m_color[1], m_color[2], m_color[3]), m_pPressedTex(nullptr),
      m_bPressedOverlay(false), m_pBlinkTex(nullptr), m_blinkMode(BLINK_ALTERNATE), m_bBlink(false),
      m_blinkPeriod(750.0f), m_blinkClock(0.0f), m_blinkPhase(0), m_pPressListener(nullptr) {
    setKind(VIEW_KIND_BUTTON);
    m_savedState = -1;
    m_prevState = 0;
    setHold(false);
    setHeld(false);
}

CButton::~CButton() {
    disable(m_pPressedTex);
    disable(m_pBlinkTex);
    disable(m_pGrayTex);
    disable(m_pSelectedTex);
    // The listener may be what is destroying this button.
    CUIDeferredList::retire(m_pPressListener);
    m_pPressListener = nullptr;
}

void CButton::disable(ITexture* texture) {
    if (!texture)
        return;
    if (IVedioDriver* driver = uiDriver())
        driver->disableTexture(texture);
}

// Null without a driver; the setters that take an id then store null, which clears that picture.
ITexture* CButton::fetch(int id, const std::string& package) {
    IVedioDriver* driver = uiDriver();
    return driver ? driver->getTexture(id, package) : nullptr;
}

CNode* CButton::Copy() {
    return finishCopy(new CButton());
}

void CButton::Copy(CNode* target) {
    // The view part is copied before the type check, so a target that is no button still gets it.
    CView::Copy(target);
    CButton* t = dynamic_cast<CButton*>(target);
    if (!t || t == this)
        return;
    t->m_baseColor = m_baseColor;
    t->m_fontColor = m_fontColor;
    t->m_fontSize = m_fontSize;
    t->m_fontStyle = m_fontStyle;
    t->m_captionStyle = m_captionStyle;
    t->m_caption = m_caption;
    t->m_blinkMode = m_blinkMode;
    t->m_bBlink = m_bBlink;
    t->m_blinkPeriod = m_blinkPeriod;
    t->m_bPressedOverlay = m_bPressedOverlay;
    // Pictures by id; text textures (id -1) cannot be fetched again. The view part
    // fetched the normal texture already.
    if (m_pPressedTex && m_pPressedTex->getId() != -1) {
        // The target's old picture is given back before its pointer is overwritten.
        disable(t->m_pPressedTex);
        t->m_pPressedTex = fetch(m_pPressedTex->getId(), m_pPressedTex->getName());
    }
    if (m_pBlinkTex && m_pBlinkTex->getId() != -1) {
        disable(t->m_pBlinkTex);
        t->m_pBlinkTex = fetch(m_pBlinkTex->getId(), m_pBlinkTex->getName());
    }
}

void CButton::setFontColor(const SColorf& color) {
    m_fontColor = color;
    setLayoutPending(true);
}

void CButton::setFontSize(int size) {
    m_fontSize = size;
    setLayoutPending(true);
}

void CButton::enableSimpleAnimate(bool enable) {
    m_bBlink = enable;
    if (!enable) {
        m_pDrawTexture = m_pTexture;
        // The next blinking starts with the normal look.
        m_blinkClock = 0.0f;
        // Even phases show the normal look, odd ones the blink picture.
        m_blinkPhase = 0;
    }
}

void CButton::setMouseDownTexture(ITexture* texture, bool overlay) {
    // Setting the same texture again must not release it, as it stays in use; only the overlay
    // flag changes then.
    if (texture != m_pPressedTex) {
        if (m_pDrawTexture == m_pPressedTex)
            m_pDrawTexture = m_pTexture;
        disable(m_pPressedTex);
    }
    m_pPressedTex = texture;
    m_bPressedOverlay = overlay;
}

void CButton::setMouseDownTexture(int id, bool overlay, const std::string& package) {
    setMouseDownTexture(fetch(id, package), overlay);
}

// Clock and phase are left alone, so a change in mid-blink goes on from the current phase.
void CButton::setSimpleAnimateTexture(ITexture* texture, float periodMs, int mode) {
    if (texture != m_pBlinkTex) {
        if (m_pDrawTexture == m_pBlinkTex)
            m_pDrawTexture = m_pTexture;
        disable(m_pBlinkTex);
    }
    m_pBlinkTex = texture;
    m_blinkPeriod = periodMs;
    m_blinkMode = mode;
}

void CButton::setSimpleAnimateTexture(int id, float periodMs, int mode, const std::string& package) {
    setSimpleAnimateTexture(fetch(id, package), periodMs, mode);
}

// The selected picture is only drawn as an overlay and never put in m_pDrawTexture, so there is
// nothing to move back here.
void CButton::setSeletedTexture(ITexture* texture) {
    if (texture != m_pSelectedTex)
        disable(m_pSelectedTex);
    m_pSelectedTex = texture;
}

void CButton::setGrayTexture(ITexture* texture) {
    if (texture != m_pGrayTex) {
        if (m_pDrawTexture == m_pGrayTex)
            m_pDrawTexture = m_pTexture;
        disable(m_pGrayTex);
    }
    m_pGrayTex = texture;
}

void CButton::setSeletedTexture(int id) {
    setSeletedTexture(fetch(id, std::string()));
}

void CButton::setGrayTexture(int id) {
    setGrayTexture(fetch(id, std::string()));
}

void CButton::setPressListener(CBtnPressListener* listener) {
    // Retiring the listener already in place would leave the button holding a retired pointer.
    if (listener == m_pPressListener)
        return;
    CUIDeferredList::retire(m_pPressListener);
    m_pPressListener = listener;
}

void CButton::relaseTexture() {
    disable(m_pPressedTex);
    disable(m_pBlinkTex);
    disable(m_pGrayTex);
    disable(m_pSelectedTex);
    CView::relaseTexture();
}

ITexture* CButton::restingTexture() const {
    return (m_bGray && m_pGrayTex) ? m_pGrayTex : m_pTexture;
}

void CButton::onDraw(float dt, void* data) {
    // A hidden or fully transparent button stops here: its blink clock stands still and its
    // listener is not called.
    if (!isVisible() || !m_bVertexValid || m_alpha == 0.0f)
        return;
    const bool pressed = m_state == VIEW_STATE_PRESSED;
    const bool blinking = m_bBlink && m_pBlinkTex;
    const bool latched = isHold() && isHeld();
    bool resting = false;
    if (pressed) {
        if (m_pPressedTex && !m_bPressedOverlay)
            m_pDrawTexture = m_pPressedTex;
        else
            resting = true;
    } else if (!blinking) {
        if (m_state != VIEW_STATE_NORMAL || latched) {
            // Other states keep the look they have; only a latched hold button keeps
            // its pressed picture once the finger is gone.
            if (m_pPressedTex && m_pDrawTexture == m_pPressedTex && !latched)
                resting = true;
        } else {
            // Changes made straight to m_color last only until the next unlatched, non-blinking
            // frame in the normal state.
            m_color[0] = m_baseColor.r;
            m_color[1] = m_baseColor.g;
            m_color[2] = m_baseColor.b;
            m_color[3] = m_baseColor.a;
            resting = true;
        }
    } else {
        m_blinkClock += dt;
        // With period 750 and dt 16 the clock reaches 736 after 46 frames and 752 on the 47th,
        // which flips the phase; the extra 2 are dropped.
        if (m_blinkClock > m_blinkPeriod) {
            m_blinkClock = 0.0f;
            // INT_MAX is odd and 0 is even, so the wrap keeps the alternation.
            m_blinkPhase = m_blinkPhase == INT_MAX ? 0 : m_blinkPhase + 1;
        }
        if ((m_blinkPhase & 1) && m_blinkMode == BLINK_ALTERNATE)
            m_pDrawTexture = m_pBlinkTex;
        else
            resting = true;
    }
    if (resting)
        m_pDrawTexture = restingTexture();

    CView::onDraw(dt, data);

    // The order is the priority: pressed overlay, blink flash, then the selected picture, which is
    // left out while pressed.
    if (pressed && m_bPressedOverlay && m_pPressedTex && m_bTextured)
        drawTexturedQuad(m_pPressedTex);
    else if (blinking && (m_blinkPhase & 1) && m_blinkMode == BLINK_OVERLAY)
        drawTexturedQuad(m_pBlinkTex);
    else if (!pressed && m_bSelected && m_pSelectedTex)
        drawTexturedQuad(m_pSelectedTex);

    // This comes last because the callback may destroy the button; no member is touched
    // afterwards. The scope keeps a retired listener alive until the call is over.
    if (m_pPressListener) {
        CUIDeferredList::Scope pass;
        m_pPressListener->OnPress(dt, pressed);
    }
}

} // namespace GEngine
