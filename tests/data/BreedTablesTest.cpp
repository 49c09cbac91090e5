/*
 * Checks the breeding lookup tables end to end: rows are built in memory, serialized by the
 * respack writers, loaded into a CGetBreedCompendInfo from bytes or from a folder, and then
 * queried. The builders at the top give rows recognisable values, so an assertion can tell which
 * of several records with one key came back; the grade or the first kind serves as that marker.
 * Searches of the advanced records also take a level and a collection array, so those tests carry
 * a zeroed Collection and raise single slots when a record asks for it. The last tests patch the
 * serialized bytes to see how a load treats counts that disagree with the data.
 */
#include "FzClient/data/CGetBreedCompendInfo.h"
#include "FzClient/data/CompoundData.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/BreedDatWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace GEngine;
using respack::AdvancedRow;
using respack::MatchRow;

namespace {

// Both kinds come from one number and both rates are 50, so a test can work out what a found
// record must hold: kind 7 gives kinds 7 and 8.
MatchRow match(uint32_t key, uint32_t kind) { return {key, {kind, 50, kind + 1, 50}}; }

// Each pair in needs is a collection slot and the minimum level wanted there. The default zero
// pairs are met by a zeroed collection, so a row without needs depends on minLevel alone.
AdvancedRow adv(uint32_t key, int minLevel, uint32_t result, uint32_t grade = 0,
                std::array<std::pair<uint32_t, int32_t>, 5> needs = {}) {
    AdvancedRow r;
    r.key = key;
    r.minLevel = minLevel;
    r.result = result;
    r.grade = grade;
    r.needs = needs;
    return r;
}

// Sets only the words the compose test reads back: id, lowest and highest level, first ingredient
// with its count, tool with its count, result with its count. The other words keep their initial
// zero, which is why the second ingredient's count is expected to be 0.
respack::ComposeRow compose(int id, int low, int high) {
    respack::ComposeRow c;
    c.words[0] = id;
    c.words[2] = low;
    c.words[3] = high;
    c.words[4] = 201;
    c.words[5] = 2;
    c.words[16] = 401;
    c.words[17] = 1;
    c.words[18] = 999;
    c.words[19] = 3;
    return c;
}

// A refused write is reported but does not stop the test, so the caller then goes on with whatever
// is in out.
std::string qvmt(const respack::QvmtDat& data) {
    std::string out, error;
    EXPECT_TRUE(respack::writeQvmtDat(data, out, &error)) << error;
    return out;
}

// One level per slot, all starting at 0. Slot 199 is the highest the tests treat as inside; slot
// 200 must be refused by the search.
struct Collection {
    unsigned char levels[kCollectionSlots] = {};
};

} // namespace

// The largest key, 4000000000, does not fit a signed 32-bit integer. Compared as signed it would
// turn negative and break the ascending order that a binary search relies on.
TEST(BreedTables, BinarySearchFindsEveryKeyAndNothingBetween) {
    CGetBreedCompendInfo t;
    std::vector<MatchRow> rows;
    // The remainder gives the five records the kinds 5, 7, 1, 3 and 0, all different, so returning
    // a neighbour's record would be noticed.
    for (uint32_t k : {100005u, 100007u, 200001u, 300003u, 4000000000u}) rows.push_back(match(k, k % 1000));
    ASSERT_TRUE(t.loadMatchBytes(respack::writeMatchDat(rows)));
    EXPECT_EQ(t.matchCount(), 5u);
    for (uint32_t k : {100005u, 100007u, 200001u, 300003u, 4000000000u}) {
        auto r = t.BinarySearch(k);
        ASSERT_TRUE(r) << k;
        EXPECT_EQ(r->nKey, k);
        EXPECT_EQ(r->nKind1, k % 1000);
        EXPECT_EQ(r->nRate1, 50u);
        EXPECT_EQ(r->nKind2, k % 1000 + 1);
    }
    // The misses lie below the first key, directly beside stored keys, in a wide gap between two
    // keys and above the last one, which covers each way the search can run out.
    for (uint32_t k : {0u, 100004u, 100006u, 250000u, 4000000001u, 0xFFFFFFFFu}) EXPECT_FALSE(t.BinarySearch(k)) << k;
    EXPECT_EQ(breedPairKey(1, 5), 100005u);

    // A table that was not loaded and one loaded with no records must both miss. The second is
    // asked for key 0, which a zero-filled record would wrongly match.
    CGetBreedCompendInfo empty;
    EXPECT_FALSE(empty.BinarySearch(100005));
    ASSERT_TRUE(empty.loadMatchBytes(respack::writeMatchDat({})));
    EXPECT_FALSE(empty.BinarySearch(0));
}

// The search returns the last record of the key whose conditions hold. With minimum levels 1, 5
// and 30, level 10 gives grade 2, level 4 gives grade 1 and level 0 gives nothing. The rows go in
// with 100002 ahead of 100001, yet 100001 must be found too, so the order of the input must not
// matter.
TEST(BreedTables, AdvancedSearchWalksBackThroughTheRunOfAKey) {
    CGetBreedCompendInfo t;
    respack::QvmtDat data;
    // Three records of one key: the last fails its level, the middle one passes.
    data.advanced = {adv(100002, 1, 11, 1), adv(100002, 5, 12, 2), adv(100002, 30, 13, 3),
                     adv(100001, 1, 20), adv(100003, 1, 30)};
    ASSERT_TRUE(t.loadQvmtBytes(qvmt(data)));
    Collection c;
    struct Case {
        uint32_t key;
        int level;
        uint32_t grade;  // 0: none expected
    } cases[] = {
        {100002, 10, 2}, {100002, 30, 3}, {100002, 4, 1}, {100002, 0, 0},
        {100001, 1, 0xFFFF}, {100003, 1, 0xFFFF}, {100004, 99, 0},
    };
    for (const Case& k : cases) {
        auto r = t.AdvBinarySearch(k.key, k.level, c.levels);
        if (k.grade == 0) {
            EXPECT_FALSE(r) << k.key << " at " << k.level;
            continue;
        }
        ASSERT_TRUE(r) << k.key << " at " << k.level;
        EXPECT_EQ(r->nKey, k.key);
        // 0xFFFF marks a case where a record must be found but its grade is not compared. Keys
        // 100001 and 100003 carry the default grade 0, and 0 already means "none expected" in this
        // table.
        if (k.grade != 0xFFFF) {
            EXPECT_EQ(r->nGrade, k.grade) << k.key << " at " << k.level;
        }
    }
    EXPECT_FALSE(t.AdvBinarySearch(100002, 10, nullptr)) << "no collection, no result";
}

// All needs of a record have to hold at once. Record 1 wants slot 3 at level 2 and slot 199 at
// level 1, so raising only slot 3 is not enough.
TEST(BreedTables, CollectionNeedsAndOutOfRangeSlots) {
    CGetBreedCompendInfo t;
    respack::QvmtDat data;
    data.advanced = {adv(1, 0, 5, 1, {{{3, 2}, {199, 1}, {0, 0}, {0, 0}, {0, 0}}}),
                     adv(2, 0, 5, 2, {{{200, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}),
                     adv(3, 0, 5, 3, {{{0xFFFFFFFF, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}),
                     adv(4, 0, 5, 4, {{{7, -1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}})};
    ASSERT_TRUE(t.loadQvmtBytes(qvmt(data)));
    Collection c;
    EXPECT_FALSE(t.AdvBinarySearch(1, 0, c.levels));
    c.levels[3] = 2;
    EXPECT_FALSE(t.AdvBinarySearch(1, 0, c.levels)) << "slot 199 still short";
    c.levels[199] = 1;
    EXPECT_TRUE(t.AdvBinarySearch(1, 0, c.levels));
    // The minimum is 0, which any level would meet, so the refusal can come only from the slot
    // number.
    EXPECT_FALSE(t.AdvBinarySearch(2, 0, c.levels)) << "slot 200 lies past the collection";
    // 0xFFFFFFFF is -1 when read as signed. A check against the upper end alone would let it
    // through and read in front of the array.
    EXPECT_FALSE(t.AdvBinarySearch(3, 0, c.levels));
    // The stored level is 0 and the minimum -1. An unsigned comparison would turn -1 into
    // 4294967295 and refuse the record.
    EXPECT_TRUE(t.AdvBinarySearch(4, 0, c.levels)) << "a negative minimum is always met";
}

// Each key first settles on its last met record, and only then is that record's result compared
// with the wanted breed. Filtering by breed first would wrongly bring back grade 1 for breed 7.
TEST(BreedTables, VariationsKeepTheLastMetRecordOfEachKey) {
    CGetBreedCompendInfo t;
    respack::QvmtDat data;
    data.advanced = {
        adv(10, 1, 7, 1), adv(10, 1, 8, 2),   // last of key 10 breeds 8: dropped for 7
        adv(20, 1, 8, 3), adv(20, 1, 7, 4),   // last breeds 7: kept
        adv(30, 1, 7, 5), adv(30, 50, 8, 6),  // last fails its level: the met one before it counts
        adv(40, 50, 7, 7),                    // not met
        adv(50, 1, 7, 8),
    };
    ASSERT_TRUE(t.loadQvmtBytes(qvmt(data)));
    Collection c;
    // Starts with a null entry on purpose: if the call appended instead of replacing the contents,
    // the loop below would dereference it.
    std::vector<const tag_breed_sex2_data*> out = {nullptr};
    t.getVariationCompendInfo(7, 10, c.levels, out);
    std::vector<uint32_t> grades;
    for (const auto* r : out) grades.push_back(r->nGrade);
    EXPECT_EQ(grades, (std::vector<uint32_t>{4, 5, 8}));
    // Key 10 ends on breed 8 and counts. Key 20 has a breed 8 record too, but its last one breeds
    // 7, and grade 6 of key 30 needs level 50 while the level here is 10. Only grade 2 is left.
    t.getVariationCompendInfo(8, 10, c.levels, out);
    grades.clear();
    for (const auto* r : out) grades.push_back(r->nGrade);
    EXPECT_EQ(grades, (std::vector<uint32_t>{2}));
    // Without a collection the output must be emptied, not left with the record from the call
    // before.
    t.getVariationCompendInfo(7, 10, nullptr, out);
    EXPECT_TRUE(out.empty());
}

// A pair counts only if both numbers are non-zero, and a later pair overrides an earlier one. For
// 5 the answer moves from 7 to 9; for 6 the later {6, 0} is skipped and 3 stays.
TEST(BreedTables, SubstitutesTakeTheLastNonZeroPair) {
    CGetBreedCompendInfo t;
    respack::QvmtDat data;
    data.substitutes = {{5, 7}, {0, 4}, {5, 9}, {6, 3}, {6, 0}, {8, 0}};
    ASSERT_TRUE(t.loadQvmtBytes(qvmt(data)));
    // 0 is the answer for "no substitute". It is also the answer for id 0, although the pair {0,
    // 4} exists, and for the negative id.
    const int cases[][2] = {{5, 9}, {0, 0}, {6, 3}, {8, 0}, {1, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(t.getTishen(c[0]), c[1]) << c[0];
}

TEST(BreedTables, ComposeRangesAndCompoundData) {
    CGetBreedCompendInfo t;
    respack::QvmtDat data;
    data.compose = {compose(1, 1, 9), compose(2, 10, 19), compose(3, 5, 15), compose(4, -5, -1)};
    ASSERT_TRUE(t.loadQvmtBytes(qvmt(data)));
    std::vector<const ComposeInfo*> out;
    // Both ends of a range belong to it: 10 lies in 10..19 and 5..15 but not in 1..9. Hits come
    // back in table order.
    t.getComposeInfo(10, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->nId, 2);
    EXPECT_EQ(out[1]->nId, 3);
    EXPECT_EQ(out[0]->ingredients[0].nId, 201);
    EXPECT_EQ(out[0]->ingredients[0].nCount, 2);
    EXPECT_EQ(out[0]->ingredients[1].nCount, 0);
    EXPECT_EQ(out[0]->nToolId, 401);
    EXPECT_EQ(out[0]->nToolCount, 1);
    EXPECT_EQ(out[0]->nResultId, 999);
    EXPECT_EQ(out[0]->nResultCount, 3);
    // The vector still holds two hits from the call before, so a size of 1 also shows that it is
    // refilled from scratch.
    t.getComposeInfo(-3, out);
    ASSERT_EQ(out.size(), 1u) << "levels compare signed";
    t.getComposeInfo(20, out);
    EXPECT_TRUE(out.empty());

    // CompoundData queries the table it is given, so t has to outlive it. Level -1 means that none
    // has been set yet.
    CompoundData compound(&t);
    EXPECT_EQ(compound.getLevel(), -1);
    // Level 9 is the upper end of 1..9 and lies inside 5..15, hence ids 1 and 3. Index 2 equals
    // the size and gives null.
    compound.setCompoundInfoByLevel(9);
    EXPECT_EQ(compound.getLevel(), 9);
    ASSERT_EQ(compound.getCompoundSize(), 2u);
    EXPECT_EQ(compound.valueCompoundInfoByIndex(0)->nId, 1);
    EXPECT_EQ(compound.valueCompoundInfoByIndex(1)->nId, 3);
    EXPECT_EQ(compound.valueCompoundInfoByIndex(2), nullptr);
    // With no table behind it, setting a level must leave the list empty instead of following a
    // null pointer.
    CompoundData none;
    none.setCompoundInfoByLevel(9);
    EXPECT_EQ(none.getCompoundSize(), 0u);
}

// Ids 3 and 4 have the substitutes 30 and 40. At level 10 three candidates have a record: (3, 40)
// and (30, 40) among the advanced ones and (30, 4) among the normal ones. The order of attempts
// decides which is returned, and the result's key tells which pair matched.
TEST(BreedTables, PairSearchTriesSubstitutesInOrder) {
    CGetBreedCompendInfo t;
    respack::QvmtDat data;
    data.substitutes = {{3, 30}, {4, 40}};
    data.advanced = {adv(breedPairKey(3, 40), 1, 77, 1), adv(breedPairKey(30, 40), 1, 78, 2)};
    ASSERT_TRUE(t.loadQvmtBytes(qvmt(data)));
    ASSERT_TRUE(t.loadMatchBytes(respack::writeMatchDat({match(breedPairKey(30, 4), 66), match(breedPairKey(1, 2), 12)})));
    Collection c;
    auto r = t.searchPair(3, 4, 10, c.levels);
    ASSERT_TRUE(r.found());
    EXPECT_EQ(r.key, breedPairKey(3, 40)) << "(a, substitute of b) before (substitute of a, b)";
    ASSERT_TRUE(r.advanced);
    EXPECT_FALSE(r.normal);

    // At level 0 both advanced records drop out, leaving only the normal record of (30, 4).
    r = t.searchPair(3, 4, 0, c.levels);  // the advanced records need level 1
    ASSERT_TRUE(r.found());
    EXPECT_EQ(r.key, breedPairKey(30, 4));
    ASSERT_TRUE(r.normal);
    EXPECT_EQ(r.normal->nKind1, 66u);

    // Neither id has a substitute here, so the pair has to be found as given.
    r = t.searchPair(1, 2, 0, c.levels);
    EXPECT_EQ(r.key, breedPairKey(1, 2));
    EXPECT_FALSE(t.searchPair(5, 6, 99, c.levels).found()) << "no substitutes, no records";
}

TEST(BreedTables, LoadsFromTheRunFolderAndMissingFilesLeaveEmptyTables) {
    tillora::test::TempDir dir;
    respack::QvmtDat data;
    data.advanced = {adv(1, 0, 2)};
    data.compose = {compose(1, 1, 2)};
    data.substitutes = {{1, 2}};
    dir.write("res/match.dat", respack::writeMatchDat({match(5, 1)}));
    dir.write("res/qvmt.dat", qvmt(data));
    CGetBreedCompendInfo t;
    t.loadBreedData(dir.path());
    EXPECT_EQ(t.matchCount(), 1u);
    EXPECT_EQ(t.advancedCount(), 1u);
    EXPECT_EQ(t.composeCount(), 1u);
    EXPECT_EQ(t.substituteCount(), 1u);

    // The same object is loaded again, from a folder without the two files. The records of the
    // first load must go, or old data would answer for the new folder.
    tillora::test::TempDir empty;
    t.loadBreedData(empty.path());
    EXPECT_EQ(t.matchCount() + t.advancedCount() + t.composeCount() + t.substituteCount(), 0u);
    Collection c;
    EXPECT_FALSE(t.BinarySearch(5));
    EXPECT_FALSE(t.AdvBinarySearch(1, 0, c.levels));
    EXPECT_EQ(t.getTishen(1), 0);
}

namespace {

// Overwrites four bytes with v, lowest byte first, so 3 becomes 03 00 00 00. It works on its own
// copy, so one good image can serve many cases. The offset must leave four bytes inside the
// string.
std::string patched(std::string b, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<char>(v >> (8 * i));
    return b;
}

} // namespace

// A refused load empties the tables that come from that file and leaves those of the other file
// alone.
TEST(BreedTables, DamagedTablesAreRefusedWhole) {
    const std::string matchBytes = respack::writeMatchDat({match(1, 1), match(2, 2)});
    respack::QvmtDat data;
    data.advanced = {adv(1, 0, 2), adv(2, 0, 3)};
    data.compose = {compose(1, 1, 2)};
    data.substitutes = {{1, 2}};
    const std::string good = qvmt(data);
    // Both files keep a record count at offset 12, and the second also has the compound count at
    // offset 20. A count one above the real number tests the plain bound; 0xFFFFFFFF tests that
    // count times record size does not wrap around to something that seems to fit.
    struct Case {
        const char* what;
        std::string bytes;
        bool qvmtFile;
    } cases[] = {
        {"match shorter than its header", matchBytes.substr(0, 15), false},
        {"match count past the end", patched(matchBytes, 12, 3), false},
        {"match count 0xFFFFFFFF", patched(matchBytes, 12, 0xFFFFFFFF), false},
        {"match records cut short", matchBytes.substr(0, matchBytes.size() - 1), false},
        {"advanced header cut short", good.substr(0, 2063), true},
        {"advanced count past the end", patched(good, 12, 3), true},
        {"advanced count 0xFFFFFFFF", patched(good, 12, 0xFFFFFFFF), true},
        {"compound count past the end", patched(good, 20, 2), true},
        {"compound count 0xFFFFFFFF", patched(good, 20, 0xFFFFFFFF), true},
        {"compound records cut short", good.substr(0, good.size() - 4), true},
    };
    for (const Case& c : cases) {
        CGetBreedCompendInfo t;
        // Good tables go in first. Otherwise the zero counts below would prove nothing, since a
        // new object is empty anyway.
        ASSERT_TRUE(t.loadMatchBytes(matchBytes));
        ASSERT_TRUE(t.loadQvmtBytes(good));
        std::string error;
        const bool ok = c.qvmtFile ? t.loadQvmtBytes(c.bytes, &error) : t.loadMatchBytes(c.bytes, &error);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        Collection col;
        if (c.qvmtFile) {
            EXPECT_EQ(t.advancedCount() + t.composeCount() + t.substituteCount(), 0u) << c.what;
            EXPECT_FALSE(t.AdvBinarySearch(1, 0, col.levels)) << c.what;
            EXPECT_EQ(t.getTishen(1), 0) << c.what;
            EXPECT_EQ(t.matchCount(), 2u) << c.what;
        } else {
            EXPECT_EQ(t.matchCount(), 0u) << c.what;
            EXPECT_FALSE(t.BinarySearch(1)) << c.what;
            EXPECT_EQ(t.advancedCount(), 2u) << c.what;
        }
    }
}

// The writer stores 255 pairs and the count at offset 16 is then raised to 300. The loader must
// cut it back to 255 and still find the advanced records at their usual place; a start computed
// from 300 pairs would miss them.
TEST(BreedTables, SubstituteCountAbove255IsCapped) {
    respack::QvmtDat data;
    // Each id maps to itself plus 1000, so the last pair, 255 to 1255, shows that the whole array
    // was read.
    for (int i = 1; i <= 255; ++i) data.substitutes.push_back({i, i + 1000});
    data.advanced = {adv(breedPairKey(9, 9), 0, 1)};
    std::string bytes = patched(qvmt(data), 16, 300);
    CGetBreedCompendInfo t;
    ASSERT_TRUE(t.loadQvmtBytes(bytes));
    EXPECT_EQ(t.substituteCount(), 255u);
    EXPECT_EQ(t.getTishen(255), 1255);
    EXPECT_EQ(t.advancedCount(), 1u) << "the records behind the pair array are read in place";
    Collection c;
    EXPECT_TRUE(t.AdvBinarySearch(breedPairKey(9, 9), 0, c.levels));

    std::string out, error;
    // This is pair number 256, one more than the header can hold.
    data.substitutes.push_back({256, 1});
    EXPECT_FALSE(respack::writeQvmtDat(data, out, &error)) << "the writer keeps to the header's room";
}
