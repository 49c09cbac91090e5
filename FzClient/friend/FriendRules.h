#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace GEngine {

struct tag_friend_pace;

// The arithmetic of the friends screen and its request flows, apart from the
// views: paging over the own friend order six a page, what a removal does to
// the counts, and the two 30-second rules. Times are milliseconds of the
// monotonic clock.
class FriendRules {
public:
    static constexpr int kPerPage = 6;
    // With more friends than this, asking for a random friend is paced.
    static constexpr int kUnpacedRandomFriends = 9;
    static constexpr uint64_t kPaceMs = 30000;

    // Pages of friends (0 without friends).
    static int pageCount(int friends);
    // The spinner's "page/pages" text of a page index; "1/1" without friends.
    static std::string pageText(int pageIndex, int friends);
    // The page the minus (previous) and plus (next) buttons ask for, wrapping at
    // the ends; none with fewer than 7 friends.
    static std::optional<int> previousPage(int pageIndex, int friends);
    static std::optional<int> nextPage(int pageIndex, int friends);
    // The page asked for after a friend was deleted from a page of that many
    // items: the page before it when the page held only that friend.
    static int pageAfterDelete(int pageIndex, int itemsOnPage);

    // The pending count a reply's TotalNum stands for: nothing for a missing or
    // negative one.
    static int pendingCount(int totalNum);
    // TotalNum after an accept or decline reply: one fewer only when an entry was
    // removed, never below 0.
    static int totalAfterRemoval(int totalNum, bool removed);

    // The add-random-friend rule: true when the request may go now (with more
    // than 9 friends, at most one in 30 s; the time of one let through is kept).
    static bool mayAskRandomFriend(tag_friend_pace& pace, int friends, uint64_t nowMs);
    // Whether the request list is to be fetched: not within 30 s of the last
    // time it came back empty.
    static bool shouldFetchRequests(const tag_friend_pace& pace, uint64_t nowMs);
    static void requestsCameBackEmpty(tag_friend_pace& pace, uint64_t nowMs);
};

} // namespace GEngine
