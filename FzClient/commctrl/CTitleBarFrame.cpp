/*
 * Builds a title bar whose label and close button exist from construction and become children in
 * onCreate. The title is kept as a string, which onCreate and setTitle both write to the label, so
 * it can be set at either time. A close listener given early waits in m_pCloseListener, and that
 * pointer is non-null only while the bar itself still owns the listener.
 */
#include "FzClient/commctrl/CTitleBarFrame.h"

#include "FzClient/commctrl/ControlParts.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

namespace {

const int kCloseTextureId = 8085;
const int kClosePressedTextureId = 8161;
const int kMinTouch = 64;

} // namespace

CTitleBarFrame::CTitleBarFrame()
    : m_pTitle(new CStatic(false)), m_pCloseButton(new CButton()), m_pCloseListener(nullptr) {
    setAlpha(1.0f);
    m_pCloseButton->setId(kCloseButtonId);
}

CTitleBarFrame::~CTitleBarFrame() {
    // Parts that were never added, and a listener never handed over, are ours.
    deleteLooseParts(m_pTitle, m_pCloseButton);
    CUIDeferredList::retire(m_pCloseListener);
    m_pCloseListener = nullptr;
}

CNode* CTitleBarFrame::Copy() {
    CTitleBarFrame* fresh = new CTitleBarFrame();
    finishCopy(fresh);
    fresh->m_title = m_title;
    if (fresh->isCreated()) {
        // The copied parts replace the copy's own; the close listener is not copied.
        for (CView* v = fresh->firstChildView(); v; v = v->nextSiblingView()) {
            if (CStatic* s = dynamic_cast<CStatic*>(v)) {
                // Only a part without a parent is the constructor's own; a copied child already
                // taken over must not be deleted.
                if (!fresh->m_pTitle->getParent())
                    delete fresh->m_pTitle;
                fresh->m_pTitle = s;
            } else if (CButton* b = dynamic_cast<CButton*>(v)) {
                if (!fresh->m_pCloseButton->getParent())
                    delete fresh->m_pCloseButton;
                fresh->m_pCloseButton = b;
                b->setId(kCloseButtonId);
            }
        }
    }
    return fresh;
}

void CTitleBarFrame::onCreate() {
    m_pTitle->setCaption(m_title);
    m_pTitle->setStyle(STATIC_TEXT_CENTER);
    // The caption is centred within this 150-wide box, which the margins below put at x 24 to 174,
    // not across the whole bar.
    m_pTitle->setSize(150, 28);
    if (CUIRelativeLayoutParams* lp = m_pTitle->getLayoutParams()) {
        lp->addRule(RULE_PARENT_LEFT, this);
        lp->addRule(RULE_PARENT_TOP, this);
        lp->m_leftMargin = 24;
        lp->m_topMargin = 4;
    }
    addStaticChild(m_pTitle);
    m_pTitle->setAlpha(1.0f);

    m_pCloseButton->setSize(32, 32);
    if (CUIRelativeLayoutParams* lp = m_pCloseButton->getLayoutParams()) {
        lp->addRule(RULE_PARENT_RIGHT, this);
        lp->addRule(RULE_PARENT_TOP, this);
    }
    m_pCloseButton->setTextureId(kCloseTextureId, std::string());
    m_pCloseButton->setMouseDownTexture(kClosePressedTextureId, true, std::string());
    m_pCloseButton->addMouseListener(m_pCloseListener);
    // The button has the listener now; left set, this pointer would make the destructor retire it
    // as well.
    m_pCloseListener = nullptr;
    addChild(m_pCloseButton, 0, 0, true);
    m_pCloseButton->setMinTouchArea(kMinTouch, kMinTouch, true);
    setMinTouchArea(kMinTouch, kMinTouch, false);
}

void CTitleBarFrame::setTitle(const char* title) {
    if (title)
        m_title = title;
    if (m_pTitle)
        m_pTitle->setCaption(m_title);
}

void CTitleBarFrame::hidenCloseButton() {
    if (m_pCloseButton)
        m_pCloseButton->setVisible(false);
}

void CTitleBarFrame::addCloseListener(CUIMouseListener* listener) {
    if (isCreated()) {
        if (m_pCloseButton)
            m_pCloseButton->addMouseListener(listener);
        else
            CUIDeferredList::retire(listener);
        return;
    }
    // Giving the waiting listener again changes nothing; retiring it here would leave the pointer
    // on an object due for deletion.
    if (listener != m_pCloseListener) {
        CUIDeferredList::retire(m_pCloseListener);
        m_pCloseListener = listener;
    }
}

} // namespace GEngine
