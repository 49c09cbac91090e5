#pragma once
#include "FzClient/data/OwnedList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace GEngine {

// One entry of the own friend order.
struct tag_friend_sort_info {
    uint32_t uUserID = 0;
    uint32_t uSort = 0;  // larger first; 0xFFFFFFFF (-1) means "no new key"
    bool bFlag = false;
};

// One friend or found user of a friend-list page. Texts are GBK.
struct tag_friend_info_item_data {
    static constexpr int kFirstPhoto = 799;
    static constexpr int kLastPhoto = 832;

    std::string strNick;
    int nUID = -1;
    int nPhotoID = -1;
    int nStar = -1;
    int nSteal = 0;
    int nWait = 0;
    int nSick = 0;
    uint64_t SinaWeibo = 0;

    // Photo ids outside 799 to 832 are stored as 832.
    void setPhotoId(int id) { nPhotoID = id < kFirstPhoto || id > kLastPhoto ? kLastPhoto : id; }
};

// The last page of a friend list the server sent.
struct tag_friend_info_data {
    int nTotalNum = -1;
    int nItemNum = -1;
    int nPage = -1;
    OwnedList<tag_friend_info_item_data> vecItems;

    // The three numbers to 0 and every item deleted.
    void ResetFrientInfo() {
        nTotalNum = nItemNum = nPage = 0;
        vecItems.clear();
    }
    int getItemSize() const { return static_cast<int>(vecItems.size()); }
    tag_friend_info_item_data* valueItemByIndex(int i) const { return valueOwnedByIndex(vecItems, i); }
    tag_friend_info_item_data* valueItemById(int uid) const {
        return valueOwnedById(vecItems, uid, [](const tag_friend_info_item_data& d) { return d.nUID; });
    }
    tag_friend_info_item_data* addItem(std::unique_ptr<tag_friend_info_item_data> item) {
        if (!item) return nullptr;
        vecItems.push_back(std::move(item));
        return vecItems.back().get();
    }
};

// When the friend flows last did what they pace, in milliseconds of the
// monotonic clock (a wall clock set back would hold them up): the last random
// friend asked for, the last time the request list came back empty. Unset at
// start.
struct tag_friend_pace {
    std::optional<uint64_t> lastRandomFriendMs;
    std::optional<uint64_t> lastEmptyRequestsMs;
};

} // namespace GEngine
