/*
 * Draws one atlas cell from a kind id and a ranch. updataCell looks up the kind, reads that
 * ranch's match level for it and lets atlasrules::cellLook decide icon, mark, badge and alpha.
 * setRanch only stores its value, so it has to come before updataCell for the right collection to
 * show.
 */
#include "FzClient/animalList/CGeniusGraphCell.h"

#include <string>

#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/data/CDataPool.h"

namespace GEngine {

CGeniusGraphCell::CGeniusGraphCell() : m_pIcon(new CView()), m_pMark(new CView()), m_pBadge(new CView()) {
    setId(kViewId);
    setSize(kSize, kSize);
}

void CGeniusGraphCell::onCreate() {
    dialogparts::addIconWithMark(this, m_pIcon, m_pMark, kSize, kMarkSize);
    m_pBadge->setSize(kMarkSize, kMarkSize);
    m_pBadge->getLayoutParams()->addRule(RULE_ALIGN_BOTTOM | RULE_ALIGN_RIGHT, m_pIcon);
    m_pBadge->setVisible(false);
    addChild(m_pBadge, 0, 0, false);
    uiStateReset();
}

void CGeniusGraphCell::uiStateReset() {
    m_pIcon->setTextureId(atlasrules::kPlaceholderIcon, std::string());
    m_pIcon->setAlpha(1.0f);
    m_pMark->setVisible(false);
    m_nKindId = 0;
}

void CGeniusGraphCell::updataCell(uint32_t kindId) {
    m_nKindId = kindId;
    // Hidden before the lookup because uiStateReset leaves the badge alone: a reused cell given an
    // unknown id would otherwise keep the badge of its last kind.
    m_pBadge->setVisible(false);
    CDataPool* pool = CDataPool::getInsance();
    const tag_base_animal_info* kind = pool->valueBaseAnimalById(kindId);
    if (!kind) {
        // This also puts the kind id back to 0, so getKindId does not report an id without data.
        uiStateReset();
        return;
    }
    const int level = pool->getAnimalData(m_eWhose).getMatchLevel(static_cast<int>(kind->nMask));
    const atlasrules::CellLook look = atlasrules::cellLook(level, kind->nEarth, kind->PngId, kind->Color);
    m_pIcon->setTextureId(look.icon, std::string());
    m_pIcon->setAlpha(look.alpha);
    m_pMark->setVisible(look.colourMark != 0);
    if (look.colourMark != 0) m_pMark->setTextureId(look.colourMark, std::string());
    m_pMark->setAlpha(look.alpha);
    m_pBadge->setVisible(look.badge != 0);
    if (look.badge != 0) m_pBadge->setTextureId(look.badge, std::string());
}

} // namespace GEngine
