/*
 * Holds what screens have in common: texture ids, refresh masks and a title bar with its close
 * listener. Copying runs in two steps, first fields and children, then rebindTitleBar, which needs
 * the copied children in place to find the new bar.
 */
#include "FzClient/commctrl/QvFrame.h"

#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/commctrl/QvFrameCloseListener.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

QvFrame::QvFrame(int backgroundTextureId, int titleTextureId, bool withTitleBar)
    : m_bAddToRoot(false), m_nBgTextureId(backgroundTextureId), m_nTitleTextureId(titleTextureId),
      m_bWithTitleBar(withTitleBar), m_pTitleBar(nullptr), m_nMyRetFlag(0), m_nFridRetFlag(0), m_nFrameStt(0) {}

QvFrame::~QvFrame() {
    // Derived destructors have already run, so the hook receives a plain QvFrame and virtual calls
    // no longer reach the screen's overrides.
    if (s_pDestroyHook) s_pDestroyHook(this);
}

CNode* QvFrame::Copy() {
    QvFrame* fresh = new QvFrame(m_nBgTextureId, m_nTitleTextureId, m_bWithTitleBar);
    finishCopy(fresh);
    fresh->rebindTitleBar();
    return fresh;
}

void QvFrame::Copy(CNode* target) {
    CView::Copy(target);
    QvFrame* t = dynamic_cast<QvFrame*>(target);
    if (!t || t == this)
        return;
    // A copy is a new screen: not on the stack, not added, no stamp.
    t->m_nBgTextureId = m_nBgTextureId;
    t->m_nTitleTextureId = m_nTitleTextureId;
    t->m_bWithTitleBar = m_bWithTitleBar;
    t->m_nMyRetFlag = m_nMyRetFlag;
    t->m_nFridRetFlag = m_nFridRetFlag;
}

CTitleBarFrame* QvFrame::makeTitleBar(int width, int height) {
    CTitleBarFrame* bar = new CTitleBarFrame();
    bar->addCloseListener(new QvFrameCloseListener(this));
    // A title texture id of -1 means no texture. The caller still has to add the bar to a parent.
    if (m_nTitleTextureId != -1)
        bar->setTextureId(m_nTitleTextureId, std::string());
    else
        bar->setAlpha(0.0f);
    bar->setSize(width, height);
    return bar;
}

void QvFrame::rebindTitleBar() {
    // Depth first: a mid-size frame keeps its bar in its panel.
    CTitleBarFrame* found = nullptr;
    struct Walk {
        static CTitleBarFrame* find(CView* v) {
            for (CView* c = v->firstChildView(); c; c = c->nextSiblingView()) {
                if (CTitleBarFrame* bar = dynamic_cast<CTitleBarFrame*>(c))
                    return bar;
                // Each child is tested before its own subtree is searched, and the first bar met
                // wins.
                if (CTitleBarFrame* deeper = find(c))
                    return deeper;
            }
            return nullptr;
        }
    };
    found = Walk::find(this);
    m_pTitleBar = found;
    // The copy needs a listener that names itself rather than the original frame; a bar whose
    // close button is not its direct child gets none.
    if (found)
        if (CButton* close = found->getCloseButton())
            if (close->getParent() == found)
                found->addCloseListener(new QvFrameCloseListener(this));
}

} // namespace GEngine
