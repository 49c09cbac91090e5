#pragma once
#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/TaskInfo.h"

#include <memory>
#include <vector>

namespace GEngine {

// The tasks the player has taken, one list per task type 1, 4, 2 and 8.
class TaskData {
public:
    TaskData() = default;
    TaskData(const TaskData&) = delete;
    TaskData& operator=(const TaskData&) = delete;

    // Size of the list of type 1, 2, 4 or 8; 0 for another value.
    int getTaskInfoSize(int type) const;
    TaskInfo* valueTaskInfoByIndex(int i, int type) const;
    TaskInfo* valueTaskInfoById(int id, int type) const;
    // Takes ownership. When the list already has that id, the old entry takes the
    // new one's non-empty texts, its G when non-zero, and its state, Get,
    // Exclusive and Sort; the new entry is deleted and 0 returned. Otherwise it is
    // appended and 1 returned. Another type stores nothing (the entry is deleted, 0).
    int addNewTask(TaskInfo* info, int type);
    void eraseTaskInfoById(int id, int type);
    void clearTaskInfo(int type);
    // Stable sort with TaskInfo::compareTask of the list of type 1, 2 or 4, and of
    // the type-8 list for any other value.
    void sortData(int type);
    // Last entry of the main list, or null.
    TaskInfo* getCurMainTask() const;

private:
    using List = std::vector<std::unique_ptr<TaskInfo>>;
    List* list(int type);
    const List* list(int type) const { return const_cast<TaskData*>(this)->list(type); }

    List m_vecTask[4];  // types 1, 4, 2, 8
};

} // namespace GEngine
