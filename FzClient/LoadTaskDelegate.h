#pragma once
#include "FzClient/protocol/TaskSyncDelegate.h"

namespace GEngine {

// Entering the game: once the task tables are synchronised, the own ranch is
// loaded in full (scene, animals, tasks), and that load brings up the main screen.
class LoadTaskDelegate : public TaskSyncDelegate {
public:
    // Lasting scene, changing scene, animals and tasks.
    static constexpr unsigned kLoadSections = 1031;

    void didSynFinish() override;
};

} // namespace GEngine
