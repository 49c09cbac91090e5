/*
 * Builds, places and badges the picture views of the breeding screen. A view from makePicture has
 * no parent until placeAt sets its margins and adds it. showBadge takes its texture from
 * badgeTexture and hides the view when that is 0.
 */
#include "FzClient/breedFrame/BreedViews.h"

#include <string>

#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/data/BaseRecords.h"
#include "FzCore/ui/CView.h"

namespace GEngine {

namespace breedviews {

int badgeTexture(const tag_base_animal_info& kind) { return atlasrules::colourBadgeTexture(kind.Color); }

void showBadge(CView* badge, const tag_base_animal_info& kind) {
    const int texture = badgeTexture(kind);
    if (texture != 0) badge->setTextureId(texture, std::string());
    badge->setVisible(texture != 0);
}

void placeAt(CView* parent, CView* child, int x, int y, bool touchable) {
    if (!parent || !child) return;
    CUIRelativeLayoutParams* lp = child->getLayoutParams();
    // Rules from an earlier placement are dropped first, so that only the top left anchor and the
    // new margins decide the position.
    lp->clearRules();
    lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, parent);
    lp->m_leftMargin = x;
    lp->m_topMargin = y;
    parent->addChild(child, 0, 0, touchable);
}

CView* makePicture(int width, int height, int texture) {
    CView* view = new CView();
    view->setSize(width, height);
    view->setAlpha(1.0f);
    if (texture != -1) view->setTextureId(texture, std::string());
    return view;
}

} // namespace breedviews

} // namespace GEngine
