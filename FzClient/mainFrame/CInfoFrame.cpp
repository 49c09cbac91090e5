/*
 * Builds a bar of four buttons and routes a click on one to its screen. The constructor makes the
 * buttons from a table and stores them in table order; onEvent then tells them apart by comparing
 * pointers with that array. The first goes through the main screen's actions, the others straight
 * to NavigateAction. Table order, array index and handler must therefore change together.
 */
#include "FzClient/mainFrame/CInfoFrame.h"

#include <string>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/mainFrame/IMainScreen.h"
#include "FzClient/mainFrame/IMainScreenActions.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

namespace {

const int kButtonWidth = 64;
const int kButtonHeight = 32;
const int kTouchHeight = 48;
const int kPressed = 8160;

struct ButtonDef {
    int id;
    int texture;
    int left;
    int top;
};

// Each left is measured from the bar's edge, not from the previous button. At 64 wide, the first
// ends at 70 and the next starts at 73.
const ButtonDef kButtons[4] = {
    {CInfoFrame::kInfoBtnId, 8000, 6, 2},
    {CInfoFrame::kFriendBtnId, 8002, 73, 0},
    {CInfoFrame::kStoreBtnId, 8003, 140, 0},
    {CInfoFrame::kShopBtnId, 8004, 206, 2},
};

} // namespace

CInfoFrame::CInfoFrame() : m_pButtons{} {
    setTextureId(kBackground, std::string());
    setAlpha(1.0f);
    for (int i = 0; i < 4; ++i) {
        const ButtonDef& def = kButtons[i];
        CButton* b = makeCommButton(def.id, def.texture, kPressed);
        b->setSize(kButtonWidth, kButtonHeight);
        CUIRelativeLayoutParams* lp = b->getLayoutParams();
        lp->addRule(RULE_CENTER_VERTICAL | RULE_PARENT_LEFT, this);
        lp->m_leftMargin = def.left;
        lp->m_topMargin = def.top;
        // The button is sized 32 high but added with a touch height of 48.
        addChild(b, kButtonWidth, kTouchHeight, true);
        m_pButtons[i] = b;
    }
    // Index 0 must stay the info button, the only one that blinks.
    m_pButtons[0]->setSimpleAnimateTexture(kInfoBlink, kBlinkMs, CButton::BLINK_ALTERNATE, std::string());
    m_pButtons[0]->enableSimpleAnimate(true);
}

int CInfoFrame::onEvent(int msg, CView* src, int, int) {
    if (msg != UI_EVENT_CLICK || !src)
        return 0;
    if (src == m_pButtons[0])
        processInfoBtn();
    else if (src == m_pButtons[1])
        processFriendBtn();
    else if (src == m_pButtons[2])
        processStoreBtn();
    else if (src == m_pButtons[3])
        processShopBtn();
    // Handled clicks return 0 as well, so the result does not tell a caller whether a button
    // matched.
    return 0;
}

CMainFrame* CInfoFrame::mainFrame() const {
    // Looked up at each click; null when this frame has no main screen above it, and
    // processInfoBtn passes that null on.
    IMainScreen* screen = IMainScreen::of(this);
    return screen ? screen->asMainFrame() : nullptr;
}

void CInfoFrame::processInfoBtn() {
    if (IMainScreenActions* actions = getMainScreenActions())
        actions->infoButtonClicked(mainFrame());
    else
        refuseMainAction("info button", kInfoBtnId);
}

void CInfoFrame::processFriendBtn() {
    NavigateAction::showFridFrame();
}

void CInfoFrame::processStoreBtn() {
    NavigateAction::showPackByIndex(PACK_ACT_EGG, 1, 0, nullptr);
}

void CInfoFrame::processShopBtn() {
    NavigateAction::showShopByIndex(SHOP_ACT_ANIMAL, 1, 0, nullptr);
}

} // namespace GEngine
