#pragma once
#include "FzClient/data/IAnimalActorFactory.h"

namespace GEngine {

// Gives every animal record an AnimalObj3D. The client installs it on the data pool
// at start (install()), before any ranch is loaded.
class CAnimalActorFactory : public IAnimalActorFactory {
public:
    IAnimalActor* createActor(ISceneManager* manager, Animal* animal) override;

    // The one factory, set on the data pool.
    static void install();
    static void uninstall();
};

} // namespace GEngine
