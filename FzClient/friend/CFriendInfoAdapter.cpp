/*
 * Supplies the friend grid with cells by joining three lookups in the data pool. The friend page
 * gives the number of cells, the own friend order gives the friend at each place, and that
 * friend's id leads to the record with the details. getView only provides a cell, while initView
 * fills it and attaches its listeners, or hides it.
 */
#include "FzClient/friend/CFriendInfoAdapter.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/friend/CFrameInfoItem.h"
#include "FzClient/friend/FriendRules.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

int CFriendInfoAdapter::getCount() { return CDataPool::getInsance()->m_friendList.getItemSize(); }

// A reused cell comes back with its old content, so initView has to set each mark and button both
// ways, shown or hidden.
CView* CFriendInfoAdapter::getView(int, CView* reuse, CView*) {
    if (reuse) return reuse;
    return new CFrameInfoItem();
}

void CFriendInfoAdapter::initView(int index, CView* cell, CView*) {
    auto* item = dynamic_cast<CFrameInfoItem*>(cell);
    if (!item) return;
    CDataPool* pool = CDataPool::getInsance();
    const int page = pool->m_friendList.nPage;
    // Place in the whole friend order: with six a page, index 3 on page 2 is 2 * 6 + 3 = 15. The
    // sum is made in 64 bits so that a huge page number cannot overflow; a negative page or a
    // place above the int range gives no entry.
    const long long at = static_cast<long long>(page) * FriendRules::kPerPage + index;
    const tag_friend_sort_info* entry =
        page < 0 || at > 0x7FFFFFFF ? nullptr : pool->m_friendData.getFriendInfoByIndex(static_cast<int>(at));
    // Looked up by id and not by place, so a cell never shows the details of a different friend
    // when page and order disagree.
    const tag_friend_info_item_data* record = entry ? pool->getFriendInfoById(entry->uUserID) : nullptr;
    if (!record) {
        item->setVisible(false);
        return;
    }
    item->setId(kFirstCellId + index);
    item->showPerson(*record);
    item->getMark(CFrameInfoItem::MARK_STEAL)->setVisible(record->nSteal != 0);
    item->getMark(CFrameInfoItem::MARK_WAIT)->setVisible(record->nWait != 0);
    item->getMark(CFrameInfoItem::MARK_SICK)->setVisible(record->nSick != 0);
    // Only the microblog platform knows whom the player follows.
    const bool followed = pool->getActType() == ACT_SYS_SINA &&
                          pool->m_sinaUser.isMyFocusFrid(static_cast<long long>(record->SinaWeibo)) &&
                          static_cast<long long>(record->SinaWeibo) > 0;
    // An account number of zero or below never counts as followed, whatever the lookup says.
    item->getMark(CFrameInfoItem::MARK_MICROBLOG)->setVisible(followed);
    const uint32_t uid = static_cast<uint32_t>(record->nUID);
    item->addMouseListener(new CFriendInfoListener(uid, record->nSteal, record->nSick, m_pFrame));
    CButton* remove = item->getDeleteButton();
    // The game's own players cannot be deleted.
    if (uid < mainrules::kFirstPlayerId) {
        // Hidden explicitly, since a reused cell may still show the button of its last friend.
        remove->setVisible(false);
    } else {
        remove->addMouseListener(new CDeleteDialogListener(uid, record->strNick));
        remove->setVisible(true);
    }
    item->setVisible(true);
}

} // namespace GEngine
