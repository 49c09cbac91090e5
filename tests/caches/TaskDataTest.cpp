/*
 * Checks the per-type task lists in TaskData and the ordering rule in TaskInfo that sorts them.
 * Tasks are built on the heap by info() and handed to addNewTask, which returns 1 for a new entry
 * and 0 when it merges or refuses one. Lists are then sorted, erased from and read back by index
 * or id, with listIds giving the order in one comparison.
 */
#include "FzClient/data/TaskData.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

TaskInfo* info(int id, int get = 0, uint32_t sort = 0) {
    auto* t = new TaskInfo;
    t->ID = id;
    t->Get = get;
    t->Sort = sort;
    return t;
}

std::vector<int> listIds(const TaskData& d, int type) {
    std::vector<int> out;
    for (int i = 0; i < d.getTaskInfoSize(type); ++i) out.push_back(d.valueTaskInfoByIndex(i, type)->ID);
    return out;
}

} // namespace

// The order is Get ascending, then Sort descending, then ID ascending, which puts these four as d,
// a, b, c.
TEST(TaskInfo, CompareTaskOrder) {
    TaskInfo a, b, c, d;
    a.Get = 0, a.Sort = 5, a.ID = 3;
    b.Get = 0, b.Sort = 2, b.ID = 1;
    c.Get = 1, c.Sort = 9, c.ID = 2;
    d.Get = 0, d.Sort = 5, d.ID = 1;
    EXPECT_TRUE(a.compareTask(b));
    EXPECT_TRUE(b.compareTask(c));
    EXPECT_FALSE(c.compareTask(a));
    EXPECT_TRUE(d.compareTask(a)) << "equal Sort: smaller id first";
    // A task is not before itself, as std::sort requires of a comparison.
    EXPECT_FALSE(a.compareTask(a));
    TaskInfo big;
    big.Sort = 0x80000000u;
    EXPECT_TRUE(big.compareTask(a)) << "Sort compares unsigned";
}

TEST(TaskData, AddMergesEntriesOfTheSameId) {
    TaskData d;
    TaskInfo* first = info(7);
    first->strC = "c-old";
    first->strM = "m-old";
    first->strR = "r-old";
    first->G = 4;
    first->T = 1;
    EXPECT_EQ(d.addNewTask(first, 1), 1);
    TaskInfo* again = info(7, 1, 9);
    again->strM = "m-new";
    again->S = 2;
    again->Exclusive = 1;
    again->T = 8;
    EXPECT_EQ(d.addNewTask(again, 1), 0);
    ASSERT_EQ(d.getTaskInfoSize(1), 1);
    const TaskInfo* t = d.valueTaskInfoById(7, 1);
    // The merge writes into the object already in the list, so pointers to the first task stay
    // valid.
    EXPECT_EQ(t, first);
    EXPECT_EQ(t->strC, "c-old") << "empty new texts keep the old ones";
    EXPECT_EQ(t->strM, "m-new");
    EXPECT_EQ(t->strR, "r-old");
    EXPECT_EQ(t->G, 4) << "a zero G keeps the old one";
    EXPECT_EQ(t->S, 2);
    EXPECT_EQ(t->Get, 1);
    EXPECT_EQ(t->Exclusive, 1);
    EXPECT_EQ(t->Sort, 9u);
    // T is left out of the merge: the new 8 is dropped and the old 1 stays.
    EXPECT_EQ(t->T, 1);
    TaskInfo* zero = info(7);
    zero->G = 6;
    d.addNewTask(zero, 1);
    EXPECT_EQ(t->G, 6);
    EXPECT_EQ(t->S, 0) << "the state is always taken";
    EXPECT_EQ(d.addNewTask(info(7), 2), 1) << "each type has its own list";
    // Type 3 has no list, so the task is refused and the size stays 0.
    EXPECT_EQ(d.addNewTask(info(1), 3), 0);
    EXPECT_EQ(d.getTaskInfoSize(3), 0);
    EXPECT_EQ(d.addNewTask(nullptr, 1), 0);
}

TEST(TaskData, ListsSortEraseAndTheCurrentMainTask) {
    TaskData d;
    EXPECT_EQ(d.getCurMainTask(), nullptr);
    d.addNewTask(info(1, 1, 9), 4);
    d.addNewTask(info(2, 0, 2), 4);
    d.addNewTask(info(3, 0, 5), 4);
    d.sortData(4);
    EXPECT_EQ(listIds(d, 4), (std::vector<int>{3, 2, 1}));
    d.addNewTask(info(5, 1), 8);
    d.addNewTask(info(6, 0), 8);
    // Task 6 has Get 0 and so moves ahead of task 5, which has Get 1.
    d.sortData(99);
    EXPECT_EQ(listIds(d, 8), (std::vector<int>{6, 5})) << "another value sorts the type-8 list";
    d.addNewTask(info(10), 1);
    d.addNewTask(info(11), 1);
    EXPECT_EQ(d.getCurMainTask()->ID, 11);
    d.eraseTaskInfoById(11, 1);
    // Erasing an id that is not in the list changes nothing.
    d.eraseTaskInfoById(42, 1);
    EXPECT_EQ(d.getCurMainTask()->ID, 10);
    // Only task 10 is left, so index 1 is just past the end.
    EXPECT_EQ(d.valueTaskInfoByIndex(1, 1), nullptr);
    EXPECT_EQ(d.valueTaskInfoByIndex(0, 16), nullptr);
    EXPECT_EQ(d.valueTaskInfoById(10, 2), nullptr);
    d.clearTaskInfo(4);
    EXPECT_EQ(d.getTaskInfoSize(4), 0);
    EXPECT_EQ(d.getTaskInfoSize(1), 1);
}
