/*
 * Centres a fixed-size panel in the frame and hangs a title bar on it. The constructor makes the
 * panel, but it joins the tree only in init(), so the frame has to free one that was never added.
 * Copy() has to find the duplicated panel and title bar again and point the members at them.
 */
#include "FzClient/commctrl/QvMidFrame.h"

#include "FzClient/commctrl/CTitleBarFrame.h"

namespace GEngine {

namespace {

const int kPanelWidth = 480;
const int kPanelHeight = 320;
const int kTitleBarHeight = 45;
const int kMinTouch = 48;

} // namespace

QvMidFrame::QvMidFrame(int backgroundTextureId, int titleTextureId)
    : QvFrame(backgroundTextureId, titleTextureId, true), m_pPanel(new CView()) {
    m_pPanel->setId(kPanelId);
}

QvMidFrame::~QvMidFrame() {
    // Without a parent the panel was never added, and nothing else would delete it.
    if (m_pPanel && !m_pPanel->getParent())
        delete m_pPanel;
    m_pPanel = nullptr;
}

CNode* QvMidFrame::Copy() {
    QvMidFrame* fresh = new QvMidFrame(m_nBgTextureId, m_nTitleTextureId);
    finishCopy(fresh);
    // Ids are not copied: the panel is the copy's first child once initialised.
    if (fresh->isCreated() || fresh->firstChildView())
        if (CView* panel = fresh->firstChildView()) {
            // The constructor gave the copy a panel of its own, which would leak once the member
            // is overwritten.
            if (panel != fresh->m_pPanel && !fresh->m_pPanel->getParent())
                delete fresh->m_pPanel;
            fresh->m_pPanel = panel;
            panel->setId(kPanelId);
        }
    fresh->rebindTitleBar();
    if (fresh->m_pTitleBar)
        fresh->m_pTitleBar->setId(kTitleBarId);
    return fresh;
}

void QvMidFrame::init() {
    // A repeated call stops here, so the parts are added once.
    if (m_pPanel->getParent() == this)
        return;
    m_pPanel->setAlpha(1.0f);
    // A texture id of -1 leaves the panel without a background.
    if (m_nBgTextureId != -1)
        m_pPanel->setTextureId(m_nBgTextureId, std::string());
    m_pPanel->setSize(kPanelWidth, kPanelHeight);
    if (CUIRelativeLayoutParams* lp = m_pPanel->getLayoutParams()) {
        lp->addRule(RULE_CENTER_HORIZONTAL, this);
        lp->addRule(RULE_CENTER_VERTICAL, this);
    }
    addChild(m_pPanel, 0, 0, true);
    m_pPanel->setId(kPanelId);

    m_pTitleBar = makeTitleBar(kPanelWidth, kTitleBarHeight);
    if (CUIRelativeLayoutParams* lp = m_pTitleBar->getLayoutParams())
        lp->addRule(RULE_PARENT_TOP, m_pPanel);
    m_pPanel->addChild(m_pTitleBar, kMinTouch, kMinTouch, true);
    m_pTitleBar->setId(kTitleBarId);
}

} // namespace GEngine
