#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Builds the task tables "/res/task.dat" and "/res/qvt2.dat" byte by byte from
// their layouts, for shipped resources and test fixtures.
namespace respack {

struct TaskDatRecord {
    uint32_t id = 0;
    uint32_t type = 0;
    std::string name, target, award, dscp, title;  // GBK, in clear
};

struct TaskDatHeader {
    uint32_t mcheck = 1000;
    uint32_t acheck = 1000;
    // Largest ids of the main, other and activity tables; all bits set for none.
    uint32_t maxMain = 0xFFFFFFFFu;
    uint32_t maxOther = 0xFFFFFFFFu;
    uint32_t maxSpecial = 0xFFFFFFFFu;
};

// task.dat with the records in the given order (main, then other, then activity
// tasks, as the client writes them). Size and count are filled in.
std::string buildTaskDat(const TaskDatHeader& header, const std::vector<TaskDatRecord>& records);

struct Qvt2Record {
    uint32_t id = 0;
    uint32_t pairs[12] = {};  // M0, C0, M1, C1, ... M5, C5
    std::string title, dscp, award;  // GBK, in clear
};

// qvt2.dat with the stamp and largest id given; size and count are filled in.
std::string buildQvt2Dat(uint32_t check, uint32_t maxId, const std::vector<Qvt2Record>& records);

} // namespace respack
