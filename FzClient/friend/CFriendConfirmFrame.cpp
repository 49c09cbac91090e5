#include "FzClient/friend/CFriendConfirmFrame.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/friend/CFriendConfirmItem.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/friend/FriendRules.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/base/ITimeSource.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

constexpr int kOwnLimitText = 53125;
constexpr int kOtherLimitText = 53126;

uint64_t nowMs() { return getTimeSource()->monotonicMs(); }

void hideBox() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
}

// Shows the request table on the friends screen with what the record holds.
void showTable() {
    CFriendFrame* screen = CFriendFrame::existing();
    if (!screen) return;
    screen->showRequestTable();
    if (CFriendConfirmFrame* table = screen->getConfirmFrame()) table->updateTableFrame();
}

} // namespace

CFriendConfirmFrame::CFriendConfirmFrame() {
    setId(kViewId);
    setSize(kWidth, kHeight);
}

const tag_friend_info_data& CFriendConfirmFrame::record() const {
    return CDataPool::getInsance()->m_confirmFriendList;
}

FriendCardFrame* CFriendConfirmFrame::newItem() { return new CFriendConfirmItem(); }

void CFriendConfirmFrame::fillItem(FriendCardFrame* item, int index) {
    if (auto* cell = dynamic_cast<CFriendConfirmItem*>(item)) cell->updataCell(index);
}

CFriendConfirmFrame* CFriendConfirmFrame::existing() {
    CFriendFrame* screen = CFriendFrame::existing();
    return screen ? screen->getConfirmFrame() : nullptr;
}

void CFriendConfirmFrame::getConfirmFriendList() {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    if (FriendRules::shouldFetchRequests(pool->m_friendPace, nowMs())) {
        friendAct(new CGetConfirmFriend())->getConfirmFriend();
        return;
    }
    if (FriendRules::pendingCount(pool->m_confirmFriendList.nTotalNum) > 0) {
        showTable();
        return;
    }
    showErrCode(kNoRequestsText);
}

void CFriendConfirmFrame::requestAnswered(uint32_t uid) {
    GENGINE_ASSERT_GAME_LOCK();
    tag_friend_info_data& pending = CDataPool::getInsance()->m_confirmFriendList;
    const bool removed = eraseOwnedById(pending.vecItems, static_cast<int>(uid),
                                        [](const tag_friend_info_item_data& d) { return d.nUID; });
    pending.nTotalNum = FriendRules::totalAfterRemoval(pending.nTotalNum, removed);
    if (FriendRules::pendingCount(pending.nTotalNum) > 0) {
        if (CFriendConfirmFrame* table = existing()) table->updateTableFrame();
        return;
    }
    if (CFriendFrame* screen = CFriendFrame::existing()) screen->showFriendGrid();
}

void CGetConfirmFriend::didGetConfirmFriend() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
    CDataPool* pool = CDataPool::getInsance();
    if (FriendRules::pendingCount(pool->m_confirmFriendList.nTotalNum) > 0) {
        showTable();
        return;
    }
    FriendRules::requestsCameBackEmpty(pool->m_friendPace, nowMs());
    showErrCode(CFriendConfirmFrame::kNoRequestsText);
}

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
    CFriendConfirmFrame::requestAnswered(m_uid);
}

void CDeleteConfirmDelegate::didDeleteConfirmFriend() {
    hideBox();
    CFriendConfirmFrame::requestAnswered(m_uid);
}

} // namespace GEngine
