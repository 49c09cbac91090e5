#pragma once
#include "FzClient/data/FriendRecords.h"
#include "FzClient/data/OwnedList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GEngine {

// Comparison of the friend order: larger key first (unsigned).
bool sortFriendInfo(const tag_friend_sort_info& a, const tag_friend_sort_info& b);

// The own friend order, with the first and the last friend after the last sort.
class FriendData {
public:
    static constexpr uint32_t kNoKey = 0xFFFFFFFFu;
    // The key of the first friend of an empty order.
    static constexpr uint32_t kFirstKey = 1000000;

    int getFriendNum() const { return static_cast<int>(m_vecFriend.size()); }
    tag_friend_sort_info* getFriendInfoById(uint32_t id) const;
    tag_friend_sort_info* getFriendInfoByIndex(int i) const { return valueOwnedByIndex(m_vecFriend, i); }
    // A new id is appended (taken) and null returned. For an id already present
    // the entry given is dropped here; when its key is not -1 the old entry takes
    // that key and loses its flag; the old entry is returned.
    tag_friend_sort_info* AddFriendInfo(std::unique_ptr<tag_friend_sort_info> info);
    // Neighbours in list order, wrapping around; null for an id not in the list.
    tag_friend_sort_info* getNextFriendInfoById(uint32_t id) const;
    tag_friend_sort_info* getPrvFriendInfoById(uint32_t id) const;
    // Stable sort by sortFriendInfo, then the first and the last id recorded.
    void sortFriend();
    bool DeleteFriendInfoById(uint32_t id);
    // The key that puts a new friend just under the first one: its key - 1
    // (a first key of 0 stays 0, which is not the "no key" value), kFirstKey for
    // an empty order.
    uint32_t nextNewFriendKey() const;
    // A new friend (flag cleared) with that key, then the order sorted again.
    void addNewFriend(uint32_t id, uint32_t key);
    void clearFriendData();

    // The ids at positions page * perPage to page * perPage + perPage - 1 of the
    // order (page 0 first), stopping at the end of the list.
    std::vector<uint32_t> getFriendIdsOfPage(int page, int perPage) const;
    // Pages of perPage friends the order fills (0 when empty).
    int getFriendPageCount(int perPage) const;

    uint32_t getFirstFriendId() const { return m_nFirstId; }
    uint32_t getLastFriendId() const { return m_nLastId; }

private:
    OwnedList<tag_friend_sort_info> m_vecFriend;
    uint32_t m_nFirstId = 0;
    uint32_t m_nLastId = 0;
};

} // namespace GEngine
