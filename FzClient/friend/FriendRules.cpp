/*
 * Holds the page, count and waiting-time arithmetic of the friends screen as functions without
 * state of their own. The two time rules keep their moments in the tag_friend_pace the caller
 * passes in, where an unset time means no wait.
 */
#include "FzClient/friend/FriendRules.h"

#include "FzClient/data/CTextFormat.h"
#include "FzClient/data/FriendRecords.h"

#include <algorithm>

namespace GEngine {

// Rounds up: 6 friends give 11 / 6 = 1 page, 7 give 12 / 6 = 2.
int FriendRules::pageCount(int friends) { return friends > 0 ? (friends + kPerPage - 1) / kPerPage : 0; }

std::string FriendRules::pageText(int pageIndex, int friends) {
    const int pages = pageCount(friends);
    if (pages <= 0) return "1/1";
    return CTextFormat::format("%d/%d", pageIndex + 1, pages);
}

// Page 0 wraps to the last one: 13 friends make 3 pages, so index 0 gives 2.
std::optional<int> FriendRules::previousPage(int pageIndex, int friends) {
    if (friends <= kPerPage) return std::nullopt;
    return pageIndex > 0 ? pageIndex - 1 : pageCount(friends) - 1;
}

std::optional<int> FriendRules::nextPage(int pageIndex, int friends) {
    if (friends <= kPerPage) return std::nullopt;
    // A negative index is raised to -1 first, so that it leads to page 0. The last page, or an
    // index beyond it, also leads to 0.
    return pageIndex < pageCount(friends) - 1 ? std::max(pageIndex, -1) + 1 : 0;
}

// Page 2 holding one item gives 1; page 0 stays 0 even when its only friend goes.
int FriendRules::pageAfterDelete(int pageIndex, int itemsOnPage) {
    if (pageIndex < 0) return 0;
    return itemsOnPage == 1 && pageIndex > 0 ? pageIndex - 1 : pageIndex;
}

int FriendRules::pendingCount(int totalNum) { return std::max(totalNum, 0); }

int FriendRules::totalAfterRemoval(int totalNum, bool removed) {
    const int count = pendingCount(totalNum);
    return removed && count > 0 ? count - 1 : count;
}

// Up to nine friends the stored time is neither read nor changed. Exactly 30000 ms after the last
// request the next may go.
bool FriendRules::mayAskRandomFriend(tag_friend_pace& pace, int friends, uint64_t nowMs) {
    if (friends <= kUnpacedRandomFriends) return true;
    if (pace.lastRandomFriendMs && nowMs - *pace.lastRandomFriendMs < kPaceMs) return false;
    pace.lastRandomFriendMs = nowMs;
    return true;
}

// Here exactly 30000 ms is still too soon; the wait must be exceeded.
bool FriendRules::shouldFetchRequests(const tag_friend_pace& pace, uint64_t nowMs) {
    return !pace.lastEmptyRequestsMs || nowMs - *pace.lastEmptyRequestsMs > kPaceMs;
}

void FriendRules::requestsCameBackEmpty(tag_friend_pace& pace, uint64_t nowMs) { pace.lastEmptyRequestsMs = nowMs; }

} // namespace GEngine
