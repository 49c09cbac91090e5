/*
 * Fixes the rules of the engine's array for growth, element lifetimes, storage ownership and
 * sorting. Tracked counts living elements, so a missed or doubled destructor call shows as a wrong
 * total, and CountingAllocator counts the raw allocations and frees behind the storage. Both
 * counts are static and outlast a test, so a test that reads them sets them to zero first. Inner
 * blocks end an array's life before the final counts are read.
 */
#include "FzCore/base/array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace GEngine;

namespace {

// Counts live objects so leaks and double destruction show.
struct Tracked {
    static int live;
    int key = 0;
    int tag = 0;
    Tracked() { ++live; }
    Tracked(int k, int t = 0) : key(k), tag(t) { ++live; }
    Tracked(const Tracked& o) : key(o.key), tag(o.tag) { ++live; }
    // Assignment replaces the value of an object that already lives, so the count stays as it is.
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }
    // Orders by key alone, while equality compares the tag too; so elements that sort as equal can
    // still be told apart afterwards.
    bool operator<(const Tracked& o) const { return key < o.key; }
    bool operator==(const Tracked& o) const { return key == o.key && tag == o.tag; }
};
int Tracked::live = 0;

// Records the allocator's raw calls.
struct CountingAllocator : Allocator<int> {
    // Static because the array makes its own allocator object, which a test has no hold on.
    static int news, deletes;
    void* internal_new(size_t size) override {
        ++news;
        return Allocator<int>::internal_new(size);
    }
    void internal_delete(void* p) override {
        ++deletes;
        Allocator<int>::internal_delete(p);
    }
};
int CountingAllocator::news = 0;
int CountingAllocator::deletes = 0;

} // namespace

TEST(array, NewArrayIsEmptyGrowingAndSorted) {
    array<int> a;
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.allocated_size(), 0u);
    EXPECT_EQ(a.getAllocStrategy(), ALLOC_STRATEGY_DOUBLE);
    EXPECT_TRUE(a.is_sorted());
}

TEST(array, GrowthTable) {
    // Capacity after the insert that finds the array full with `used` elements.
    struct Case {
        // Each growth adds one plus a reserve to the old capacity: 5 up to a capacity of 4, the
        // number used below 500, and a quarter of it from there. So 499 + 1 + 499 = 999, but 500 +
        // 1 + 125 = 626.
        uint32_t used;
        uint32_t grownTo;
    } cases[] = {
        {0, 6},     // capacity 0 <= 4: 0 + 1 + 5
        {4, 10},    // capacity 4: 4 + 1 + 5
        {5, 11},    // capacity 5 > 4: 5 + 1 + used
        {6, 13},    // 6 + 1 + 6
        {499, 999}, // capacity 499 < 500: doubles
        {500, 626}, // capacity 500: a quarter
        {600, 751},
    };
    for (const Case& c : cases) {
        array<int> a;
        // The exact strategy and the reallocation fill the array to the last place; switching back
        // to doubling then leaves one insert to be measured.
        a.setAllocStrategy(ALLOC_STRATEGY_SAFE);
        a.reallocate(c.used);
        for (uint32_t i = 0; i < c.used; ++i) a.push_back(static_cast<int>(i));
        ASSERT_EQ(a.allocated_size(), c.used);
        a.setAllocStrategy(ALLOC_STRATEGY_DOUBLE);
        a.push_back(-1);
        EXPECT_EQ(a.allocated_size(), c.grownTo) << "used " << c.used;
        EXPECT_EQ(a.size(), c.used + 1);
        EXPECT_EQ(a.getLast(), -1);
        for (uint32_t i = 0; i < c.used; ++i) ASSERT_EQ(a[i], static_cast<int>(i));
    }
}

TEST(array, ExactStrategyGrowsByOne) {
    array<int> a;
    a.setAllocStrategy(ALLOC_STRATEGY_SAFE);
    for (int i = 0; i < 5; ++i) {
        a.push_back(i);
        EXPECT_EQ(a.allocated_size(), static_cast<uint32_t>(i + 1));
    }
}

TEST(array, InsertMovesLaterElementsUpAndCopiesAnAliasedElement) {
    array<std::string> a;
    for (const char* s : {"a", "b", "c", "d", "e", "f"}) a.push_back(s);
    ASSERT_EQ(a.allocated_size(), 6u);
    // The array is full: this insert moves the storage while its argument lives in it.
    a.insert(a[5], 0);
    // Here there is room, since the insert before grew the capacity to 6 + 1 + 6 = 13, so the
    // elements shift in place. a[1] is "a" by now and lands at index 3.
    a.insert(a[1], 3);
    const char* expected[] = {"f", "a", "b", "a", "c", "d", "e", "f"};
    ASSERT_EQ(a.size(), 8u);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(a[i], expected[i]) << i;
    a.push_front("z");
    EXPECT_EQ(a[0], "z");
    EXPECT_EQ(a[1], "f");
}

TEST(array, ElementLifetimesBalance) {
    Tracked::live = 0;
    {
        array<Tracked> a;
        // Inserting at half the index lands in the middle each time, so shifting and moving to new
        // storage are both exercised.
        for (int i = 0; i < 40; ++i) a.insert(Tracked(i), static_cast<uint32_t>(i / 2));
        EXPECT_EQ(Tracked::live, 40);
        // Removes five elements starting at index 3, hence 35.
        a.erase(3, 5);
        EXPECT_EQ(Tracked::live, 35);
        a.reallocate(10); // shrinks used too
        EXPECT_EQ(a.size(), 10u);
        EXPECT_EQ(Tracked::live, 10);
        // Grows past the capacity of 10 and has to construct the five new elements, not just raise
        // the count.
        a.set_used(15);
        EXPECT_EQ(Tracked::live, 15);
        // The copy holds 15 elements of its own; shared storage would leave the count at 15.
        array<Tracked> copy(a);
        EXPECT_EQ(Tracked::live, 30);
        EXPECT_TRUE(copy == a);
        copy.clear();
        EXPECT_EQ(Tracked::live, 15);
        EXPECT_EQ(copy.allocated_size(), 0u);
        EXPECT_TRUE(copy.is_sorted());
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(array, ReallocateKeepsThePrefix) {
    array<int> a;
    for (int i = 0; i < 8; ++i) a.push_back(i * 10);
    a.reallocate(20);
    EXPECT_EQ(a.size(), 8u);
    EXPECT_EQ(a.allocated_size(), 20u);
    EXPECT_EQ(a[7], 70);
    a.reallocate(3);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(a[2], 20);
}

TEST(array, SortsAscendingAgainstTheStandardSort) {
    // A fixed seed repeats the same values in each run. The narrow range forces many duplicates,
    // as 1000 values share 101 numbers.
    std::mt19937 rng(5);
    for (uint32_t n : {0u, 1u, 2u, 3u, 7u, 64u, 1000u}) {
        std::uniform_int_distribution<int> d(-50, 50);
        array<int> a;
        std::vector<int> ref;
        for (uint32_t i = 0; i < n; ++i) {
            const int v = d(rng);
            a.push_back(v);
            ref.push_back(v);
        }
        a.sort();
        std::sort(ref.begin(), ref.end());
        ASSERT_EQ(a.size(), n);
        for (uint32_t i = 0; i < n; ++i) ASSERT_EQ(a[i], ref[i]) << "n " << n << " at " << i;
        EXPECT_TRUE(a.is_sorted());
    }
}

TEST(array, SortIsNotStable) {
    // Two equal keys: the final swap puts the later one first.
    array<Tracked> a;
    a.push_back(Tracked(1, 100));
    a.push_back(Tracked(1, 200));
    a.sort();
    EXPECT_EQ(a[0].tag, 200);
    EXPECT_EQ(a[1].tag, 100);

    // Equal keys stay equal-keyed and in order overall even when their tags shuffle.
    array<Tracked> b;
    for (int i = 0; i < 30; ++i) b.push_back(Tracked(i % 3, i));
    b.sort();
    // Checks only that no element is less than the one before it, which allows any order among
    // equal keys.
    for (uint32_t i = 1; i < b.size(); ++i) EXPECT_FALSE(b[i] < b[i - 1]);
}

TEST(array, SortedMarkSkipsSortUntilInsertClearsIt) {
    array<int> a;
    a.push_back(3);
    a.push_back(1);
    a.push_back(2);
    a.sort();
    EXPECT_EQ(a[0], 1);
    a[0] = 9; // changed in place: the mark stays
    a.sort();
    EXPECT_EQ(a[0], 9) << "marked sorted: nothing happens";
    a.push_back(0);
    EXPECT_FALSE(a.is_sorted());
    a.sort();
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[3], 9);
    // After the sort the array is 0, 2, 3, 9, so 3 is at index 2 and 9 at index 3; a missing value
    // gives -1.
    EXPECT_EQ(a.binary_search(3), 2);
    EXPECT_EQ(a.binary_search(4), -1);
    EXPECT_EQ(a.linear_search(9), 3);
}

TEST(array, ClearWithoutOwnershipLeavesOutsideStorage) {
    int outside[3] = {7, 8, 9};
    {
        array<int> a;
        // With these flags the array works on the storage without owning it, and neither growing
        // nor destruction may free it.
        a.set_pointer(outside, 3, false, false);
        EXPECT_EQ(a.size(), 3u);
        EXPECT_EQ(a[1], 8);
    } // must not free the stack array (ASan would report it)
    EXPECT_EQ(outside[2], 9);
}

TEST(array, GrowingOutOfOutsideStorageCopiesAndLeavesItAlone) {
    CountingAllocator::news = CountingAllocator::deletes = 0;
    int outside[3] = {7, 8, 9};
    {
        array<int, CountingAllocator> a;
        a.set_pointer(outside, 3, false, false);
        a.push_back(10); // full: moves into storage of its own
        ASSERT_EQ(a.size(), 4u);
        EXPECT_EQ(a[0], 7);
        EXPECT_EQ(a[3], 10);
        // The elements were copied into new storage; the one free counted below, at the array's
        // end, belongs to that storage.
        EXPECT_NE(a.pointer(), outside);
        EXPECT_EQ(CountingAllocator::deletes, 0) << "the outside storage is not the array's to free";
    }
    EXPECT_EQ(CountingAllocator::news, 1);
    EXPECT_EQ(CountingAllocator::deletes, 1) << "its own storage is freed";
    EXPECT_EQ(outside[0], 7);

    CountingAllocator::news = CountingAllocator::deletes = 0;
    {
        array<int, CountingAllocator> a;
        a.set_pointer(outside, 3, false, false);
        // Clearing also ends the state of not owning, or the storage of the next insert would
        // never be freed and the counts would differ.
        a.clear();
        a.push_back(1); // storage allocated after clearing is owned again
    }
    EXPECT_EQ(CountingAllocator::news, CountingAllocator::deletes);
}

TEST(array, StorageGoesThroughTheAllocator) {
    CountingAllocator::news = CountingAllocator::deletes = 0;
    {
        array<int, CountingAllocator> a;
        for (int i = 0; i < 7; ++i) a.push_back(i); // grows to 6, then 13
        EXPECT_EQ(CountingAllocator::news, 2);
        // The first storage is freed when its elements move to the second, and the second goes
        // with the array.
        EXPECT_EQ(CountingAllocator::deletes, 1);
    }
    EXPECT_EQ(CountingAllocator::deletes, 2);
}
