#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

struct tag_base_task;

// A task the player has taken, from the task element of a reply.
class TaskInfo {
public:
    // True when this entry goes before other: one not yet acceptable (Get 0)
    // first, then the larger Sort (unsigned), then the smaller id.
    bool compareTask(const TaskInfo& other) const;

    tag_base_task* pBaseTask = nullptr;  // may be null
    int ID = -1;
    int G = 0;
    int Exclusive = 0;
    int S = 0;    // state
    int Get = 0;
    int T = 0;    // type bits
    uint32_t Sort = 0;
    std::string strC;
    std::string strM;  // progress text (from M or L)
    std::string strR;
};

} // namespace GEngine
