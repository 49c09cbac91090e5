/*
 * Keeps the friends in descending key order and answers lookups, neighbours and pages from that
 * list. The list owns its entries, and the pointers handed out are borrowed from it. Appending or
 * deleting an entry does not refresh the recorded first and last ids; sortFriend does, and
 * addNewFriend calls it itself.
 */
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
    // kNoKey means the caller brings no new position, so the old key and flag stay.
    if (info->uSort != kNoKey) {
        old->uSort = info->uSort;
        old->bFlag = false;
    }
    return old;
}

tag_friend_sort_info* FriendData::getNextFriendInfoById(uint32_t id) const {
    const size_t i = findOwned(m_vecFriend, id, byUser);
    if (i == m_vecFriend.size()) return nullptr;
    // With three friends, index 2 goes to (2 + 1) % 3 = 0; a lone friend is its own neighbour.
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

uint32_t FriendData::nextNewFriendKey() const {
    // Relies on a sorted list, where index 0 has the largest key. A first key of 1000000 gives
    // 999999.
    const tag_friend_sort_info* first = getFriendInfoByIndex(0);
    if (!first) return kFirstKey;
    return first->uSort > 0 ? first->uSort - 1 : 0;
}

void FriendData::addNewFriend(uint32_t id, uint32_t key) {
    auto entry = std::make_unique<tag_friend_sort_info>();
    entry->uUserID = id;
    entry->uSort = key;
    entry->bFlag = false;
    // For an id already listed this re-keys the old entry and drops the new one.
    AddFriendInfo(std::move(entry));
    sortFriend();
}

std::vector<uint32_t> FriendData::getFriendIdsOfPage(int page, int perPage) const {
    std::vector<uint32_t> ids;
    if (page < 0 || perPage <= 0) return ids;
    const size_t first = static_cast<size_t>(page) * static_cast<size_t>(perPage);
    for (size_t i = first; i < first + static_cast<size_t>(perPage) && i < m_vecFriend.size(); ++i)
        ids.push_back(m_vecFriend[i]->uUserID);
    return ids;
}

int FriendData::getFriendPageCount(int perPage) const {
    if (perPage <= 0) return 0;
    // Rounds up: 25 friends at 10 a page give 34 / 10 = 3, and 20 give 29 / 10 = 2.
    return static_cast<int>((m_vecFriend.size() + static_cast<size_t>(perPage) - 1) / static_cast<size_t>(perPage));
}

void FriendData::clearFriendData() {
    m_vecFriend.clear();
    m_nFirstId = m_nLastId = 0;
}

} // namespace GEngine
