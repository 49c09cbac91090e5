#pragma once

namespace GEngine {

class Animal;
class IAnimalActor;
class ISceneManager;

// Makes the 3D actor of an animal record. The ranch scene installs one on the
// data pool (CDataPool::setAnimalActorFactory); without one, records have no
// actor and everything else about them still works.
class IAnimalActorFactory {
public:
    virtual ~IAnimalActorFactory() = default;
    // A new actor for the record, or null. Called under the game lock; the actor
    // must not touch GL before it is drawn.
    virtual IAnimalActor* createActor(ISceneManager* manager, Animal* animal) = 0;
};

} // namespace GEngine
