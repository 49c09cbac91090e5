#pragma once

namespace GEngine {

// Told when the task tables have been synchronised; does nothing by default.
class TaskSyncDelegate {
public:
    virtual void didSynFinish() {}
    virtual ~TaskSyncDelegate() = default;
};

} // namespace GEngine
