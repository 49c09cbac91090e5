/*
 * Compares three keys in turn; equal entries give false, as std::stable_sort requires.
 */
#include "FzClient/data/TaskInfo.h"

namespace GEngine {

bool TaskInfo::compareTask(const TaskInfo& other) const {
    const bool mine = Get != 0, theirs = other.Get != 0;
    if (mine != theirs) return !mine;
    if (Sort != other.Sort) return Sort > other.Sort;
    return ID < other.ID;
}

} // namespace GEngine
