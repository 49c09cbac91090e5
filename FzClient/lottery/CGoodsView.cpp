/*
 * Shows an icon with a count beside it. The texture and the amount are stored as well as shown, so
 * both setters may be called before onCreate has made the child views, which then start from the
 * stored values.
 */
#include "FzClient/lottery/CGoodsView.h"

#include "FzClient/data/CTextFormat.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {
constexpr int kIcon = 20;
constexpr char kTimes[] = "\xA1\xC1";  // the multiplication sign in GBK
} // namespace

CGoodsView::CGoodsView(int width, int height) { setSize(width, height); }

void CGoodsView::onCreate() {
    m_pIcon = new CView();
    m_pIcon->setSize(kIcon, kIcon);
    m_pIcon->setAlpha(1.0f);
    // A negative texture means none was set yet, and the icon is left without one.
    if (m_iconTexture >= 0) m_pIcon->setTextureId(m_iconTexture, std::string());
    if (CUIRelativeLayoutParams* lp = m_pIcon->getLayoutParams()) {
        lp->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, this);
        lp->m_leftMargin = 8;
    }
    addChild(m_pIcon, 0, 0, true);

    m_pText = new CTextView(1);
    // The text gets what is left beside the icon, 48 of a width of 80, and never less than 1.
    m_pText->setSize(getWidth() - 32 > 0 ? getWidth() - 32 : 1, 20);
    m_pText->setTextViewStyle(37);
    m_pText->setFontSize(10);
    if (CUIRelativeLayoutParams* lp = m_pText->getLayoutParams()) {
        lp->addRule(RULE_RIGHT_OF, m_pIcon);
        lp->addRule(RULE_CENTER_VERTICAL, this);
    }
    addChild(m_pText, 0, 0, true);
    // Shows an amount that was set before the text view existed.
    setAmount(m_amount);
}

void CGoodsView::setViewTexture(int textureId) {
    m_iconTexture = textureId;
    if (m_pIcon) m_pIcon->setTextureId(textureId, std::string());
}

void CGoodsView::setAmount(unsigned amount) {
    m_amount = amount;
    if (m_pText) m_pText->setText(kTimes + CTextFormat::format("%d", static_cast<int>(amount)));
}

} // namespace GEngine
