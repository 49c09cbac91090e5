/*
 * Builds one row of the prize list from a background, a colour mark and a text, and switches the
 * background when the row is won. The views are made in onCreate, so the constructor only keeps
 * the mark's texture for later.
 */
#include "FzClient/lottery/CLotteryPrizeCell.h"

#include "FzCore/ui/CTextView.h"

namespace GEngine {

CLotteryPrizeCell::CLotteryPrizeCell(int width, int height, int markTexture) : m_markTexture(markTexture) {
    setSize(width, height);
}

void CLotteryPrizeCell::onCreate() {
    m_pBackground = new CView();
    // 32 high and centred: in a row of 36 this leaves 2 above and 2 below, which separates
    // neighbouring rows.
    m_pBackground->setSize(getWidth(), 32);
    m_pBackground->setTextureId(kBackground, std::string());
    m_pBackground->setAlpha(1.0f);
    if (CUIRelativeLayoutParams* lp = m_pBackground->getLayoutParams())
        lp->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(m_pBackground, 0, 0, true);

    m_pMark = new CView();
    m_pMark->setSize(24, 24);
    m_pMark->setTextureId(m_markTexture, std::string());
    m_pMark->setAlpha(1.0f);
    if (CUIRelativeLayoutParams* lp = m_pMark->getLayoutParams()) {
        lp->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, this);
        lp->m_leftMargin = 3;
    }
    addChild(m_pMark, 0, 0, true);

    m_pText = new CTextView(2);
    m_pText->setSize(128, 35);
    m_pText->setTextViewStyle(34);
    m_pText->setFontSize(10);
    if (CUIRelativeLayoutParams* lp = m_pText->getLayoutParams()) {
        // The text is placed relative to the mark, so the mark has to be made first.
        lp->addRule(RULE_RIGHT_OF, m_pMark);
        lp->addRule(RULE_CENTER_VERTICAL, this);
    }
    addChild(m_pText, 0, 0, true);
}

void CLotteryPrizeCell::setText(const std::string& text) {
    // Before onCreate there is no text view, and the text is dropped, not kept.
    if (m_pText) m_pText->setText(text);
}

void CLotteryPrizeCell::setWon(bool won) {
    m_bWon = won;
    if (m_pBackground) m_pBackground->setTextureId(won ? kWonBackground : kBackground, std::string());
}

} // namespace GEngine
