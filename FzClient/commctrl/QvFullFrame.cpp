/*
 * Gives a full-size screen its background texture and a title bar along the top edge. The
 * constructor only stores the ids; init builds the content, and Copy creates the same class before
 * relinking the copied bar.
 */
#include "FzClient/commctrl/QvFullFrame.h"

#include "FzClient/commctrl/CTitleBarFrame.h"

namespace GEngine {

namespace {

const int kTitleBarWidth = 480;
const int kTitleBarHeight = 45;
const int kMinTouch = 64;

} // namespace

QvFullFrame::QvFullFrame(int backgroundTextureId, int titleTextureId, bool withTitleBar)
    : QvFrame(backgroundTextureId, titleTextureId, withTitleBar) {}

CNode* QvFullFrame::Copy() {
    QvFullFrame* fresh = new QvFullFrame(m_nBgTextureId, m_nTitleTextureId, m_bWithTitleBar);
    finishCopy(fresh);
    fresh->rebindTitleBar();
    return fresh;
}

void QvFullFrame::init() {
    // The frame stays see-through (alpha 0): the background shows only where a
    // screen raises the frame's alpha.
    if (m_nBgTextureId != -1)
        setTextureId(m_nBgTextureId, std::string());
    // An existing bar, for instance one that rebindTitleBar found in a copy, is kept, so running
    // init again does not add a second.
    if (!m_bWithTitleBar || m_pTitleBar)
        return;
    m_pTitleBar = makeTitleBar(kTitleBarWidth, kTitleBarHeight);
    if (CUIRelativeLayoutParams* lp = m_pTitleBar->getLayoutParams())
        lp->addRule(RULE_PARENT_TOP, this);
    addChild(m_pTitleBar, kMinTouch, kMinTouch, true);
    setMinTouchArea(kMinTouch, kMinTouch, false);
}

} // namespace GEngine
