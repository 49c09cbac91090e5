/*
 * Maps a task's G, Exclusive and S values to the action button's picture and press, with TaskInfo
 * versions that only unpack those fields for the plain ones.
 */
#include "FzClient/taskFrame/TaskRules.h"

#include "FzClient/data/TaskInfo.h"

namespace GEngine {

namespace taskrules {

int actionTexture(int state, bool exclusive) {
    switch (state) {
    case 1: return kAcceptTexture;
    case 2: return kTakenTexture;
    case 3:
    case 4: return kClaimTexture;
    default: return exclusive ? kAcceptTexture : kClaimTexture;
    }
}

e_press actionPress(int state, bool exclusive, bool completed) {
    // Exclusive wins over every state, finished or not.
    if (exclusive) return PRESS_CONFIRM;
    switch (state) {
    case 1: return PRESS_ACCEPT;
    case 2: return PRESS_NOTHING;
    case 3: return completed ? PRESS_NOTHING : PRESS_NOT_DONE;
    case 0:
    case 4: return completed ? PRESS_CLAIM : PRESS_NOT_DONE;
    default: return PRESS_NOT_DONE;
    }
}

int actionTexture(const TaskInfo& task) { return actionTexture(task.G, task.Exclusive != 0); }

e_press actionPress(const TaskInfo& task) { return actionPress(task.G, task.Exclusive != 0, task.S != 0); }

// Rounds up: 11 tasks give (11 + 4) / 5 = 3 pages, 10 give 2.
int pageCount(int count) { return count <= 0 ? 0 : (count + kTasksPerPage - 1) / kTasksPerPage; }

} // namespace taskrules

} // namespace GEngine
