/*
 * Passes calls from the parts of the friends screen to the screen itself, found anew through
 * CFriendFrame::existing on each call, so that no caller holds a pointer to it. requestAnswered
 * also updates the pending requests in the data pool, before it touches the screen.
 */
#include "FzClient/friend/FriendScreenParts.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/friend/FriendRules.h"

namespace GEngine {

void FriendScreenParts::showFriendGrid() {
    if (CFriendFrame* screen = CFriendFrame::existing()) screen->showFriendGrid();
}

void FriendScreenParts::showRequestTable() {
    if (CFriendFrame* screen = CFriendFrame::existing()) {
        screen->showRequestTable();
        screen->refreshRequestTable();
    }
}

CFriendConfirmFrame* FriendScreenParts::requestTable() {
    CFriendFrame* screen = CFriendFrame::existing();
    return screen ? screen->getConfirmFrame() : nullptr;
}

CView* FriendScreenParts::panel() {
    CFriendFrame* screen = CFriendFrame::existing();
    return screen ? screen->getPanel() : nullptr;
}

// The pool is updated even with no screen up. From a total of 3, removing an entry leaves 2; an id
// that is not in the list leaves 3, so a repeated answer is not counted twice.
void FriendScreenParts::requestAnswered(uint32_t uid) {
    GENGINE_ASSERT_GAME_LOCK();
    tag_friend_info_data& pending = CDataPool::getInsance()->m_confirmFriendList;
    const bool removed = eraseOwnedById(pending.vecItems, static_cast<int>(uid),
                                        [](const tag_friend_info_item_data& d) { return d.nUID; });
    pending.nTotalNum = FriendRules::totalAfterRemoval(pending.nTotalNum, removed);
    CFriendFrame* screen = CFriendFrame::existing();
    if (!screen) return;
    // The total decides here, not the number of entries held in vecItems.
    if (FriendRules::pendingCount(pending.nTotalNum) > 0)
        screen->refreshRequestTable();
    else
        screen->showFriendGrid();
}

} // namespace GEngine
