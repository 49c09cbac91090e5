/*
 * Runs a news ticker as a four-state machine driven by drawing and layout. onDraw adds the frame's
 * time to m_elapsed; requestLayout has prepare take one step, lays the view out and marks layout
 * pending again for the next step. A message is read from the front of two parallel queues, rises,
 * rests, scrolls out and is then erased. m_bHeadOnShow ties the queues to the strip: while it is
 * set, entry 0 is the message being shown.
 */
#include "FzClient/commctrl/CTelegramText.h"

#include "FzClient/commctrl/ControlParts.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kStripWidth = 260;
const int kStripHeight = 30;
const int kStripX = 90;
const int kCaptionWidth = 90;
const int kCaptionHeight = 20;
const int kCaptionFontSize = 10;
const int kCaptionFontStyle = 4;

CUIRelativeLayoutParams& paramsOf(CView* v) {
    return *v->getLayoutParams();
}

} // namespace

CTelegramText::CTelegramText()
    : m_state(TICKER_NEXT), m_pText(nullptr), m_pStrip(new CView()), m_scrollSpeed(0.06f), m_riseSpeed(0.02f),
      m_pause(1200.0f), m_elapsed(0.0f), m_pCaption(new CStatic()), m_fontSize(10), m_fontStyle(1),
      m_textColor(0, 0, 0, 1), m_captionAlign(1), m_maxMessages(kMaxMessages), m_bHeadOnShow(false) {
    m_pCaption->setAlpha(0.0f);
    m_pCaption->setFontSize(kCaptionFontSize);
    m_pCaption->setFontStyle(kCaptionFontStyle);
    m_pCaption->setFontColor(0);
    setLayoutPending(true);
}

CTelegramText::~CTelegramText() {
    // Parts never attached are ours; attached ones go with the children.
    deleteLooseParts(m_pText, m_pStrip, m_pCaption);
}

CNode* CTelegramText::Copy() {
    CTelegramText* fresh = new CTelegramText();
    finishCopy(fresh);
    // State, time, queues and m_bHeadOnShow go over together, since the flag means something only
    // for the same queue front and the same step.
    fresh->m_state = m_state;
    fresh->m_scrollSpeed = m_scrollSpeed;
    fresh->m_riseSpeed = m_riseSpeed;
    fresh->m_pause = m_pause;
    fresh->m_elapsed = m_elapsed;
    fresh->m_texts = m_texts;
    fresh->m_captions = m_captions;
    fresh->m_fontSize = m_fontSize;
    fresh->m_fontStyle = m_fontStyle;
    fresh->m_textColor = m_textColor;
    fresh->m_captionAlign = m_captionAlign;
    fresh->m_maxMessages = m_maxMessages;
    fresh->m_bHeadOnShow = m_bHeadOnShow;
    if (fresh->isCreated()) {
        // The copied strip (with its text) and caption replace the copy's own.
        CView* strip = fresh->firstChildView();
        // These lookups rely on the order in which onCreate adds the parts: strip first, caption
        // second, the text inside the strip. Change both places together.
        CStatic* caption = dynamic_cast<CStatic*>(strip ? strip->nextSiblingView() : nullptr);
        CImageFont* text = dynamic_cast<CImageFont*>(strip ? strip->firstChildView() : nullptr);
        if (strip && caption && text) {
            delete fresh->m_pStrip;
            delete fresh->m_pCaption;
            fresh->m_pStrip = strip;
            fresh->m_pCaption = caption;
            fresh->m_pText = text;
        }
    }
    return fresh;
}

void CTelegramText::onCreate() {
    setAlpha(1.0f);
    setTextureId(kBackgroundTextureId, std::string());

    m_pStrip->setAlpha(0.0f);
    m_pStrip->setSize(kStripWidth, kStripHeight);
    paramsOf(m_pStrip).m_x = kStripX;
    addStaticChild(m_pStrip);

    m_pCaption->setSize(kCaptionWidth, kCaptionHeight);
    addStaticChild(m_pCaption);

    // A strip that already carries a text view (made before) keeps it.
    CImageFont* text = dynamic_cast<CImageFont*>(m_pStrip->firstChildView());
    if (text) {
        // Taken off the strip so that the addStaticChild at the end serves a kept text and a new
        // one alike.
        text->Detach();
    } else {
        if (m_pText && !m_pText->getParent())
            delete m_pText;
        text = new CImageFont();
    }
    m_pText = text;
    m_pText->setAsciiFontSize(m_fontSize);
    m_pText->setChineseFontSize(m_fontSize);
    m_pText->setAsciiFontStyle(m_fontStyle);
    m_pText->setChineseFontStyle(m_fontStyle);

    CUIRelativeLayoutParams& lp = paramsOf(m_pCaption);
    lp.clearRules();
    if (m_captionAlign == 2)
        lp.addRule(RULE_PARENT_RIGHT, this);
    else if (m_captionAlign == 4)
        lp.addRule(RULE_CENTER_HORIZONTAL, this);
    lp.addRule(RULE_CENTER_VERTICAL, this);

    m_pStrip->addStaticChild(m_pText);
}

void CTelegramText::onDraw(float dt, void* data) {
    m_elapsed += dt;
    CView::onDraw(dt, data);
}

void CTelegramText::requestLayout(bool withBrothers) {
    // The guard is tested after each call that might destroy this view, before a member is touched
    // again.
    CViewGuard self(this);
    prepare();
    if (!self)
        return;
    CView::requestLayout(withBrothers);
    if (self)
        setLayoutPending(true);
}

void CTelegramText::AddMessage(const std::string& caption, const std::string& text) {
    // The message on the strip keeps its place until it has scrolled away; the
    // oldest one still waiting makes room.
    const size_t firstWaiting = m_bHeadOnShow ? 1 : 0;
    // With 30 queued and the head on show, entry 1 goes and the newcomer makes 30 again; with
    // nothing on show, entry 0 goes. A limit of 0 or less means no limit.
    while (m_maxMessages > 0 && m_texts.size() >= static_cast<size_t>(m_maxMessages) &&
           m_texts.size() > firstWaiting) {
        // Both vectors lose the same index, because a text and its caption are paired by position
        // alone.
        m_texts.erase(m_texts.begin() + static_cast<std::ptrdiff_t>(firstWaiting));
        m_captions.erase(m_captions.begin() + static_cast<std::ptrdiff_t>(firstWaiting));
    }
    m_texts.push_back(text);
    m_captions.push_back(caption);
    if (!isVisible())
        setVisible(true);
}

void CTelegramText::clearTelegramText() {
    m_texts.clear();
    m_captions.clear();
    // With the flag down, a message added before the old scroll ends is not mistaken for the
    // blanked one and erased unseen.
    m_bHeadOnShow = false;
    m_pCaption->setCaption(std::string());
    if (m_pText)
        m_pText->setText(std::string(), m_textColor);
}

void CTelegramText::removeHead() {
    if (m_texts.empty())
        return;
    m_texts.erase(m_texts.begin());
    m_captions.erase(m_captions.begin());
}

void CTelegramText::prepare() {
    if (!m_pText)
        return;
    CUIRelativeLayoutParams& lp = paramsOf(m_pText);
    const int stripHeight = paramsOf(m_pStrip).m_height;
    switch (m_state) {
    case TICKER_NEXT:
        lp.m_x = 0;
        lp.m_y = stripHeight; // just below the strip
        if (!m_texts.empty()) {
            m_pCaption->setCaption(m_captions.front());
            m_pText->setText(m_texts.front(), m_textColor);
            m_bHeadOnShow = true;
            m_state = TICKER_RISING;
            // The time restarts with the state, since y and x are worked out from the whole
            // elapsed time and not added up step by step.
            m_elapsed = 0.0f;
        } else {
            m_pCaption->setCaption(std::string());
            m_pText->setText(std::string(), m_textColor);
            // The state stays TICKER_NEXT, so after AddMessage shows the view again the next step
            // picks the message up.
            setVisible(false);
        }
        break;
    case TICKER_RISING: {
        const int room = stripHeight - m_pText->getFontHeight();
        // The test reads the y of the previous step: the last rise may pass the
        // centre line before the text settles on it.
        if (static_cast<float>(lp.m_y) > static_cast<float>(room / 2)) {
            // For a strip 30 high and a font 12 high, room is 18 and the resting y is 9. At
            // elapsed 510 y is 20, at 1060 it is 9, and the next step settles the text.
            lp.m_y = stripHeight - static_cast<int>(m_elapsed * m_riseSpeed);
        } else {
            lp.m_y = static_cast<int>(static_cast<float>(room) * 0.5f);
            m_state = TICKER_RESTING;
            m_elapsed = 0.0f;
        }
        break;
    }
    case TICKER_RESTING:
        if (m_elapsed > m_pause) {
            m_state = TICKER_SCROLLING;
            m_elapsed = 0.0f;
        }
        break;
    case TICKER_SCROLLING:
        // A text 120 wide is at x -60 at elapsed 1010 and at -120 at 2010; the step after that
        // ends the scroll. A width of 0 ends it on the first step.
        if (lp.m_x > -m_pText->getTextWidth()) {
            lp.m_x = -static_cast<int>(m_elapsed * m_scrollSpeed);
        } else {
            m_state = TICKER_NEXT;
            // Only the message that was shown leaves; after a blanking nothing was.
            if (m_bHeadOnShow)
                removeHead();
            m_bHeadOnShow = false;
        }
        break;
    default:
        break;
    }
    // The steps above only write x and y into the layout params; the text must be marked for the
    // layout that follows in requestLayout.
    m_pText->setLayoutPending(true);
}

} // namespace GEngine
