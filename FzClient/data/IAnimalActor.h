#pragma once

namespace GEngine {

class ISceneManager;

// What an animal record needs of its 3D actor. The actor itself (model choice,
// placement, state icons) lives with the ranch scene; records only hold one and
// pass these calls on.
class IAnimalActor {
public:
    // Detaches the actor from the scene and frees it; the pointer is dead after.
    virtual void destroyActor() = 0;
    // The scene-node id the camera picks the animal by.
    virtual void setNodeId(int id) = 0;
    // Chooses model, texture, ground ring and scale from the record.
    virtual void autoSetModelId() = 0;
    // Rebuilds the state icon over the actor.
    virtual void updateBillBoard() = 0;
    // The first placement after the actor was made: puts it at its start place
    // and adds it to the manager's scene. Called once per actor by the scene pass
    // that follows a parsed animal section.
    virtual void placeInScene(ISceneManager* manager) = 0;

protected:
    virtual ~IAnimalActor() = default;
};

} // namespace GEngine
