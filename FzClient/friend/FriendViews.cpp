/*
 * Helpers shared by the friend and ranking screens: two that size and place views through relative
 * layout rules, one that makes a sized picture button, and two that reach the data pool to set up
 * a ranch request or start a visit. The view helpers keep no state and tolerate a view without
 * layout params. The last two read the pool, so the game lock must be held when they are called.
 */
#include "FzClient/friend/FriendViews.h"

#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

namespace {
// A visit loads the long-lived scene, the visited scene and the animals.
constexpr unsigned kVisitSections = STT_BIT_LSCENE | STT_BIT_VSCENE | STT_BIT_ANML;
} // namespace

// One call ties the rule bits to one anchor; a view that needs a second anchor adds it through the
// returned params, which are null when the view has none.
CUIRelativeLayoutParams* placeView(CView* view, int w, int h, int rules, CView* anchor, int left, int top, int right,
                                   int bottom) {
    view->setSize(w, h);
    CUIRelativeLayoutParams* lp = view->getLayoutParams();
    if (!lp) return nullptr;
    if (rules) lp->addRule(rules, anchor);
    lp->setMargin(left, top, right, bottom);
    return lp;
}

void placeFooterSpinner(CView* row, SpinFrame* spinner, int w, int h, int touch, int rules, int rightMargin) {
    if (!row || !spinner) return;
    spinner->setSize(w, h);
    spinner->setMinTouchArea(touch, touch, true);
    CUIRelativeLayoutParams* lp = spinner->getLayoutParams();
    if (!lp) return;
    // The table places the footer again on every build.
    lp->clearRules();
    // Without the clearing above, the rules of earlier builds would stay beside these.
    lp->addRule(rules, row);
    lp->m_rightMargin = rightMargin;
}

CButton* friendButton(int texture, int pressedTexture, int w, int h) {
    CButton* button = makeCommButton(kCommButtonNone, texture, pressedTexture, PRESSED_OVER);
    button->setSize(w, h);
    return button;
}

// The request is bound to the ranch current at this moment, so a later ranch change does not
// redirect it.
RanchActRequest* friendAct(RanchActDelegate* delegate) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    auto* request = new RanchActRequest(pool->getCurRanch(), pool->getCurRanchId());
    request->setDelegate(delegate);
    return request;
}

bool visitPlayer(uint32_t uid) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    // The player's own id is turned away before the pool or the shown ranch is touched.
    if (uid == pool->getLoginUserId()) return false;
    pool->m_messData.setFridDynChange(0);
    MainFrameHelper::loadRanch(uid, WHOSE_FRIEND_RANCH, kVisitSections);
    return true;
}

} // namespace GEngine
