#pragma once
#include <string>

#include "FzCore/scene/IMesh.h"

namespace GEngine {

enum E_ANIMATED_MESH_TYPE {
    EAMT_UNKNOWN = 0,
    EAMT_MD2 = 1,
};

// Standard MD2 animation names; meshes of this program carry no named animations.
enum EMD2_ANIMATION_TYPE {
    EMAT_STAND = 0,
    EMAT_RUN,
    EMAT_ATTACK,
    EMAT_COUNT,
};

// A mesh with key frames. Its buffers hold one frame state at a time:
// getFrameLoop(a, b, x) puts the state between frames a and b there.
class IAnimatedMesh : public IMesh {
public:
    ~IAnimatedMesh() override = default;

    virtual unsigned getFrameCount() const = 0;
    // The mesh for a frame; key-frame meshes answer with themselves.
    virtual IMesh* getMesh(int frame, int detailLevel = 255, int startFrameLoop = -1, int endFrameLoop = -1) = 0;
    virtual E_ANIMATED_MESH_TYPE getMeshType() const { return EAMT_UNKNOWN; }

    virtual void getFrameLoop(EMD2_ANIMATION_TYPE, int&, int&, int&) const {}
    virtual bool getFrameLoop(const std::string&, int&, int&, int&) const { return false; }
    virtual int getAnimationCount() const { return 0; }
    virtual std::string getAnimationName(int) const { return std::string(); }
    // Fills the buffers with frameA + (frameB - frameA) * fraction; false (nothing
    // changed) when a frame is out of range.
    virtual bool getFrameLoop(unsigned frameA, unsigned frameB, float fraction) = 0;
    // A new scene frame begins: frame states kept from earlier frames may make room
    // for new ones. The mesh cache tells its meshes once per drawAll.
    virtual void beginFrame() {}
    // A box holding every state the buffers can take (every frame and every state
    // between two); false when the mesh cannot tell.
    virtual bool getBoxOfAllFrames(CBox3d&) const { return false; }
};

} // namespace GEngine
