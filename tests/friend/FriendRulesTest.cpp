// The rules of the friends screen and the ranking apart from their views: pages
// of six friends, the page after a deletion, the pending count after an answer,
// the two 30-second rules on the monotonic clock, the key of a new friend, the
// own-rank text and the pages of a ranking list.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/FriendData.h"
#include "FzClient/data/FriendRecords.h"
#include "FzClient/friend/CRankFrame.h"
#include "FzClient/friend/FriendRules.h"
#include "FzClient/friend/RankListFrame.h"
#include "FzCore/base/CAutoLock.h"

using namespace GEngine;

namespace {

TEST(FriendRules, PageTextCountsSixFriendsAPage) {
    const struct {
        int page, friends;
        const char* text;
    } cases[] = {
        {0, 0, "1/1"}, {-1, 0, "1/1"}, {0, 1, "1/1"}, {0, 6, "1/1"}, {0, 7, "1/2"},
        {1, 7, "2/2"}, {2, 15, "3/3"}, {0, 13, "1/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " of " + std::to_string(c.friends));
        EXPECT_EQ(FriendRules::pageText(c.page, c.friends), c.text);
    }
}

TEST(FriendRules, PagingWrapsAtTheEndsAndNeedsSevenFriends) {
    const std::optional<int> none;
    const struct {
        int page, friends;
        std::optional<int> previous, next;
    } cases[] = {
        {0, 0, none, none},  {0, 6, none, none}, {0, 7, 1, 1},  {1, 7, 0, 0},
        {0, 15, 2, 1},       {1, 15, 0, 2},      {2, 15, 1, 0}, {-1, 15, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " of " + std::to_string(c.friends));
        EXPECT_EQ(FriendRules::previousPage(c.page, c.friends), c.previous);
        EXPECT_EQ(FriendRules::nextPage(c.page, c.friends), c.next);
    }
}

TEST(FriendRules, DeletingTheLastFriendOfAPageGoesBackAPage) {
    const struct {
        int page, items, after;
    } cases[] = {{1, 1, 0}, {0, 1, 0}, {1, 3, 1}, {2, 6, 2}, {3, 1, 2}, {-1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " with " + std::to_string(c.items));
        EXPECT_EQ(FriendRules::pageAfterDelete(c.page, c.items), c.after);
    }
}

// An answer removes one pending request only when it found one, and the count
// never goes below 0; a reply without TotalNum (-1) holds none.
TEST(FriendRules, ThePendingCountFallsOnlyForARemovedEntry) {
    const struct {
        int total;
        bool removed;
        int after;
    } cases[] = {{2, true, 1}, {1, true, 0}, {0, true, 0}, {1, false, 1}, {0, false, 0}, {-1, true, 0}, {-1, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + (c.removed ? " removed" : " kept"));
        EXPECT_EQ(FriendRules::totalAfterRemoval(c.total, c.removed), c.after);
    }
    EXPECT_EQ(FriendRules::pendingCount(-1), 0);
    EXPECT_EQ(FriendRules::pendingCount(3), 3);
}

TEST(FriendRules, WithMoreThanNineFriendsOneRandomFriendIn30Seconds) {
    tag_friend_pace pace;
    EXPECT_TRUE(FriendRules::mayAskRandomFriend(pace, 10, 5000)) << "the first one goes";
    EXPECT_FALSE(FriendRules::mayAskRandomFriend(pace, 10, 5000 + 29999));
    EXPECT_TRUE(FriendRules::mayAskRandomFriend(pace, 10, 5000 + 30000));
    EXPECT_FALSE(FriendRules::mayAskRandomFriend(pace, 10, 5000 + 30001)) << "counted from the last one let through";

    tag_friend_pace few;
    for (uint64_t t : {100u, 101u, 102u}) EXPECT_TRUE(FriendRules::mayAskRandomFriend(few, 9, t));
    EXPECT_FALSE(few.lastRandomFriendMs) << "nine friends are not paced";
}

TEST(FriendRules, AnEmptyRequestListIsAskedForAgainAfter30Seconds) {
    tag_friend_pace pace;
    EXPECT_TRUE(FriendRules::shouldFetchRequests(pace, 0)) << "never asked";
    FriendRules::requestsCameBackEmpty(pace, 70000);
    EXPECT_FALSE(FriendRules::shouldFetchRequests(pace, 70000));
    EXPECT_FALSE(FriendRules::shouldFetchRequests(pace, 100000));
    EXPECT_TRUE(FriendRules::shouldFetchRequests(pace, 100001));
}

// The key of a new friend is the first one's minus 1: with larger keys first it
// comes second, behind the friend it ties with; an empty order starts at
// 1000000, a first key of 0 stays 0.
TEST(FriendRules, ANewFriendTakesTheFirstKeyMinusOne) {
    FriendData friends;
    EXPECT_EQ(friends.nextNewFriendKey(), FriendData::kFirstKey);
    friends.addNewFriend(20002, friends.nextNewFriendKey());
    friends.addNewFriend(20003, 5);
    ASSERT_EQ(friends.getFriendInfoByIndex(0)->uUserID, 20002u);
    friends.addNewFriend(20009, friends.nextNewFriendKey());
    EXPECT_EQ(friends.getFriendInfoByIndex(0)->uUserID, 20002u);
    EXPECT_EQ(friends.getFriendInfoByIndex(1)->uUserID, 20009u);
    EXPECT_EQ(friends.getFriendInfoByIndex(1)->uSort, FriendData::kFirstKey - 1);
    EXPECT_EQ(friends.getFirstFriendId(), 20002u);

    FriendData zero;
    zero.addNewFriend(20002, 0);
    EXPECT_EQ(zero.nextNewFriendKey(), 0u);
    zero.addNewFriend(20003, zero.nextNewFriendKey());
    EXPECT_EQ(zero.getFriendInfoByIndex(1)->uUserID, 20003u);
    EXPECT_NE(zero.getFriendInfoByIndex(1)->uSort, FriendData::kNoKey);
}

TEST(RankRules, OwnRanksFrom1To9999AreShownWithTheirNumber) {
    const struct {
        int rank, text;
    } cases[] = {{0, 53042}, {1, 53041}, {9999, 53041}, {10000, 53042}, {-1, 53042}, {500, 53041}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(CRankFrame::ownRankTextId(c.rank), c.text);
    }
}

// Five entries a page; a list the data pool does not hold reports ten pages.
TEST(RankRules, PagesOfAListFollowItsShownEntries) {
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::getInsance();
    for (int shown : {12, 10, 5, 1, 0}) {
        SCOPED_TRACE(shown);
        pool->m_rankData.clearRankItem();
        auto list = std::make_unique<RankItem>();
        list->nSort = 1;
        list->nNum = shown;
        pool->m_rankData.addNewRankItem(std::move(list));
        RankListFrame entries(5, 1);
        entries.setRankType(1);
        EXPECT_EQ(entries.numberOfPage(), (shown + 4) / 5);
        entries.setRankType(7);
        EXPECT_EQ(entries.numberOfPage(), RankListFrame::kPagesOfMissingList);
    }
    CDataPool::destroy();
}

} // namespace
