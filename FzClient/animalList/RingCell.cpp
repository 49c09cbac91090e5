/*
 * Keeps the four values of a ring place and draws them as icon, colour mark and text. Both
 * updateCell and onCreate go through redraw, which ends by handing the met flag to the subclass's
 * showMet.
 */
#include "FzClient/animalList/RingCell.h"

#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

RingCell::RingCell() : m_pIcon(new CView()), m_pMark(new CView()), m_pText(new CTextView(1)) {
    setSize(kSize, kSize);
}

void RingCell::onCreate() {
    dialogparts::addIconWithMark(this, m_pIcon, m_pMark, kSize, kMarkSize);
    m_pText->setSize(kSize, kTextHeight);
    m_pText->setFontSize(kFontSize);
    m_pText->setTextViewStyle(kTextStyle);
    m_pText->getLayoutParams()->addRule(RULE_ALIGN_BOTTOM | RULE_ALIGN_RIGHT, m_pIcon);
    addChild(m_pText, 0, 0, false);
    // Draws whatever is stored so far. redraw calls the pure virtual showMet, so it must not be
    // run from the constructor.
    redraw();
}

void RingCell::updateCell(unsigned iconId, unsigned colour, const std::string& text, bool met) {
    m_iconId = iconId;
    m_colour = colour;
    m_text = text;
    m_bMet = met;
    redraw();
}

void RingCell::uiStateReset() { updateCell(0, 0, std::string(), false); }

void RingCell::redraw() {
    m_pIcon->setVisible(m_iconId != 0);
    // Icon 0 sets no texture; the hidden view simply keeps its last one.
    if (m_iconId != 0) m_pIcon->setTextureId(static_cast<int>(m_iconId), std::string());
    const int mark = atlasrules::colourBadgeTexture(static_cast<int>(m_colour));
    m_pMark->setVisible(mark != 0);
    if (mark != 0) m_pMark->setTextureId(mark, std::string());
    m_pText->setVisible(!m_text.empty());
    m_pText->setText(m_text);
    showMet(m_bMet);
}

} // namespace GEngine
