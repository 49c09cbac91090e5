#pragma once
#include "FzCore/base/CTimeCounterList.h"
#include "FzCore/base/array.h"
#include "FzCore/math/Matrix4f.h"
#include "FzCore/math/Vector3d.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/video/SColorf.h"

namespace GEngine {

class CObject3D;
class CSceneCollisionManager;
class CMeshCache;
class CModelCache;

// The one scene manager: made by the device with the video driver (not owned). It owns
// the root (a CObject3D marked as root, whose subtree is the scene), the active
// camera, the scene input, the collision manager and the mesh and model caches.
class CSceneManager : public ISceneManager {
public:
    // Solid pass entry: lower id drawn first. The id is taken when the node
    // registers, so sorting makes no calls.
    struct DefaultNodeEntry {
        DefaultNodeEntry() = default;
        explicit DefaultNodeEntry(ISceneNode* n);
        bool operator<(const DefaultNodeEntry& other) const { return id < other.id; }
        ISceneNode* node = nullptr;
        int id = 0;
    };
    // Transparent pass entry: the farthest from the camera drawn first.
    struct TransparentNodeEntry {
        TransparentNodeEntry() = default;
        TransparentNodeEntry(ISceneNode* n, const Vector3df& cameraPosition);
        bool operator<(const TransparentNodeEntry& other) const { return distance > other.distance; }
        ISceneNode* node = nullptr;
        // Squared, from the node's absolute translation.
        float distance = 0.0f;
    };

    explicit CSceneManager(IVedioDriver* driver);
    ~CSceneManager() override;
    CSceneManager(const CSceneManager&) = delete;
    CSceneManager& operator=(const CSceneManager&) = delete;

    void drawAll(float time, void* data) override;

    IVedioDriver* getVedioDriver() override { return m_driver; }
    ISceneNode* getRootSceneNode() override;
    void addCameraNode(ICameraSceneNode* camera) override { m_activeCamera = camera; }
    ICameraSceneNode* getActivateCamera() override { return m_activeCamera; }
    void addSceneNode(ISceneNode* node) override;
    ISceneNode* getSceneNodeById(int id) override;
    ISceneCollisionManager* getSceneCollisionManager() override;
    void addInput(CBaseUserInput*) override {}
    CBaseUserInput* getActivateInput() override { return m_input; }

    IAnimatedMesh* getMesh(int id, const std::string& package) override;
    IMeshCache* getMeshCache() override;
    IModel* getModel(int id) override;
    IModel* getModel(const std::string& name) override;
    IModelCache* getModelCache() override;
    ExtraInfo* getModelExtraInfo(int id) const override;

    ISceneNode* createBillBoardSceneNode(const CDimension2d<float>& size) override;
    ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node) override;

    bool registerNodeForRendering(ISceneNode* node, E_SCENE_NODE_RENDER_PASS pass) override;
    // True when the node's drawn box lies wholly outside the view the active camera
    // last rendered. Never for a node that cannot tell its box, nor before a camera
    // has rendered. drawAll skips culled nodes of the solid, shadow and transparent
    // passes.
    bool isCulled(const ISceneNode* node) override;

    void addTimeCounter(CTimeCounter* counter) override { m_timeCounters.addTimeCounter(counter); }
    void removeTimeCounter(CTimeCounter* counter) override { m_timeCounters.removeTimeCounter(counter); }

    void addSkyBoxSceneNode(ISceneNode* node) override { addSceneNode(node); }

    // The concrete caches, for what only they offer (their resource folder).
    CMeshCache* getCMeshCache() { return m_meshCache; }
    CModelCache* getCModelCache() { return m_modelCache; }

    void setAmbientLight(const SColorf& c) { m_ambientLight = c; }
    const SColorf& getAmbientLight() const { return m_ambientLight; }
    // Where the camera stood when it was last rendered; transparent entries measure
    // their distance from here.
    const Vector3df& getCameraWorldPosition() const { return m_cameraWorldPosition; }

private:
    void renderOrSkip(ISceneNode* node, float time);

    ICameraSceneNode* m_activeCamera = nullptr;
    CBaseUserInput* m_input = nullptr;
    IVedioDriver* m_driver;
    CSceneCollisionManager* m_collisionManager = nullptr;
    CObject3D* m_root = nullptr;
    CMeshCache* m_meshCache = nullptr;
    CModelCache* m_modelCache = nullptr;
    Vector3df m_cameraWorldPosition;
    // Projection * view as handed to the driver by the last camera render.
    Matrix4f m_viewClip;
    bool m_viewClipSet = false;
    array<ISceneNode*> m_cameraList;
    array<ISceneNode*> m_shadowList;
    array<ISceneNode*> m_skyBoxList;
    array<DefaultNodeEntry> m_solidList;
    array<TransparentNodeEntry> m_transparentList;
    array<ISceneNode*> m_lightList;
    SColorf m_ambientLight{1.0f, 1.0f, 1.0f, 1.0f};
    CTimeCounterList m_timeCounters;
};

} // namespace GEngine
