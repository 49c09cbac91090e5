#pragma once
#include <string>

#include "FzCore/base/CRefBase.h"
#include "FzCore/math/CDimension2d.h"

namespace GEngine {

class CTimeCounter;
class IVedioDriver;
class ISceneNode;
class ICameraSceneNode;
class ISceneCollisionManager;
class ITriangleSelector;
class CBaseUserInput;
class IAnimatedMesh;
class IMeshCache;
class IModel;
class IModelCache;
struct ExtraInfo;

// Render passes a node can register for; each is one bit.
enum E_SCENE_NODE_RENDER_PASS {
    ESNRP_CAMERA = 1,
    ESNRP_LIGHT = 2,
    ESNRP_SKY_BOX = 4,
    ESNRP_SOLID = 8,
    ESNRP_TRANSPARENT = 16,
    // Solid or transparent, chosen by the node's textures.
    ESNRP_AUTOMATIC = 24,
    // Accepted by the enum, never drawn.
    ESNRP_EFFECT = 32,
    ESNRP_SHADOW = 64,
};

// Owns the 3D scene: the root node, the active camera, the scene's touch input, the
// collision manager, the mesh and model caches and the time counters. drawAll() is
// called once per frame on the GL thread.
class ISceneManager : public CRefBase {
public:
    ~ISceneManager() override = default;

    // Ticks the time counters, animates and registers the tree, renders the camera
    // and then every registered node pass by pass. time is the frame time in ms.
    virtual void drawAll(float time, void* data) = 0;

    virtual IVedioDriver* getVedioDriver() = 0;
    virtual ISceneNode* getRootSceneNode() = 0;

    // Makes camera the active one (owned by the manager from now on; the previous one
    // is left alone). The camera is not placed in the tree.
    virtual void addCameraNode(ICameraSceneNode* camera) = 0;
    virtual ICameraSceneNode* getActivateCamera() = 0;

    // Attaches node as the last child of the root.
    virtual void addSceneNode(ISceneNode* node) = 0;
    // The active camera when its id matches, else the first direct child of the root
    // with that id, else null.
    virtual ISceneNode* getSceneNodeById(int id) = 0;

    virtual ISceneCollisionManager* getSceneCollisionManager() = 0;

    // Does nothing: the manager keeps the input it made.
    virtual void addInput(CBaseUserInput* input) = 0;
    virtual CBaseUserInput* getActivateInput() = 0;

    // The mesh cache's mesh (shared, not referenced for the caller), or null.
    virtual IAnimatedMesh* getMesh(int id, const std::string& package) = 0;
    virtual IMeshCache* getMeshCache() = 0;
    // The model cache's prototype (callers Copy() it), or null.
    virtual IModel* getModel(int id) = 0;
    virtual IModel* getModel(const std::string& name) = 0;
    virtual IModelCache* getModelCache() = 0;
    virtual ExtraInfo* getModelExtraInfo(int id) const = 0;

    // A new billboard of that size for this manager, not attached to the tree.
    virtual ISceneNode* createBillBoardSceneNode(const CDimension2d<float>& size) = 0;
    // A new selector of the node's bounding box (12 triangles), or null for null.
    virtual ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node) = 0;

    // Called by nodes from OnRegisterSceneNode(); false when the pass takes nothing.
    virtual bool registerNodeForRendering(ISceneNode* node, E_SCENE_NODE_RENDER_PASS pass) = 0;
    virtual bool isCulled(const ISceneNode* node) = 0;

    // Counters are not owned. Adding restarts the counter's total; removal takes
    // effect when the next tick begins, so a listener may remove its own counter.
    virtual void addTimeCounter(CTimeCounter* counter) = 0;
    virtual void removeTimeCounter(CTimeCounter* counter) = 0;

    // Same as addSceneNode.
    virtual void addSkyBoxSceneNode(ISceneNode* node) = 0;
};

} // namespace GEngine
