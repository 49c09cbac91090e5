/*
 * Lays out the button column of the friends screen and turns each click into its action. Two
 * buttons only leave a code in ExitCode::s_RetCode for the shell; the others act inside the
 * client, through FriendScreenParts, the find-friend dialog or a request of their own.
 * m_bGridShown decides which way the switch button goes, and setGridShown changes it together with
 * the button's picture.
 */
#include "FzClient/friend/FreindTabManagerFrame.h"

#include "FzClient/ExitCode.h"
#include "FzClient/FridListDelegate.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/friend/CFindFriendDialog.h"
#include "FzClient/friend/CFriendConfirmFrame.h"
#include "FzClient/friend/FriendScreenParts.h"
#include "FzClient/friend/FriendRules.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/protocol/CGetFriendListRequest.h"
#include "FzClient/protocol/CGetRandomFriendDelegete.h"
#include "FzClient/protocol/CGetRandomFriendRequest.h"
#include "FzCore/base/ITimeSource.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

// Top margins of the buttons in the column.
constexpr int kFindTop = 40;
// Each top is 40 below the one before and a button is 32 high, which leaves 8 between them. The
// last one ends at 200 + 32 = 232, inside the column's 262.
constexpr int kRandomTop = 80;
constexpr int kByNameTop = 120;
constexpr int kInviteTop = 160;
constexpr int kToggleTop = 200;

// Platforms whose shell sends no invitations.
bool withoutInvitations(int type) { return type == 10005 || type == 10010 || type == 10012; }

} // namespace

FreindTabManagerFrame::FreindTabManagerFrame() {
    setId(kViewId);
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
}

CButton* FreindTabManagerFrame::addColumnButton(int texture, int top) {
    CButton* button = friendButton(texture, kPressedTexture, kButtonWidth, kButtonHeight);
    button->setFontSize(kFontSize);
    placeView(button, kButtonWidth, kButtonHeight, RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, this, 0, top);
    addChild(button, 0, 0, true);
    return button;
}

void FreindTabManagerFrame::onCreate() {
    m_pLabel = new CStatic();
    placeView(m_pLabel, kWidth, kHeight, RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
    addChild(m_pLabel, 0, 0, false);
    m_pFind = addColumnButton(kFindTexture, kFindTop);
    m_pRandom = addColumnButton(kRandomTexture, kRandomTop);
    m_pByName = addColumnButton(kByNameTexture, kByNameTop);
    const bool invitations = !withoutInvitations(CDataPool::getInsance()->getActType());
    if (invitations) m_pInvite = addColumnButton(kInviteTexture, kInviteTop);
    // The first picture matches m_bGridShown, which starts true.
    m_pToggle = addColumnButton(kGridShownTexture, invitations ? kToggleTop : kInviteTop);
}

int FreindTabManagerFrame::onEvent(int msg, CView* src, int a, int b) {
    // A null source must not get past this line: m_pInvite is null on platforms without
    // invitations, and the comparison below would take the event for an invitation.
    if (msg != UI_EVENT_CLICK || !src) return CFrame::onEvent(msg, src, a, b);
    if (src == m_pInvite)
        ExitCode::s_RetCode = kExitInvite;
    else if (src == m_pByName)
        ExitCode::s_RetCode = kExitFindByName;
    else if (src == m_pRandom)
        processGetRandomFriend();
    else if (src == m_pToggle)
        processGetConfirmList();
    else if (src == m_pFind)
        processGetRandomInfo();
    // A click with a source ends here, even when it matched no button, and does not reach
    // CFrame::onEvent.
    return 0;
}

// Before onCreate there is no button, and only the flag is set.
void FreindTabManagerFrame::setGridShown(bool shown) {
    m_bGridShown = shown;
    if (m_pToggle) m_pToggle->setTextureId(shown ? kGridShownTexture : kTableShownTexture, std::string());
}

void FreindTabManagerFrame::processGetRandomFriend() {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    const uint64_t now = getTimeSource()->monotonicMs();
    // With more than nine friends a yes also records the time, so this must be asked once per tap
    // and not as a mere query.
    if (!FriendRules::mayAskRandomFriend(pool->m_friendPace, pool->m_friendData.getFriendNum(), now)) {
        showErrCode(kRandomTooSoonText);
        return;
    }
    if (pool->m_myUserInfo.ToLimit) {
        showErrCode(kOwnLimitText);
        return;
    }
    // The waiting view goes up before the request starts. Without a UI manager the request is sent
    // all the same.
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
    auto* request = new CGetRandomFriendRequest();
    request->setDelegete(new CGetRandomFriendDelegete());
    request->startRequest();
}

// The flag is read but not flipped here; setGridShown does that. With no friends screen up there
// is no request table, and a tap from the grid does nothing.
void FreindTabManagerFrame::processGetConfirmList() {
    GENGINE_ASSERT_GAME_LOCK();
    if (m_bGridShown) {
        if (CFriendConfirmFrame* table = FriendScreenParts::requestTable()) table->getConfirmFriendList();
        return;
    }
    FriendScreenParts::showFriendGrid();
    // The stored page goes back to 0 to agree with the page requested on the next line.
    CDataPool::getInsance()->m_friendList.nPage = 0;
    CGetFriendListRequest::requestPage(0, new FridListDelegate());
}

void FreindTabManagerFrame::processGetRandomInfo() {
    GENGINE_ASSERT_GAME_LOCK();
    FriendScreenParts::showFriendGrid();
    // When the dialog cannot be made, the grid simply stays in view.
    if (CFindFriendDialog* dialog = NavigateAction::createFindFriendDialog()) dialog->showFriendDialog();
}

} // namespace GEngine
