/*
 * Fills the cells of the request table and takes the player's answer to the server and back. A
 * button opens a box whose positive listener depends on accept or decline, and that listener sends
 * the request with a matching delegate. When the reply is good, the delegate reports the request
 * as answered through FriendScreenParts.
 */
#include "FzClient/friend/CFriendConfirmItem.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/friend/FriendScreenParts.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {
constexpr int kBoxTitle = 53127;
constexpr int kAcceptText = 53128;
constexpr int kDeclineText = 53129;
constexpr int kOwnLimitText = 53125;
constexpr int kOtherLimitText = 53126;

void hideBox() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
}
} // namespace

// Decline comes first because the accept button is placed relative to it.
void CFriendConfirmItem::buildParts() {
    m_pDecline = addButton(kDeclineTexture);
    m_pAccept = addButton(kAcceptTexture, m_pDecline);
}

void CFriendConfirmItem::updataCell(int index) {
    const tag_friend_info_item_data* record = CDataPool::getInsance()->m_confirmFriendList.valueItemByIndex(index);
    if (!record) {
        setVisible(false);
        return;
    }
    showPerson(*record);
    // Read after showPerson, which gives the card its player.
    const uint32_t uid = getUserId();
    if (m_pAccept) m_pAccept->addMouseListener(new CConfirmMessageListener(uid, true));
    if (m_pDecline) m_pDecline->addMouseListener(new CConfirmMessageListener(uid, false));
    // Needed for a cell that an earlier call hid for lack of an entry.
    setVisible(true);
}

void CConfirmMessageListener::mouseClicked(const CUIMouseEvent&) {
    CUIManager* ui = CUIManager::peekInstance();
    if (!ui) return;
    // The cast gives both branches a common type; pointers to two sibling classes would not
    // convert to each other.
    CUIMouseListener* positive = m_bAccept ? static_cast<CUIMouseListener*>(new CAddConfirmFriendListener(m_uid))
                                           : new CDeleteConfirmListener(m_uid);
    ui->showMessageBox(getErrStr(kBoxTitle), getErrStr(m_bAccept ? kAcceptText : kDeclineText), std::string(),
                       positive);
}

void CAddConfirmFriendListener::mouseClicked(const CUIMouseEvent&) {
    hideBox();
    friendAct(new CAddConfirmFriendDelegate(m_uid))->addConfirmFriend(m_uid);
}

void CDeleteConfirmListener::mouseClicked(const CUIMouseEvent&) {
    hideBox();
    friendAct(new CDeleteConfirmDelegate(m_uid))->DeleteConfirmFriend(m_uid);
}

// With toLimit 1 or 2 nothing changes and the request stays in the table; any other value counts
// as accepted. The id in the reply is ignored in favour of the one kept since the touch.
void CAddConfirmFriendDelegate::didAddConfirmFriend(unsigned int toLimit, unsigned int) {
    if (toLimit == 1) {
        showErrCode(kOwnLimitText);
        return;
    }
    if (toLimit == 2) {
        showErrCode(kOtherLimitText);
        return;
    }
    FriendData& friends = CDataPool::getInsance()->m_friendData;
    friends.addNewFriend(m_uid, friends.nextNewFriendKey());
    MainFrameHelper::bumpStamp();
    hideBox();
    FriendScreenParts::requestAnswered(m_uid);
}

// Declining changes neither the friend order nor the stamp, so unlike accepting it only has the
// request to clear.
void CDeleteConfirmDelegate::didDeleteConfirmFriend() {
    hideBox();
    FriendScreenParts::requestAnswered(m_uid);
}

} // namespace GEngine
