/*
 * Pins down the rules of the client's in-memory lists: friends, lottery prizes, rankings, matches,
 * medals, adverts and bills, and also the energy switch and the section stamps. The main records
 * are handed over as unique_ptr, and lookups return raw pointers to what the list owns. The lists
 * differ in what a repeated id does, which many tests check: update the old entry, replace it
 * where it stands, or delete it and append the new one. Sorting also differs, with larger values
 * first for friends and prizes and smaller first for rankings, matches and bills.
 */
#include "FzClient/data/AdvertizeData.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CEnergePool.h"
#include "FzClient/data/CLottPrizeData.h"
#include "FzClient/data/DataState.h"
#include "FzClient/data/FriendData.h"
#include "FzClient/data/InAppBillData.h"
#include "FzClient/data/MatchData.h"
#include "FzClient/data/MedalData.h"
#include "FzClient/data/RankData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GEngine;

namespace {

// The flag defaults to false, so an update made with this helper would clear a set flag if the
// list copied it blindly.
std::unique_ptr<tag_friend_sort_info> entry(uint32_t id, uint32_t key, bool flag = false) {
    auto f = std::make_unique<tag_friend_sort_info>();
    f->uUserID = id;
    f->uSort = key;
    f->bFlag = flag;
    return f;
}

// Reads the ids in their present order, without sorting first, so a test sees exactly what the
// last call left behind.
std::vector<uint32_t> order(const FriendData& d) {
    std::vector<uint32_t> out;
    for (int i = 0; i < d.getFriendNum(); ++i) out.push_back(d.getFriendInfoByIndex(i)->uUserID);
    return out;
}

std::unique_ptr<tag_lott_prize_info> prize(uint32_t gift, uint32_t chance, const std::string& text = "") {
    auto p = std::make_unique<tag_lott_prize_info>();
    p->GiftId = gift;
    p->Chance = chance;
    p->Dscp = text;
    return p;
}

} // namespace

// ---- friend order ----

TEST(FriendData, StableSortPutsLargerKeysFirst) {
    FriendData d;
    // A null return means that the id was new and the entry was stored. For a known id the old
    // entry comes back instead.
    EXPECT_EQ(d.AddFriendInfo(entry(1, 5)), nullptr);
    EXPECT_EQ(d.AddFriendInfo(entry(2, 9)), nullptr);
    EXPECT_EQ(d.AddFriendInfo(entry(3, 5)), nullptr);
    // The keys are 5, 9 and 5. Id 2 moves to the front, and ids 1 and 3 stay in the order they
    // were added.
    d.sortFriend();
    EXPECT_EQ(order(d), (std::vector<uint32_t>{2, 1, 3})) << "equal keys keep their order";
    EXPECT_EQ(d.getFirstFriendId(), 2u);
    EXPECT_EQ(d.getLastFriendId(), 3u);
}

TEST(FriendData, KeysCompareUnsigned) {
    FriendData d;
    d.AddFriendInfo(entry(1, 7));
    // As a signed number this key would be negative and sort last; it has to come first.
    d.AddFriendInfo(entry(2, 0x80000000u));
    d.AddFriendInfo(entry(3, 1000000));
    d.sortFriend();
    EXPECT_EQ(order(d), (std::vector<uint32_t>{2, 3, 1}));
}

TEST(FriendData, NextAndPreviousWrapAround) {
    FriendData d;
    EXPECT_EQ(d.getNextFriendInfoById(1), nullptr) << "empty";
    EXPECT_EQ(d.getPrvFriendInfoById(1), nullptr);
    // The keys 90, 80 and 70 already fall, so the list order is 10, 20, 30 with or without a sort.
    for (uint32_t id : {10u, 20u, 30u}) d.AddFriendInfo(entry(id, 100 - id));
    EXPECT_EQ(d.getNextFriendInfoById(30)->uUserID, 10u);
    EXPECT_EQ(d.getPrvFriendInfoById(10)->uUserID, 30u);
    EXPECT_EQ(d.getNextFriendInfoById(10)->uUserID, 20u);
    EXPECT_EQ(d.getPrvFriendInfoById(30)->uUserID, 20u);
    // An unknown id gives null; it does not fall back to the first or last friend.
    EXPECT_EQ(d.getNextFriendInfoById(99), nullptr);
    EXPECT_EQ(d.getPrvFriendInfoById(99), nullptr);
}

TEST(FriendData, AddingAKnownIdUpdatesTheOldEntry) {
    FriendData d;
    d.AddFriendInfo(entry(1, 5, true));
    tag_friend_sort_info* old = d.getFriendInfoById(1);
    // The list keeps its old object and only updates it, so pointers handed out earlier stay
    // usable after a repeated add.
    EXPECT_EQ(d.AddFriendInfo(entry(1, FriendData::kNoKey)), old);
    EXPECT_EQ(old->uSort, 5u) << "key -1 leaves the old key";
    EXPECT_TRUE(old->bFlag) << "and the flag";
    // A real key clears the flag, even though the entry passed in has it set. Only kNoKey leaves
    // both fields as they were.
    EXPECT_EQ(d.AddFriendInfo(entry(1, 8, true)), old);
    EXPECT_EQ(old->uSort, 8u);
    EXPECT_FALSE(old->bFlag);
    EXPECT_EQ(d.getFriendNum(), 1) << "the entry given for a known id is dropped, not kept";
    EXPECT_EQ(d.AddFriendInfo(nullptr), nullptr);
}

TEST(FriendData, DeleteAndClear) {
    FriendData d;
    for (uint32_t id : {1u, 2u, 3u}) d.AddFriendInfo(entry(id, id));
    d.sortFriend();
    // Deleting keeps the order of the rest: 3, 2, 1 becomes 3, 1 without another sort. A second
    // delete of the same id reports false.
    EXPECT_TRUE(d.DeleteFriendInfoById(2));
    EXPECT_FALSE(d.DeleteFriendInfoById(2));
    EXPECT_EQ(order(d), (std::vector<uint32_t>{3, 1}));
    d.clearFriendData();
    EXPECT_EQ(d.getFriendNum(), 0);
    // Clearing also resets the remembered first and last ids, so they cannot name a friend who is
    // gone.
    EXPECT_EQ(d.getFirstFriendId(), 0u);
    EXPECT_EQ(d.getLastFriendId(), 0u);
    d.sortFriend();
    EXPECT_EQ(d.getFirstFriendId(), 0u) << "an empty order records 0 and 0";
}

// Pages count from 0 and the page count rounds up: 14 friends at 6 per page make 3 pages, with 2
// on the last.
TEST(FriendData, PagesOfSixOverThreePages) {
    FriendData d;
    for (uint32_t id = 1; id <= 14; ++id) d.AddFriendInfo(entry(id, 100 - id));
    EXPECT_EQ(d.getFriendPageCount(6), 3);
    EXPECT_EQ(d.getFriendIdsOfPage(0, 6), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(d.getFriendIdsOfPage(1, 6), (std::vector<uint32_t>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(d.getFriendIdsOfPage(2, 6), (std::vector<uint32_t>{13, 14})) << "stops at the end";
    // A page past the end, a negative page and a page size of 0 all give an empty list.
    EXPECT_TRUE(d.getFriendIdsOfPage(3, 6).empty());
    EXPECT_TRUE(d.getFriendIdsOfPage(-1, 6).empty());
    EXPECT_TRUE(d.getFriendIdsOfPage(0, 0).empty());
    EXPECT_EQ(FriendData().getFriendPageCount(6), 0);
}

TEST(FriendPage, ResetEmptiesThePageAndPhotosAreClamped) {
    tag_friend_info_data page;
    // -1 marks a page that has not been filled. A reset sets the totals to 0 instead, so the two
    // states can be told apart.
    EXPECT_EQ(page.nTotalNum, -1);
    EXPECT_EQ(page.nItemNum, -1);
    auto item = std::make_unique<tag_friend_info_item_data>();
    EXPECT_EQ(item->nUID, -1);
    EXPECT_EQ(item->nSteal, 0);
    EXPECT_EQ(item->SinaWeibo, 0u);
    // An id that is not accepted becomes 832 on either side: 798 turns into 832, not into the
    // nearer 799.
    for (auto [in, out] : std::vector<std::pair<int, int>>{{799, 799}, {832, 832}, {798, 832}, {833, 832}, {-1, 832}}) {
        item->setPhotoId(in);
        EXPECT_EQ(item->nPhotoID, out) << in;
    }
    item->nUID = 5;
    // The page takes ownership and item is null afterwards, so the entry is looked up again by its
    // id.
    page.addItem(std::move(item));
    EXPECT_EQ(page.valueItemById(5)->nUID, 5);
    EXPECT_EQ(page.valueItemByIndex(1), nullptr);
    page.ResetFrientInfo();
    EXPECT_EQ(page.getItemSize(), 0);
    EXPECT_EQ(page.nTotalNum, 0);
    EXPECT_EQ(page.nItemNum, 0);
    EXPECT_EQ(page.nPage, 0);
}

// ---- lottery ----

TEST(LottPrizeData, GiftListIsTheReverseOfTheListOrder) {
    CLottPrizeData d;
    // An empty list gives an empty string and a single gift has no comma, so separators stand only
    // between two ids.
    EXPECT_EQ(d.getLotterGiftList(), "");
    d.addPrizeData(prize(3, 1));
    EXPECT_EQ(d.getLotterGiftList(), "3");
    // With gifts added as 3, 8, 12, the text runs backwards as "12,8,3".
    d.addPrizeData(prize(8, 1));
    d.addPrizeData(prize(12, 1));
    EXPECT_EQ(d.getLotterGiftList(), "12,8,3");
}

// 100 ids of 7 digits and 99 commas make 799 characters, far more than a 256-byte buffer would
// hold, and nothing may be cut off.
TEST(LottPrizeData, LongGiftListsAreWhole) {
    CLottPrizeData d;
    std::string expected;
    for (uint32_t gift = 1000000; gift < 1000100; ++gift) {
        d.addPrizeData(prize(gift, 1));
        // Puts each new id in front, which builds the reversed order the list is expected to
        // return.
        expected = std::to_string(gift) + (expected.empty() ? "" : "," + expected);
    }
    EXPECT_GT(expected.size(), 256u);
    EXPECT_EQ(d.getLotterGiftList(), expected);
}

TEST(LottPrizeData, ChancesSortLargerFirstAndStable) {
    CLottPrizeData d;
    d.addPrizeData(prize(1, 10));
    d.addPrizeData(prize(2, 50, "first fifty"));
    d.addPrizeData(prize(3, 50, "second fifty"));
    d.addPrizeData(prize(4, 5));
    // Read as signed this chance would be -16 and land at the end. Unsigned, it is the largest and
    // must come first.
    d.addPrizeData(prize(5, 0xFFFFFFF0u));
    d.sortPrizeData();
    std::vector<uint32_t> gifts;
    for (int i = 0; i < d.getLottPrizeInfoSize(); ++i) gifts.push_back(d.valueLottPrizeInfoByIndex(i)->GiftId);
    // Gifts 2 and 3 share the chance 50 and keep the order in which they were added.
    EXPECT_EQ(gifts, (std::vector<uint32_t>{5, 2, 3, 1, 4}));
}

TEST(LottPrizeData, KnownGiftTakesTheNewTextAndChance) {
    CLottPrizeData d;
    // These are the starting values of a new object, before any prize has been added.
    EXPECT_EQ(d.nGold, 200u);
    EXPECT_EQ(d.nQvB, 19u);
    tag_lott_prize_info* first = d.addPrizeData(prize(7, 1, "old"));
    // The old record takes over the new text and chance and is returned. The object passed in is
    // not stored, so the size stays 1.
    EXPECT_EQ(d.addPrizeData(prize(7, 9, "new")), first);
    EXPECT_EQ(d.getLottPrizeInfoSize(), 1);
    EXPECT_EQ(first->Dscp, "new");
    EXPECT_EQ(first->Chance, 9u);
    EXPECT_EQ(d.valueLottPrizeInfoById(8), nullptr);
    d.clearPrizeData();
    EXPECT_EQ(d.getLottPrizeInfoSize(), 0);
}

// ---- rankings, matches, medals, adverts, bills ----

TEST(RankData, ListsReplaceByIdAndSortAscending) {
    RankData d;
    for (int id : {3, 1, 2}) {
        auto item = std::make_unique<RankItem>();
        item->nSort = id;
        item->strNick = "list" + std::to_string(id);
        d.addNewRankItem(std::move(item));
    }
    // Adding id 1 again deletes the old list in the middle and appends the new one: 3, 1, 2
    // becomes 3, 2, 1. The order is ascending only after sortRank.
    auto again = std::make_unique<RankItem>();
    again->nSort = 1;
    again->strNick = "fresh";
    d.addNewRankItem(std::move(again));
    EXPECT_EQ(d.getRankItemSize(), 3);
    EXPECT_EQ(d.valueRankItemByIndex(2)->strNick, "fresh") << "the old list is deleted and the new appended";
    d.sortRank();
    EXPECT_EQ(d.valueRankItemByIndex(0)->nSort, 1);
    EXPECT_EQ(d.valueRankItemByIndex(2)->nSort, 3);
    EXPECT_TRUE(d.eraseRankItemById(2));
    EXPECT_EQ(d.valueRankItemById(2), nullptr);
    EXPECT_EQ(RankItem().nNum, 10);
    EXPECT_EQ(RankItem().nSort, -1);
}

// Unlike RankData one level up, a RankItem puts the new entry into the old one's position, so
// index 0 still holds rank 1 afterwards.
TEST(RankItem, EntryOfAKnownRankIsReplaced) {
    RankItem item;
    for (int rank : {1, 2}) {
        auto r = std::make_unique<tag_base_rank>();
        r->ID = rank;
        r->strNick = "p" + std::to_string(rank);
        item.addNewRankInfo(std::move(r));
    }
    auto r = std::make_unique<tag_base_rank>();
    r->ID = 1;
    r->strNick = "q";
    item.addNewRankInfo(std::move(r));
    EXPECT_EQ(item.getRankInfoSize(), 2);
    EXPECT_EQ(item.valueRankInfoByIndex(0)->strNick, "q") << "replaced in place";
    EXPECT_EQ(item.valueRankInfoById(2)->strNick, "p2");
    // An unknown rank and a negative index both give null, so callers have to check before using
    // the result.
    EXPECT_EQ(item.valueRankInfoById(3), nullptr);
    EXPECT_EQ(item.valueRankInfoByIndex(-1), nullptr);
}

TEST(MatchData, MatchesSortByIdAndLinesBySortValue) {
    MatchData d;
    for (uint32_t id : {9u, 4u}) {
        auto m = std::make_unique<ItemMatchInfo>();
        m->ID = id;
        d.addNewMatchInfo(std::move(m));
    }
    // A second match with id 9 takes the place of the empty one added above, together with its own
    // buttons and text lines.
    auto m = std::make_unique<ItemMatchInfo>();
    m->ID = 9;
    m->Name = "replaced";
    m->addNewBtnInfo({101, "u1"});
    m->addNewBtnInfo({102, "u2"});
    // The last number is the sort value. The lines go in as 3, 1, 1 and are expected as 1, 1, 3,
    // with "t1" before "t1b" because it was added first.
    m->addNewDscpInfo({"t3", "c", 3});
    m->addNewDscpInfo({"t1", "a", 1});
    m->addNewDscpInfo({"t1b", "b", 1});
    d.addNewMatchInfo(std::move(m));
    EXPECT_EQ(d.getMatchSize(), 2);
    d.sortMatch();
    EXPECT_EQ(d.valueMatchInfoByIndex(0)->ID, 4u);
    // The match belongs to d, so this pointer must not be used after clearMatchInfo below.
    ItemMatchInfo* nine = d.valueMatchInfoById(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->Name, "replaced");
    EXPECT_EQ(nine->getBtnSize(), 2);
    EXPECT_EQ(nine->valueMatchBtnItemByIndex(0)->Type, 101) << "buttons in reply order";
    EXPECT_EQ(nine->valueMatchBtnItemByIndex(2), nullptr);
    EXPECT_EQ(nine->valueMatchDscpItemByIndex(0)->Title, "t1");
    EXPECT_EQ(nine->valueMatchDscpItemByIndex(1)->Title, "t1b");
    EXPECT_EQ(nine->valueMatchDscpItemByIndex(2)->Title, "t3");
    EXPECT_TRUE(d.eraseMatchInfoById(4));
    d.clearMatchInfo();
    EXPECT_EQ(d.getMatchSize(), 0);
}

TEST(MedalData, ACountOfZeroRemovesTheMedal) {
    MedalData d;
    tag_base_scene_info base;
    // All medals made here point to the one local base record. They only refer to it and do not
    // own it.
    auto medal = [&](uint32_t obj, uint32_t num) {
        auto m = std::make_unique<tag_medal_info_type>();
        m->pBase = &base;
        m->uObjID = obj;
        m->uNum = num;
        return m;
    };
    EXPECT_NE(d.addNewMedalInfo(medal(1, 2)), nullptr);
    EXPECT_NE(d.addNewMedalInfo(medal(2, 1)), nullptr);
    // Medal 1 is known, so its count becomes 5 while the size stays at 2.
    EXPECT_NE(d.addNewMedalInfo(medal(1, 5)), nullptr);
    EXPECT_EQ(d.getMedalSize(), 2);
    EXPECT_EQ(d.valueMedalInfoById(1)->uNum, 5u);
    // Null here reports that the medal was removed, not that adding failed: a count of 0 means the
    // player no longer has it.
    EXPECT_EQ(d.addNewMedalInfo(medal(1, 0)), nullptr);
    EXPECT_EQ(d.valueMedalInfoById(1), nullptr);
    EXPECT_EQ(d.getMedalSize(), 1);
    EXPECT_TRUE(d.eraseMedalInfoById(2));
    EXPECT_FALSE(d.eraseMedalInfoById(2));
}

TEST(AdvertizeData, SameIdReplacesAndMovesToTheEnd) {
    AdvertizeData d;
    for (uint32_t id : {1u, 2u, 3u}) {
        auto a = std::make_unique<tag_base_advertize>();
        a->ID = id;
        a->Title = "t" + std::to_string(id);
        d.addNewAdvertizeInfo(std::move(a));
    }
    // Advert 1 is taken out of the front and the new one goes to the end, so the order becomes 2,
    // 3, 1.
    auto a = std::make_unique<tag_base_advertize>();
    a->ID = 1;
    a->Title = "new";
    d.addNewAdvertizeInfo(std::move(a));
    EXPECT_EQ(d.getInfoSize(), 3);
    EXPECT_EQ(d.valueAdvertizeInfoByIndex(0)->ID, 2u);
    EXPECT_EQ(d.valueAdvertizeInfoByIndex(2)->Title, "new");
    EXPECT_EQ(d.valueAdvertizeInfoById(1)->Title, "new");
    EXPECT_TRUE(d.eraseInfoById(2));
    EXPECT_EQ(d.getInfoSize(), 2);
}

// "a1" and "a2" share the order value 1 and are added apart from each other, so only a stable sort
// keeps "a1" ahead.
TEST(InAppBillData, BillsSortByOrderStably) {
    InAppBillData d;
    for (auto [name, sort] : std::vector<std::pair<std::string, int>>{{"c", 3}, {"a1", 1}, {"b", 2}, {"a2", 1}}) {
        auto b = std::make_unique<BaseBillInfo>();
        b->Name = name;
        b->Sort = sort;
        d.addNewBillInfo(std::move(b));
    }
    d.sortBaseData();
    std::vector<std::string> names;
    for (int i = 0; i < d.getBaseDataSize(); ++i) names.push_back(d.valueBaseDataByIndex(i)->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "b", "c"}));
    d.clearBaseData();
    EXPECT_EQ(d.getBaseDataSize(), 0);
}

TEST(CEnergePool, SwitchStartsOff) {
    CEnergePool e;
    EXPECT_FALSE(e.getEnergyState());
    EXPECT_EQ(e.getWord(), 0u);
    e.setEnergyState(true);
    EXPECT_TRUE(e.getEnergyState());
}

// ---- section stamps ----

TEST(DataState, ResetKeepsTheGlobalStampsAndMarksTheNoticeId) {
    DataState s;
    // -1 stands for "no stamp yet" in each section.
    for (int i = 0; i < DataState::kStampCount; ++i) EXPECT_EQ(s.getStt(i), -1);
    // The notice id starts as the single byte 0xFF and not as an empty string, so it differs from
    // an empty id.
    EXPECT_EQ(s.MsgID, std::string(1, '\xFF'));
    // Each section gets its own value, so a stamp that was moved or mixed up would show.
    for (int i = 0; i < DataState::kStampCount; ++i) s.setStt(i, 100 + i);
    s.MsgID = "abc";
    s.reset();
    for (int i = 0; i < DataState::kStampCount; ++i) {
        // Three stamps survive a reset: the two global message stamps and the news check. The
        // others go back to -1, so their sections count as not yet loaded.
        const bool kept = i == STT_BRD || i == STT_SYSMSG || i == STT_NEWSMSG_CHECK;
        EXPECT_EQ(s.getStt(i), kept ? 100 + i : -1) << i;
    }
    EXPECT_EQ(s.MsgID, std::string(1, '\xFF'));
    EXPECT_EQ(s.getStt(15), -1);
    s.setStt(99, 5);  // ignored

    DataState own, visited;
    // Each stamp equals its own index, so a value copied into the wrong section would be noticed.
    for (int i = 0; i < DataState::kStampCount; ++i) own.setStt(i, i);
    // Copies only the six message stamps. The rest of visited must stay at -1, as the check of
    // STT_ANML shows.
    visited.copyMessStamps(own);
    for (int i : {STT_BRD, STT_SYSMSG, STT_NEWSMSG, STT_SYSMSG_CHECK, STT_BRD_CHECK, STT_NEWSMSG_CHECK})
        EXPECT_EQ(visited.getStt(i), i);
    EXPECT_EQ(visited.getStt(STT_ANML), -1);
    // Plain copying takes over the whole object, in contrast to copyMessStamps.
    DataState copy = own;
    EXPECT_EQ(copy.getStt(STT_TASK), STT_TASK) << "copies are whole";
}
