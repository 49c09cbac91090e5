#pragma once

namespace GEngine {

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

protected:
    virtual ~IAnimalActor() = default;
};

} // namespace GEngine
