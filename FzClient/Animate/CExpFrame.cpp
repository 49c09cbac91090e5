/*
 * Keeps one caption child and shows it over an icon background, with placement settled once on the
 * first show. The caption is created in the constructor, attached to the frame in onCreate and
 * handed to deleteLooseParts on destruction.
 */
#include "FzClient/Animate/CExpFrame.h"

#include "FzClient/commctrl/ControlParts.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

CExpFrame::CExpFrame() : m_pCaption(new CStatic(false)) {}

CExpFrame::~CExpFrame() { deleteLooseParts(m_pCaption); }

void CExpFrame::onCreate() {
    m_pCaption->setFontColor(SColorf(1.0f, 0.0f, 0.0f, 1.0f));
    m_pCaption->setSize(64, 32);
    if (CUIRelativeLayoutParams* lp = m_pCaption->getLayoutParams()) {
        lp->addRule(RULE_CENTER_VERTICAL, this);
        lp->m_leftMargin = 64;
    }
    addStaticChild(m_pCaption);
}

void CExpFrame::showExpFrame(int iconTexture, const std::string& caption) {
    if (!m_bPlaced) {
        m_bPlaced = true;
        CUIManager* ui = CUIManager::peekInstance();
        if (CUIRelativeLayoutParams* lp = getLayoutParams()) {
            // A UI 800 high gives 800 / 4 - 32 = 168; without a UI manager the margin is -32.
            lp->m_topMargin = (ui ? ui->getHeight() : 0) / 4 - 32;
            setLayoutPending();
        }
    }
    m_pCaption->setCaption(caption);
    m_iconTexture = iconTexture;
    setTextureId(iconTexture, std::string());
    setVisible(true);
}

} // namespace GEngine
