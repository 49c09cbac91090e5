#include "FzClient/data/FriendData.h"

namespace GEngine {

namespace {
const auto byUser = [](const tag_friend_sort_info& f) { return f.uUserID; };
}

bool sortFriendInfo(const tag_friend_sort_info& a, const tag_friend_sort_info& b) { return a.uSort > b.uSort; }

tag_friend_sort_info* FriendData::getFriendInfoById(uint32_t id) const {
    return valueOwnedById(m_vecFriend, id, byUser);
}

tag_friend_sort_info* FriendData::AddFriendInfo(std::unique_ptr<tag_friend_sort_info> info) {
    if (!info) return nullptr;
    tag_friend_sort_info* old = getFriendInfoById(info->uUserID);
    if (!old) {
        m_vecFriend.push_back(std::move(info));
        return nullptr;
    }
    if (info->uSort != kNoKey) {
        old->uSort = info->uSort;
        old->bFlag = false;
    }
    return old;
}

tag_friend_sort_info* FriendData::getNextFriendInfoById(uint32_t id) const {
    const size_t i = findOwned(m_vecFriend, id, byUser);
    if (i == m_vecFriend.size()) return nullptr;
    return m_vecFriend[(i + 1) % m_vecFriend.size()].get();
}

tag_friend_sort_info* FriendData::getPrvFriendInfoById(uint32_t id) const {
    const size_t i = findOwned(m_vecFriend, id, byUser);
    if (i == m_vecFriend.size()) return nullptr;
    return m_vecFriend[i == 0 ? m_vecFriend.size() - 1 : i - 1].get();
}

void FriendData::sortFriend() {
    sortOwned(m_vecFriend, sortFriendInfo);
    m_nFirstId = m_vecFriend.empty() ? 0 : m_vecFriend.front()->uUserID;
    m_nLastId = m_vecFriend.empty() ? 0 : m_vecFriend.back()->uUserID;
}

bool FriendData::DeleteFriendInfoById(uint32_t id) { return eraseOwnedById(m_vecFriend, id, byUser); }

void FriendData::clearFriendData() {
    m_vecFriend.clear();
    m_nFirstId = m_nLastId = 0;
}

} // namespace GEngine
