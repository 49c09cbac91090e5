#pragma once
#include <vector>

#include "FzCore/base/array.h"
#include "FzCore/scene/ISceneNode.h"
#include "FzCore/video/SMaterial.h"

namespace GEngine {

class IModel;
struct ACTION;

// A scene node that shows a model. The node keeps its own copy of the cached model
// (animation state is per node) and one material whose layer 0 holds the model's
// texture. The scene's root is a CObject3D marked as root.
class CObject3D : public ISceneNode {
public:
    explicit CObject3D(ISceneManager* manager);
    ~CObject3D() override;

    // Takes ownership of model; the old one is left to the caller.
    virtual void setModel(IModel* model) { m_model = model; }
    // Switches to a copy of the cached model with that id (nothing when the node shows
    // that id already or the cache has none) and fetches its texture.
    virtual void setModelId(int id);
    virtual void setActionId(int id);
    virtual int getActionId() const { return m_actionId; }
    // Layer 0 of the material gets the driver's texture of that id (null when there is
    // none). The node holds a reference to its layer-0 texture while it shows it.
    virtual bool setTextureId(int id, const std::string& package);
    // The node takes its own reference; the caller keeps its own.
    virtual bool setTexture(ITexture* texture);
    virtual void setAnimate(bool on);
    virtual float getMoveSpeed() const;
    virtual float getAbsoluteScale() const;
    virtual int getRadius() const;
    virtual float getPosY1() const;
    virtual float getPosY2() const;
    virtual float getPosY3() const;
    virtual void setMoveSpeed(float v) { m_moveSpeed = v; }
    virtual ISceneNode* findChildNodeById(int id);
    // Direct children whose id lies strictly between lo and hi, in child order.
    virtual std::vector<ISceneNode*> findChildNodeById(int lo, int hi);
    virtual bool getObjAction(int& frame, ACTION& action);

    IModel* getModel() const { return m_model; }

    float getYRuduce() override;
    CBox3d getBoundingBox() override;
    // Every frame of the model's mesh, under the absolute transformation.
    bool getDrawnBox(CBox3d& box, Matrix4f& toWorld) override;
    // The model's animation advances as Render would advance it.
    void RenderUnseen(float time, void* data) override;
    SMaterial* getMaterial(unsigned i) override { return i < m_materials.size() ? &m_materials[i] : nullptr; }
    unsigned getMaterialCount() const override { return m_materials.size(); }
    // Visible non-root nodes take part in the automatic pass.
    void OnRegisterSceneNode() override;
    void Render(float time, void* data) override;

    // The model id whose pick box is shrunk (see getYRuduce).
    static constexpr int kReducedPickModelId = 112027;

protected:
    void holdTexture(ITexture* texture);

    array<SMaterial> m_materials;
    IModel* m_model = nullptr;
    int m_actionId = -1;
    float m_moveSpeed = 0.05f;
    ITexture* m_heldTexture = nullptr;
};

} // namespace GEngine
