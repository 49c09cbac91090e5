#pragma once

namespace GEngine {

struct TaskInfo;

// What the task screens make of a task's state: the action button's picture and
// what pressing it does, and how many pages a list has. Pure rules, no views.
namespace taskrules {

constexpr int kTasksPerPage = 5;
constexpr int kAcceptTexture = 2100072;
constexpr int kTakenTexture = 2100073;
constexpr int kClaimTexture = 8154;
constexpr int kNotDoneText = 51040;

// What the action button does.
enum e_press {
    PRESS_NOTHING = 0,
    PRESS_ACCEPT = 1,   // the task is taken
    PRESS_CLAIM = 2,    // its reward is claimed
    PRESS_NOT_DONE = 3, // the player is told it is not finished
    PRESS_CONFIRM = 4,  // an exclusive task: a confirmation box comes first
};

// The action button's picture for a task in state (its G value).
int actionTexture(int state, bool exclusive);
// The press for a task in state, completed or not.
e_press actionPress(int state, bool exclusive, bool completed);
// The same read from a task.
int actionTexture(const TaskInfo& task);
e_press actionPress(const TaskInfo& task);
// Pages of a list of count tasks, five a page; 0 when empty.
int pageCount(int count);

} // namespace taskrules

} // namespace GEngine
