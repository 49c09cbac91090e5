#pragma once
#include <string>

#include "FzCore/base/CRefBase.h"
#include "FzCore/math/CBox3d.h"
#include "FzCore/scene/ACTION.h"

namespace GEngine {

class CModelActionListener;
class IAnimatedMesh;
class ISceneManager;

// What a 3D scene node shows: a mesh id, a texture id and a few placement values.
// The model cache keeps one prototype per model id; each node draws its own Copy().
// The mesh is borrowed from the mesh cache and looked up on first need.
class IModel : public CRefBase {
public:
    // Face culling bits.
    enum { CULL_BACK = 1, CULL_FRONT = 2 };

    explicit IModel(ISceneManager* manager) : m_pSceneManager(manager) {}
    ~IModel() override = default;
    IModel(const IModel&) = delete;
    IModel& operator=(const IModel&) = delete;

    // The current frame and action; false for models without actions.
    virtual bool getModelAction(int& frame, ACTION& action) const { (void)frame; (void)action; return false; }
    // Starts another action of this model; false (nothing changed) when it has none of that id.
    virtual bool setActionId(int) { return false; }
    virtual int getActionId() const { return -1; }
    virtual bool setAnimate(bool) { return false; }
    // Limits the next plays of the action to n loops (0: no limit) and restarts the count.
    virtual void setRepeatCounter(int) {}
    virtual int getRepeatCounter() const { return 0; }
    // Milliseconds of play after which the action counts as ended (≤ 0: no limit).
    virtual void setShowTime(float) {}
    // Takes the listener over, deleting the one before.
    virtual void setActionListener(CModelActionListener*) {}
    virtual void removeActionListener() {}
    virtual bool isAnmtEnd() const { return true; }

    // The box of the mesh's current frame state; all 0 without a mesh.
    virtual CBox3d getOBBox();
    // Advances the animation by timeStep milliseconds (animated models) and draws
    // the mesh's buffer through the driver; with DRAW_UNSEEN in flags it only
    // advances (a model out of view keeps its clock and its listener's calls).
    enum { DRAW_UNSEEN = 1u };
    virtual void DrawModel(float timeStep, unsigned flags, void* data) = 0;
    // A new model of the same class for the same scene manager, filled by Copy(target).
    virtual IModel* Copy() const = 0;
    // Copies ids, placement values and cull bits (not the package names nor the mesh).
    virtual void Copy(IModel* target) const;

    // The mesh, looked up through the scene manager while there is none.
    IAnimatedMesh* getMesh();
    ISceneManager* getSceneManager() const { return m_pSceneManager; }

    int getModelId() const { return m_modelId; }
    void setModelId(int id) { m_modelId = id; }
    int getMeshId() const { return m_meshId; }
    void setMeshId(int id) { m_meshId = id; }
    const std::string& getMeshPackage() const { return m_meshPackage; }
    void setMeshPackage(const std::string& name) { m_meshPackage = name; }
    int getTextureId() const { return m_textureId; }
    void setTextureId(int id) { m_textureId = id; }
    // The package handed with the texture id (empty: any package).
    const std::string& getTextureName() const { return m_textureName; }
    void setTextureName(const std::string& name) { m_textureName = name; }
    bool getAnimate() const { return m_animate; }
    // The flag itself, for loaders (setAnimate is refused by models without actions).
    void setAnimateFlag(bool on) { m_animate = on; }
    int getRadius() const { return m_radius; }
    void setRadius(int r) { m_radius = r; }
    float getMoveSpeed() const { return m_moveSpeed; }
    void setMoveSpeed(float s) { m_moveSpeed = s; }
    float getScale() const { return m_scale; }
    void setScale(float s) { m_scale = s; }
    float getPosY1() const { return m_posy1; }
    float getPosY2() const { return m_posy2; }
    float getPosY3() const { return m_posy3; }
    void setPosY(float y1, float y2, float y3) { m_posy1 = y1; m_posy2 = y2; m_posy3 = y3; }
    // CULL_BACK and CULL_FRONT bits.
    unsigned getCullFace() const { return m_cullFace; }
    void setCullFace(unsigned bits) { m_cullFace = bits & (CULL_BACK | CULL_FRONT); }

protected:
    int m_modelId = -1;
    int m_meshId = -1;
    std::string m_meshPackage;
    int m_textureId = -1;
    std::string m_textureName;
    bool m_animate = false;
    int m_radius = 40;
    float m_moveSpeed = 0.05f;
    float m_scale = 1.0f;
    float m_posy1 = 0.0f;
    float m_posy2 = 0.0f;
    float m_posy3 = 0.0f;
    unsigned m_cullFace = CULL_BACK;
    IAnimatedMesh* m_pMesh = nullptr;
    ISceneManager* m_pSceneManager;
};

} // namespace GEngine
