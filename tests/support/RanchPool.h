#pragma once
#include "tests/support/ActorBook.h"

namespace GEngine {
class CSceneManager;
}

namespace tillora::test {

class DataPoolEnv;

// Users of the demo scenario.
constexpr unsigned kPlayer = 20001;
constexpr unsigned kNeighbour = 20002;
constexpr unsigned kOtherNeighbour = 20003;

// A data pool ready for ranch replies, in the folders of a DataPoolEnv: the
// catalogue of the demo scenario (DataPoolEnv's base data) and the scene
// parameters loaded, a scene manager without a driver, recorded actors, and the
// player 20001 logged in with his save folder, his own ranch the one shown.
// The records and their actors go before the pool does.
class RanchPool {
public:
    explicit RanchPool(DataPoolEnv& folders);
    ~RanchPool();
    RanchPool(const RanchPool&) = delete;
    RanchPool& operator=(const RanchPool&) = delete;

    ActorBook& actors() { return m_actors; }
    GEngine::CSceneManager* scene() const { return m_scene; }
    // Decoration nodes under the scene root with that node id.
    int nodesWithId(int id) const;

private:
    ActorBook m_actors;
    GEngine::CSceneManager* m_scene = nullptr;
};

} // namespace tillora::test
