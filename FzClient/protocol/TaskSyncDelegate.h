#pragma once

namespace GEngine {

// Told when a task-table sync has ended, whatever its outcome; on the HTTP
// worker, under the game lock.
class TaskSyncDelegate {
public:
    virtual void didSynFinish() {}
    virtual ~TaskSyncDelegate() = default;
};

} // namespace GEngine
