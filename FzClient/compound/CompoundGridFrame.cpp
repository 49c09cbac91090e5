/*
 * Lays out and fills the ingredient ring with the tool at its centre. The constructor puts the
 * cells in, and onCreate sizes and anchors the four tool views, hidden at first.
 * updateCompoundGridFrame looks up a recipe, lets compoundrules::ring compare it with the package
 * and copies the outcome into the views. m_bAllMet keeps the ingredients' verdict for
 * getCompoundtype until the next recipe is drawn.
 */
#include "FzClient/compound/CompoundGridFrame.h"

#include <string>

#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/compound/CompoundGridCell.h"
#include "FzClient/compound/CompoundRules.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kFont = 10;

// Texture 0 means no picture: the view is hidden and its last texture is not replaced.
void showTexture(CView* view, int texture) {
    view->setVisible(texture != 0);
    if (texture != 0) view->setTextureId(texture, std::string());
}

} // namespace

CompoundGridFrame::CompoundGridFrame()
    : RingGridFrame(kBoardTexture), m_pToolIcon(new CView()), m_pToolBadge(new CView()), m_pToolLack(new CView()),
      m_pToolCount(new CTextView(1)) {
    for (int number = 1; number <= kCells; ++number) setRingCell(number, new CompoundGridCell());
}

CompoundGridCell* CompoundGridFrame::getCell(int number) const {
    // The cast fits because the constructor fills numbers 1 to kCells with CompoundGridCell.
    return static_cast<CompoundGridCell*>(getRingCell(number));
}

void CompoundGridFrame::onCreate() {
    RingGridFrame::onCreate();
    CView* board = getBoard();
    m_pToolIcon->setSize(kToolSize, kToolSize);
    m_pToolIcon->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, board);
    m_pToolIcon->setVisible(false);
    board->addChild(m_pToolIcon, 0, 0, false);

    // At 48 against the icon's 50, both centred on the board, the marker leaves a rim of 1 on each
    // side.
    m_pToolLack->setSize(kLackSize, kLackSize);
    m_pToolLack->setAlpha(0.5f);
    m_pToolLack->setColor(1.0f / 255, 1.0f / 255, 1.0f / 255, 1.0f / 255);
    m_pToolLack->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, board);
    m_pToolLack->setVisible(false);
    board->addChild(m_pToolLack, 0, 0, false);

    m_pToolBadge->setSize(kMarkSize, kMarkSize);
    m_pToolBadge->getLayoutParams()->addRule(RULE_ALIGN_TOP | RULE_ALIGN_RIGHT, m_pToolIcon);
    m_pToolBadge->setVisible(false);
    board->addChild(m_pToolBadge, 0, 0, false);

    m_pToolCount->setSize(kCountWidth, kCountHeight);
    m_pToolCount->setFontSize(kFont);
    m_pToolCount->setTextViewStyle(kCountStyle);
    m_pToolCount->getLayoutParams()->addRule(RULE_ALIGN_BOTTOM, m_pToolIcon);
    m_pToolCount->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, board);
    m_pToolCount->setVisible(false);
    board->addChild(m_pToolCount, 0, 0, false);
}

int CompoundGridFrame::onEvent(int, CView*, int, int) { return 0; }

void CompoundGridFrame::updateCompoundGridFrame(unsigned index) {
    // Set before the lookup, so getIndex gives the requested index even when no recipe is found
    // and the old ring stays.
    m_nIndex = index;
    CDataPool* pool = CDataPool::getInsance();
    const ComposeInfo* recipe = pool->m_compoundData.valueCompoundInfoByIndex(index);
    if (!recipe) return;
    // A recipe with 2 kinds drawn after one with 5 fills only 2 cells; without this the others
    // would still show old ingredients.
    hideCells();
    const compoundrules::Ring ring = compoundrules::ring(*recipe, *pool);
    m_nKinds = ring.kinds;
    for (const compoundrules::RingEntry& e : ring.entries) {
        CompoundGridCell* cell = getCell(e.cell);
        if (!cell) continue;
        cell->updateCell(e.icon, e.colour, e.text, e.met);
        cell->setVisible(true);
    }
    m_bAllMet = ring.allMet;
    // A tool the base data does not know leaves nothing of the last recipe's tool.
    m_pToolIcon->setVisible(ring.hasTool);
    m_pToolCount->setVisible(ring.hasTool);
    if (ring.hasTool) {
        m_pToolIcon->setTextureId(static_cast<int>(ring.toolIcon), std::string());
        m_pToolCount->setText(ring.toolText);
    }
    showTexture(m_pToolBadge, ring.hasTool ? atlasrules::colourBadgeTexture(static_cast<int>(ring.toolColour)) : 0);
    // Goes by the package alone, while hasTool above goes by the base data.
    m_pToolLack->setVisible(!ring.toolHeld);
    m_pToolCount->setTextColor(ring.toolHeld ? 0 : compoundrules::kShortColour);
}

} // namespace GEngine
