#include "FzClient/shopFrame/ShopViews.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/shopFrame/RanchGridCell.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace shopviews {

CView* shopScreen() {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? content->getChildViewById(NavigateAction::VIEW_ID_SHOP) : nullptr;
}

CView* shopPart(int viewId) {
    CView* shop = shopScreen();
    return shop ? shop->findViewById(viewId) : nullptr;
}

bool shopOnTop() {
    const QvFrame* top = NavigateAction::topQvFrame();
    return top && top == shopScreen();
}

namespace {
const int kMaskTexture = 8096;
const int kSpinnerWidth = 120;
const int kSpinnerHeight = 32;
const int kSpinnerTouch = 48;
} // namespace

CMaskView* placeGridMask(CMaskView* proposed, CView* cell) {
    proposed->setTextureId(kMaskTexture, std::string());
    proposed->setSize(RanchGridCell::kPictureSize, RanchGridCell::kPictureSize);
    if (CUIRelativeLayoutParams* lp = proposed->getLayoutParams()) {
        lp->clearRules();
        lp->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, cell);
    }
    return proposed;
}

void placeGridFooter(CView* row, SpinFrame* spinner, int width, int height) {
    row->setSize(width, height);
    spinner->setSize(kSpinnerWidth, kSpinnerHeight);
    spinner->setMinTouchArea(kSpinnerTouch, kSpinnerTouch, false);
    if (CUIRelativeLayoutParams* lp = spinner->getLayoutParams()) {
        lp->clearRules();
        lp->addRule(RULE_PARENT_BOTTOM | RULE_CENTER_HORIZONTAL, row);
    }
}

} // namespace shopviews
} // namespace GEngine
