/*
 * Draws one parent pair as a single line of text centred in the cell. The text view is made and
 * sized in the constructor, so updateCell has it at hand even before onCreate styles and adds it.
 */
#include "FzClient/animalList/GraphVariationCell.h"

#include "FzClient/data/CLanguage.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

GraphVariationCell::GraphVariationCell(int width, int height) : m_pText(new CTextView(1)) {
    setSize(width, height);
    m_pText->setSize(width, height);
}

void GraphVariationCell::onCreate() {
    m_pText->setFontSize(kFont);
    m_pText->setTextViewStyle(CTextView::STYLE_SINGLE_LINE | CTextView::STYLE_VCENTER);
    m_pText->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(m_pText, 0, 0, false);
}

void GraphVariationCell::updateCell(const e_type_variation_anml_info& row) {
    m_row = row;
    // One missing name is enough to blank the line, though m_row still keeps the whole pair.
    const bool named = !row.nameA.empty() && !row.nameB.empty();
    m_pText->setVisible(named);
    m_pText->setText(named ? getFmtStr(kPairText, row.nameA, row.nameB) : std::string());
}

} // namespace GEngine
