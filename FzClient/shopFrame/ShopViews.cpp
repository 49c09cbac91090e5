/*
 * Finds the shop's views afresh by id on each call, from the UI manager's content layer down, and
 * lays out the parts of goods screens. A lookup gives null as soon as one level is absent, so
 * callers must test the result. The placing helpers set ids, sizes and layout rules on views the
 * caller supplies; only the goods cell is created here.
 */
#include "FzClient/shopFrame/ShopViews.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/shopFrame/RanchGridCell.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace shopviews {

CView* contentScreen(int screenId) {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? content->getChildViewById(screenId) : nullptr;
}

bool screenOnTop(int screenId) {
    const QvFrame* top = NavigateAction::topQvFrame();
    // Without the test of top, an empty frame stack and an absent screen would compare equal as
    // two nulls.
    return top && top == contentScreen(screenId);
}

CView* shopScreen() { return contentScreen(NavigateAction::VIEW_ID_SHOP); }

CView* shopPart(int viewId) {
    CView* shop = shopScreen();
    return shop ? shop->findViewById(viewId) : nullptr;
}

bool shopOnTop() { return screenOnTop(NavigateAction::VIEW_ID_SHOP); }

namespace {
const int kTitleBarHeight = 45;
const int kMaskTexture = 8096;
const int kSpinnerWidth = 120;
const int kSpinnerHeight = 32;
const int kSpinnerTouch = 48;
} // namespace

// Both halves need layout parameters, which are used unchecked. The browser goes in first because
// the detail panel is anchored to its right edge, 10 units away.
void placeHalves(CView* panel, CView* browser, CView* detail) {
    browser->setId(kItemFrameId);
    CUIRelativeLayoutParams* lp = browser->getLayoutParams();
    lp->setMargin(14, kTitleBarHeight, 0, 0);
    lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, panel);
    panel->addChild(browser, 0, 0, true);

    detail->setId(kItemStateId);
    lp = detail->getLayoutParams();
    lp->setMargin(10, kTitleBarHeight, 0, 0);
    lp->addRule(RULE_PARENT_TOP, panel);
    lp->addRule(RULE_RIGHT_OF, browser);
    panel->addChild(detail, 0, 0, true);
}

CMaskView* placeGridMask(CMaskView* proposed, CView* cell) {
    proposed->setTextureId(kMaskTexture, std::string());
    proposed->setSize(RanchGridCell::kPictureSize, RanchGridCell::kPictureSize);
    if (CUIRelativeLayoutParams* lp = proposed->getLayoutParams()) {
        // Old rules go first, so a mask placed before on another cell does not stay anchored there
        // as well.
        lp->clearRules();
        lp->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, cell);
    }
    return proposed;
}

// Only sizes and anchors the spinner; adding it to the row is left to the caller.
void placeGridFooter(CView* row, SpinFrame* spinner, int width, int height) {
    row->setSize(width, height);
    spinner->setSize(kSpinnerWidth, kSpinnerHeight);
    spinner->setMinTouchArea(kSpinnerTouch, kSpinnerTouch, false);
    if (CUIRelativeLayoutParams* lp = spinner->getLayoutParams()) {
        lp->clearRules();
        lp->addRule(RULE_PARENT_BOTTOM | RULE_CENTER_HORIZONTAL, row);
    }
}

// A cell found again keeps the parts it was made with; the argument counts only on creation.
// Without layout parameters on the outer cell the new one gets size 0 by 0.
RanchGridCell* goodsCellIn(CView* cell, int parts) {
    auto* goods = dynamic_cast<RanchGridCell*>(cell->getChildViewById(RanchGridCell::kCellViewId));
    if (goods) return goods;
    goods = new RanchGridCell(parts);
    goods->setId(RanchGridCell::kCellViewId);
    const CUIRelativeLayoutParams* own = cell->getLayoutParams();
    goods->setSize(own ? own->m_width : 0, own ? own->m_height : 0);
    goods->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, cell);
    cell->addChild(goods, 0, 0, false);
    return goods;
}

// A plain cast could turn 0xFFFFFFFF into -1, which passes an upper bound check. Capped at
// 2147483647, it is past the last page, and shoprules::placeByIndex answers page 1.
int gridIndex(unsigned asked) { return asked > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(asked); }

} // namespace shopviews
} // namespace GEngine
