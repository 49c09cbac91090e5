#pragma once
#include "FzClient/data/BaseRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GEngine {

// Task tables, by the server's task type.
enum e_task_type {
    TASK_TYPE_MAIN = 1,     // the main line
    TASK_TYPE_OTHER = 2,    // the second list
    TASK_TYPE_SPECIAL = 4,  // activity tasks (ids above 20000)
    TASK_TYPE_EXTRA = 8,    // taken tasks only (TaskData)
};

// A task of the base tables; texts are GBK.
struct tag_base_task : tag_base_obj {
    std::string Target;
    std::string Award;
    std::string Title;
    uint32_t Type = 0;
};

// The base task tables (main, activity, other) cached in "/res/task.dat" and
// brought up to date by the task-table download, with the server's check stamps
// and the largest id seen per table.
class BaseTaskData {
public:
    // task.dat layout.
    static constexpr uint32_t kMagic = 0xAEC01234u;
    static constexpr size_t kHeaderSize = 32;
    static constexpr size_t kMCheckOffset = 0;
    static constexpr size_t kACheckOffset = 4;
    static constexpr size_t kMagicOffset = 8;
    static constexpr size_t kSizeOffset = 12;
    static constexpr size_t kCountOffset = 16;
    static constexpr size_t kMaxMainOffset = 20;
    static constexpr size_t kMaxOtherOffset = 24;
    static constexpr size_t kMaxSpecialOffset = 28;
    // Texts are shorter than 3072 bytes and stored scrambled with this byte.
    static constexpr size_t kMaxTextLength = 3071;
    static constexpr uint8_t kTextKey = 0x5C;
    // Check stamp that makes the server send the full tables.
    static constexpr uint32_t kDefaultCheck = 1000;
    // Largest id of a table that has seen none.
    static constexpr int kNoId = -1;
    // Ids above this are activity tasks.
    static constexpr uint32_t kSpecialIdBase = 20000;

    using Table = std::vector<std::unique_ptr<tag_base_task>>;

    BaseTaskData() = default;
    BaseTaskData(const BaseTaskData&) = delete;
    BaseTaskData& operator=(const BaseTaskData&) = delete;

    // Adds the file's tasks to the tables and takes its stamps and largest ids.
    // The whole file is checked first; a missing, foreign, empty or damaged file
    // adds nothing, sets both stamps to 1000 and the largest ids to none, so the
    // next download asks for everything. True when tasks were read.
    bool readTaskBin(const std::string& path);
    // Replaces the file with the three tables; true when the new file is in place.
    bool writeTaskBin(const char* path);
    // The same two on bytes.
    bool loadTaskBytes(const std::string& bytes);
    std::string buildTaskBytes();

    // Table of a task: activity when the id is above 20000, else main for type 1,
    // else other.
    static e_task_type tableOf(uint32_t id, uint32_t type);
    // Type 2 or 4 gives that table, any other value the main table.
    Table& valueVectorByType(int type);
    const Table& valueVectorByType(int type) const;
    // First task of that id in the table of type 1, 2 or 4; null otherwise.
    tag_base_task* valueBaseTaskById(uint32_t id, int type) const;
    // Appends a task to its table by tableOf (the tables take ownership).
    void addBaseTask(tag_base_task* task);

    // Stable sort of each table by id, larger first (unsigned).
    void sortAllBaseData();
    void clearBaseData();
    // Deletes one table (type 1, 2 or 4).
    void clearTable(int type);

    // Largest id seen in the table of type 1, 2 or 4; kNoId when none.
    int getMaxId(int type) const;
    // Raises a table's largest id to id when larger (unsigned) or when none yet.
    void raiseMaxId(int type, uint32_t id);

    uint32_t MCheck = kDefaultCheck;
    uint32_t ACheck = kDefaultCheck;

private:
    int* maxIdSlot(int type);
    void refuse();

    Table m_vecMain;     // type 1
    Table m_vecSpecial;  // type 4
    Table m_vecOther;    // type 2
    int m_nMaxId[3] = {kNoId, kNoId, kNoId};  // types 1, 4, 2
};

} // namespace GEngine
