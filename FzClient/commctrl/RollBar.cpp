/*
 * Builds a background view with four text lines in it and runs a clock for whatever moves it.
 * onCreate() sizes and nests the parts, showRollBar() and hidenRollBar() set the clock back to
 * zero, and onDraw() advances it. While m_bPrepared is false, requestLayout() calls the
 * willPrepare() hook before the base layout and asks for another layout afterwards, which keeps
 * the hook running.
 */
#include "FzClient/commctrl/RollBar.h"

#include "FzClient/commctrl/ControlParts.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kTitleWidth = 140;
const int kTitleHeight = 32;
const int kTitleStyle = 41;
const int kLineWidth = 120;
const int kSceneLineHeight = 42;
const int kAnimalLineHeight = 30;
const int kLineStyle = 34;
const int kLineFontSize = 10;
const int kLineMargin = 10;
const int kSceneLineTop = 40;
// Taken off the bar height to size the guide text: a bar 100 high leaves 60, and one of 40 or less
// leaves 0.
const int kGuideTop = 40;

// Drops the rules a view already has, so that only those added afterwards position it.
void place(CView* v, int w, int h) {
    v->setSize(w, h);
    v->getLayoutParams()->clearRules();
}

} // namespace

// The five parts exist from here on, outside the tree, so the getters return views even before
// onCreate().
RollBar::RollBar(float)
    : m_pTextA(new CTextView(-1)), m_pTextB(new CTextView(-1)), m_pTextC(new CTextView(-1)),
      m_pTextD(new CTextView(-1)), m_pBackground(new CView()), m_width(0), m_height(0), m_rollStart(0.0f),
      m_bPrepared(false), m_rollSpeed(kRollSpeed), m_elapsed(0.0f) {}

RollBar::~RollBar() {
    // Parts never added are ours; added ones go with the children.
    deleteLooseParts(m_pTextA, m_pTextB, m_pTextC, m_pTextD, m_pBackground);
}

CNode* RollBar::Copy() {
    RollBar* fresh = new RollBar();
    copyInto(fresh);
    return fresh;
}

// A subclass can pass its own new object here from its Copy() and still get the parts rebound.
void RollBar::copyInto(RollBar* fresh) {
    finishCopy(fresh);
    fresh->m_width = m_width;
    fresh->m_height = m_height;
    fresh->m_rollStart = m_rollStart;
    fresh->m_bPrepared = m_bPrepared;
    fresh->m_rollSpeed = m_rollSpeed;
    fresh->m_elapsed = m_elapsed;
    // A copy not yet created keeps the parts from its constructor, and its own onCreate() adds
    // them later.
    if (!fresh->isCreated())
        return;
    // Copied children: the background, and in it B, A, C, D.
    CView* bg = fresh->firstChildView();
    CTextView* parts[4] = {};
    CView* v = bg ? bg->firstChildView() : nullptr;
    // The cast gives null for a child of another type and past the last one. The slots follow the
    // order of the addChild() calls in onCreate(), so a change there must be made here too.
    for (CTextView*& part : parts) {
        part = dynamic_cast<CTextView*>(v);
        v = v ? v->nextSiblingView() : nullptr;
    }
    // All or nothing: if one part is missing, the copy keeps its own set rather than a mix of
    // both.
    if (!bg || !parts[0] || !parts[1] || !parts[2] || !parts[3])
        return;
    // Has to come before the assignments, which overwrite the last pointers to the constructor's
    // parts.
    deleteLooseParts(fresh->m_pTextA, fresh->m_pTextB, fresh->m_pTextC, fresh->m_pTextD, fresh->m_pBackground);
    fresh->m_pBackground = bg;
    fresh->m_pTextB = parts[0];
    fresh->m_pTextA = parts[1];
    fresh->m_pTextC = parts[2];
    fresh->m_pTextD = parts[3];
}

void RollBar::onCreate() {
    const CUIRelativeLayoutParams* own = getLayoutParams();
    // Read once, so a later change of the bar's size does not reach the parts. Without layout
    // params both are 0.
    m_width = own ? own->m_width : 0;
    m_height = own ? own->m_height : 0;
    const int w = m_width;
    const int h = m_height;

    place(m_pBackground, w, h);
    m_pBackground->getLayoutParams()->addRule(RULE_PARENT_BOTTOM, this);
    m_pBackground->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
    m_pBackground->setAlpha(1.0f);
    m_pBackground->setTextureId(kBackgroundTextureId, std::string());
    addChild(m_pBackground, 0, 0, true);

    // B: the title, centred at the top.
    place(m_pTextB, kTitleWidth, kTitleHeight);
    m_pTextB->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, m_pBackground);
    m_pTextB->getLayoutParams()->addRule(RULE_PARENT_TOP, m_pBackground);
    m_pTextB->setTextViewStyle(kTitleStyle);
    m_pTextB->setFontStyle(FONT_STYLE_BOLD);
    m_pBackground->addChild(m_pTextB, 0, 0, true);

    // A: the scene line, top left.
    place(m_pTextA, kLineWidth, kSceneLineHeight);
    m_pTextA->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, m_pBackground);
    m_pTextA->getLayoutParams()->m_leftMargin = kLineMargin;
    m_pTextA->getLayoutParams()->m_topMargin = kSceneLineTop;
    m_pTextA->setTextViewStyle(kLineStyle);
    m_pTextA->setFontSize(kLineFontSize);
    m_pBackground->addChild(m_pTextA, 0, 0, true);

    // C: the animal line, below A.
    place(m_pTextC, kLineWidth, kAnimalLineHeight);
    m_pTextC->getLayoutParams()->addRule(RULE_BELOW, m_pTextA);
    m_pTextC->getLayoutParams()->addRule(RULE_PARENT_LEFT, m_pBackground);
    m_pTextC->getLayoutParams()->m_leftMargin = kLineMargin;
    m_pTextC->getLayoutParams()->m_topMargin = kLineMargin;
    m_pTextC->setTextViewStyle(kLineStyle);
    m_pTextC->setFontSize(kLineFontSize);
    m_pBackground->addChild(m_pTextC, 0, 0, true);

    // D: the guide text, under the title, in place of A and C.
    place(m_pTextD, w, h >= 0 ? (h > kGuideTop ? h - kGuideTop : 0) : CUILayoutParams::MATCH_PARENT);
    m_pTextD->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, m_pBackground);
    m_pTextD->getLayoutParams()->addRule(RULE_BELOW, m_pTextB);
    m_pTextD->setFontSize(kLineFontSize);
    m_pTextD->setTextViewStyle(kLineStyle);
    // Hidden at first, because it takes up the same area as A and C.
    m_pTextD->setVisible(false);
    m_pBackground->addChild(m_pTextD, 0, 0, true);
}

void RollBar::onDraw(float dt, void* data) {
    // The clock moves before the base class draws, so code run by that draw reads the time of this
    // frame.
    m_elapsed += dt;
    CFrame::onDraw(dt, data);
}

void RollBar::requestLayout(bool withBrothers) {
    // willPrepare() belongs to the subclass and may destroy the bar. The guard is tested before
    // members are touched again.
    CViewGuard self(this);
    if (!m_bPrepared) {
        prepare();
        if (!self)
            return;
    }
    CFrame::requestLayout(withBrothers);
    // Once a subclass sets m_bPrepared, both the hook and this repeat stop.
    if (self && !m_bPrepared)
        setLayoutPending(true);
}

void RollBar::showRollBar() {
    m_rollStart = 0.0f;
    m_elapsed = 0.0f;
    setLayoutPending(true);
    // The texts are filled before the bar becomes visible, so old ones are not shown first.
    updataTemporyBar();
    setVisible(true);
}

void RollBar::hidenRollBar() {
    m_rollStart = 0.0f;
    m_elapsed = 0.0f;
    setLayoutPending(true);
    setVisible(false);
}

// Has no effect by itself, as willPrepare() is empty in this class.
void RollBar::prepare() {
    willPrepare();
}

} // namespace GEngine
