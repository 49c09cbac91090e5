#pragma once
#include "FzClient/data/IAnimalActor.h"
#include "FzClient/data/IAnimalActorFactory.h"

#include <string>
#include <vector>

namespace tillora::test {

// Actors of animal records, recorded per animal id: made, node id, model,
// placed, icon, destroyed. Placed actors count as in the scene until destroyed.
// After failAt(n), making the n-th actor from then on throws std::bad_alloc.
class ActorBook : public GEngine::IAnimalActorFactory {
public:
    GEngine::IAnimalActor* createActor(GEngine::ISceneManager* manager, GEngine::Animal* animal) override;
    void failAt(int n) {
        m_failAt = n;
        m_made = 0;
    }
    // Under the game lock.
    std::vector<std::string> events() const { return m_events; }
    // Ids (node ids) of the actors placed and not destroyed since, in order.
    std::vector<int> inScene() const;
    void clear() { m_events.clear(); }

private:
    class Actor;
    friend class Actor;
    std::vector<std::string> m_events;
    std::vector<Actor*> m_live;
    int m_made = 0;
    int m_failAt = 0;
};

} // namespace tillora::test
