/*
 * Fills a candidate's cell and leads a tap on its add button through to the result. The tap opens
 * a message box, confirming it sends the request, and CFindAddFriendDelegate reports the outcome.
 * The user id is copied from step to step, so the later ones don't need the cell or its record.
 */
#include "FzClient/friend/CFindFriendItem.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {
constexpr int kBoxTitle = 53127;
constexpr int kBoxText = 53128;
constexpr int kOwnLimitText = 53125;
constexpr int kOtherLimitText = 53126;
constexpr int kAlreadyFriendText = 53025;
constexpr int kAskedText = 53022;
constexpr unsigned kNoUser = 0xFFFFFFFFu;
} // namespace

void CFindFriendItem::buildParts() { m_pAdd = addButton(kAddTexture); }

// An index with no record hides the cell; a later call with a valid index shows it again.
void CFindFriendItem::updataCell(int index) {
    const tag_friend_info_item_data* record = CDataPool::getInsance()->m_findFriendList.valueItemByIndex(index);
    if (!record) {
        setVisible(false);
        return;
    }
    // The person is set before the listener is made, because getUserId supplies the id it will
    // keep.
    showPerson(*record);
    if (m_pAdd) m_pAdd->addMouseListener(new CFindFriendMessageListener(getUserId(), true));
    setVisible(true);
}

void CFindFriendMessageListener::mouseClicked(const CUIMouseEvent&) {
    CUIManager* ui = CUIManager::peekInstance();
    if (!m_bEnabled || !ui) return;
    ui->showMessageBox(getErrStr(kBoxTitle), getErrStr(kBoxText), std::string(), new CFindAddFriendListener(m_uid));
}

void CFindAddFriendListener::mouseClicked(const CUIMouseEvent&) {
    if (CUIManager* ui = CUIManager::peekInstance()) {
        ui->showWaitingView(true);
        ui->hideMessageBox();
    }
    // The request goes out even without a UI manager; only the waiting view and the box depend on
    // it.
    friendAct(new CFindAddFriendDelegate(m_uid))->addFriend(m_uid);
}

void CFindAddFriendDelegate::didAddFriend(unsigned int isFri, unsigned int toLimit, unsigned int u) {
    CUIManager* ui = CUIManager::peekInstance();
    if (ui) ui->showWaitingView(false);
    // Limits are tested before friendship: a reply with toLimit 1 and isFri 1 shows the own-limit
    // text.
    if (toLimit == 1) {
        showErrCode(kOwnLimitText);
    } else if (toLimit == 2) {
        showErrCode(kOtherLimitText);
    } else if (isFri == 1) {
        showErrCode(kAlreadyFriendText);
    } else {
        showErrCode(kAskedText);
        // The asked text appears in either case, but the user is recorded as a new friend, and the
        // stamp bumped, only when the reply names one.
        if (u != kNoUser) {
            FriendData& friends = CDataPool::getInsance()->m_friendData;
            friends.addNewFriend(u, friends.nextNewFriendKey());
            MainFrameHelper::bumpStamp();
        }
    }
    if (ui) ui->hideMessageBox();
}

} // namespace GEngine
