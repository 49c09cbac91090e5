// What the task screen makes of a task's state, as a table: the action button's
// picture and what pressing it does, and the pages of a list.
#include <gtest/gtest.h>

#include "FzClient/data/TaskInfo.h"
#include "FzClient/taskFrame/TaskRules.h"

using namespace GEngine;
namespace tr = GEngine::taskrules;

namespace {

struct Row {
    int state;
    bool exclusive;
    bool completed;
    int texture;
    tr::e_press press;
};

const Row kRows[] = {
    {1, false, false, 2100072, tr::PRESS_ACCEPT},   {1, false, true, 2100072, tr::PRESS_ACCEPT},
    {2, false, false, 2100073, tr::PRESS_NOTHING},  {2, false, true, 2100073, tr::PRESS_NOTHING},
    {3, false, true, 8154, tr::PRESS_NOTHING},      {3, false, false, 8154, tr::PRESS_NOT_DONE},
    {4, false, true, 8154, tr::PRESS_CLAIM},        {4, false, false, 8154, tr::PRESS_NOT_DONE},
    {0, false, true, 8154, tr::PRESS_CLAIM},        {0, false, false, 8154, tr::PRESS_NOT_DONE},
    {0, true, true, 2100072, tr::PRESS_CONFIRM},    {7, false, true, 8154, tr::PRESS_NOT_DONE},
    {7, true, false, 2100072, tr::PRESS_CONFIRM},   {-1, false, true, 8154, tr::PRESS_NOT_DONE},
    // An exclusive task asks first in every state; its picture follows the state.
    {1, true, false, 2100072, tr::PRESS_CONFIRM},   {2, true, false, 2100073, tr::PRESS_CONFIRM},
    {3, true, true, 8154, tr::PRESS_CONFIRM},       {4, true, true, 8154, tr::PRESS_CONFIRM},
};

TEST(TaskRules, TheActionButtonFollowsTheStateTable) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(testing::Message() << "state " << r.state << " exclusive " << r.exclusive << " completed "
                                        << r.completed);
        EXPECT_EQ(tr::actionTexture(r.state, r.exclusive), r.texture);
        EXPECT_EQ(tr::actionPress(r.state, r.exclusive, r.completed), r.press);
        // Read from a task: G is the state, S the completed flag.
        TaskInfo task;
        task.G = r.state;
        task.Exclusive = r.exclusive ? 1 : 0;
        task.S = r.completed ? 1 : 0;
        EXPECT_EQ(tr::actionTexture(task), r.texture);
        EXPECT_EQ(tr::actionPress(task), r.press);
    }
}

TEST(TaskRules, PagesHoldFiveTasks) {
    const std::pair<int, int> pages[] = {{0, 0}, {-3, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {15, 3}, {16, 4}};
    for (const auto& [count, expected] : pages) EXPECT_EQ(tr::pageCount(count), expected) << count;
}

} // namespace
