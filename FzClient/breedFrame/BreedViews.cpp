#include "FzClient/breedFrame/BreedViews.h"

#include <string>

#include "FzClient/data/BaseRecords.h"
#include "FzCore/ui/CView.h"

namespace GEngine {

namespace breedviews {

namespace {

constexpr int kBadgeBase = 8163;
constexpr int kBadgeGold = 8301;
constexpr int kGoldColour = 10;

} // namespace

int badgeTexture(const tag_base_animal_info& kind) {
    return kind.Color == kGoldColour ? kBadgeGold : kBadgeBase + kind.Color;
}

void placeAt(CView* parent, CView* child, int x, int y, bool touchable) {
    if (!parent || !child) return;
    CUIRelativeLayoutParams* lp = child->getLayoutParams();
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
