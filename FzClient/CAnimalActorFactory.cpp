/*
 * Connects animal records to their 3D actors: one static factory is registered with the data pool
 * and builds a new AnimalObj3D per call, under the game lock.
 */
#include "FzClient/CAnimalActorFactory.h"

#include "FzClient/AnimalObj3D.h"
#include "FzClient/data/CDataPool.h"

namespace GEngine {

IAnimalActor* CAnimalActorFactory::createActor(ISceneManager* manager, Animal* animal) {
    GENGINE_ASSERT_GAME_LOCK();
    return new AnimalObj3D(manager, animal);
}

void CAnimalActorFactory::install() {
    static CAnimalActorFactory factory;
    CDataPool::setAnimalActorFactory(&factory);
}

void CAnimalActorFactory::uninstall() { CDataPool::setAnimalActorFactory(nullptr); }

} // namespace GEngine
