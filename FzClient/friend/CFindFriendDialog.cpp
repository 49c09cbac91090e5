/*
 * Builds the find-friend dialog once, in onCreate, and afterwards only shows and hides it.
 * showFriendDialog starts a fetch of candidates whose reply updates the table on its own; the
 * dialog doesn't wait for it. The close button is handled in onEvent, which may also request the
 * friend list's first page before hiding. Other code reaches the dialog through existing().
 */
#include "FzClient/friend/CFindFriendDialog.h"

#include "FzClient/FridListDelegate.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/friend/CFindAddFriendFrame.h"
#include "FzClient/friend/FriendScreenParts.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/protocol/CGetFriendListRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kPanelWidth = 360;
constexpr int kPanelHeight = 300;
constexpr int kTitleWidth = 100;
constexpr int kTitleHeight = 32;
constexpr int kTitleTop = 4;
constexpr int kTitleFontStyle = 4;
constexpr int kTitleStyle = 41;
constexpr int kCloseSize = 32;
constexpr int kCloseTouch = 64;
constexpr int kTableWidth = 300;
constexpr int kTableHeight = 240;
constexpr int kTableBottom = 10;
constexpr int kRows = 3;
constexpr int kColumns = 2;
} // namespace

CFindFriendDialog::CFindFriendDialog() {
    setId(kViewId);
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
}

void CFindFriendDialog::onCreate() { createFriendDialog(); }

// The panel is placed in the dialog first, since title, close button and table are all laid out
// against it. The members set here are null until onCreate has run.
void CFindFriendDialog::createFriendDialog() {
    CView* panel = new CView();
    panel->setTextureId(kPanelTexture, std::string());
    panel->setAlpha(1.0f);
    placeView(panel, kPanelWidth, kPanelHeight, RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(panel, 0, 0, true);

    m_pTitle = new CTextView(1);
    m_pTitle->setText(getErrStr(kTitleText));
    m_pTitle->setFontStyle(kTitleFontStyle);
    m_pTitle->setTextViewStyle(kTitleStyle);
    placeView(m_pTitle, kTitleWidth, kTitleHeight, RULE_PARENT_TOP | RULE_PARENT_LEFT, panel, 0, kTitleTop);
    panel->addChild(m_pTitle, 0, 0, false);

    m_pClose = friendButton(kCloseTexture, kClosePressedTexture, kCloseSize, kCloseSize);
    placeView(m_pClose, kCloseSize, kCloseSize, RULE_PARENT_TOP | RULE_PARENT_RIGHT, panel);
    panel->addChild(m_pClose, kCloseTouch, kCloseTouch, true);

    m_pTable = new CFindAddFriendFrame();
    m_pTable->setRowsNum(kRows);
    m_pTable->setColomns(kColumns);
    // In the 300 high panel the table starts at 300 - 10 - 240 = 50, clear of the title, which
    // ends at 4 + 32 = 36.
    placeView(m_pTable, kTableWidth, kTableHeight, RULE_CENTER_HORIZONTAL | RULE_PARENT_BOTTOM, panel, 0, 0, 0,
              kTableBottom);
    panel->addChild(m_pTable, 0, 0, true);
}

int CFindFriendDialog::onEvent(int msg, CView* src, int a, int b) {
    // The test of src keeps an event without a sender from matching m_pClose while that is still
    // null.
    if (msg == UI_EVENT_CLICK && src && src == m_pClose) {
        // Pages count from 0. With any other page current no list is requested, so the player's
        // place in it is kept.
        if (CDataPool::getInsance()->m_friendList.nPage == 0) CGetFriendListRequest::requestPage(0, new FridListDelegate());
        hidenFriendDialog();
        return 0;
    }
    return CFrame::onEvent(msg, src, a, b);
}

// The dialog opens at once; the new candidates appear when GetRandomFriendInfoDelegate updates the
// table.
void CFindFriendDialog::showFriendDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    CFindAddFriendFrame::fetchCandidates();
    setVisible(true);
    bringToTop();
}

void CFindFriendDialog::hidenFriendDialog() { setVisible(false); }

// Null also when the panel's child with this id is of another type.
CFindFriendDialog* CFindFriendDialog::existing() {
    CView* panel = FriendScreenParts::panel();
    return panel ? dynamic_cast<CFindFriendDialog*>(panel->getChildViewById(kViewId)) : nullptr;
}

} // namespace GEngine
