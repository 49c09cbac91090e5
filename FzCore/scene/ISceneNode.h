#pragma once
#include <cstdint>
#include <string>

#include "FzCore/base/CNode.h"
#include "FzCore/base/CRefBase.h"
#include "FzCore/math/CBox3d.h"
#include "FzCore/math/Matrix4f.h"
#include "FzCore/math/Vector3d.h"

namespace GEngine {

class ISceneManager;
class ITriangleSelector;
class ITexture;
class SMaterial;

// An element of the 3D scene graph. Its CNode children are its scene children and are
// owned by it: deleting a node deletes its subtree. Position, rotation (Euler degrees)
// and scale are relative to the parent; the absolute transformation is recomputed in
// the per-frame Animate walk, so it lags one step behind the setters.
class ISceneNode : public CNode, public CRefBase {
public:
    enum {
        FLAG_ROOT = 0x01,
        FLAG_VISIBLE = 0x02,
        FLAG_MOVABLE = 0x04,
        FLAG_PICKABLE = 0x08,
        FLAG_ABSOLUTE_CURRENT = 0x20,
    };

    explicit ISceneNode(ISceneManager* manager);
    ~ISceneNode() override;
    ISceneNode(const ISceneNode&) = delete;
    ISceneNode& operator=(const ISceneNode&) = delete;

    CNode* Copy() override { return nullptr; }
    void Copy(CNode*) override {}

    // 1.0 for plain nodes; models that need a smaller pick box answer otherwise.
    virtual float getYRuduce() { return 1.0f; }

    virtual void setRootNode(bool on) { setFlag(FLAG_ROOT, on); }
    virtual bool isRootNode() const { return (m_flags & FLAG_ROOT) != 0; }
    virtual void setVisible(bool on) { setFlag(FLAG_VISIBLE, on); }
    virtual bool getVisible() const { return (m_flags & FLAG_VISIBLE) != 0; }
    virtual void setMovable(bool on) { setFlag(FLAG_MOVABLE, on); }
    virtual bool getMovable() const { return (m_flags & FLAG_MOVABLE) != 0; }
    virtual void setPickable(bool on) { setFlag(FLAG_PICKABLE, on); }
    virtual bool getPickable() const { return (m_flags & FLAG_PICKABLE) != 0; }

    virtual void setID(int id) { m_id = id; }
    virtual int getID() const { return m_id; }
    virtual void setName(const std::string& name) { m_name = name; }
    virtual std::string getName() const { return m_name; }

    // None of the setters recomputes the transformation.
    virtual void setPosition(const Vector3df& p) { m_position = p; }
    virtual const Vector3df& getPosition() const { return m_position; }
    // Translation of the absolute transformation as last computed.
    virtual Vector3df getAbsolutePosition() const { return m_absolute.getTranslation(); }
    virtual void setRotation(const Vector3df& r) { m_rotation = r; }
    virtual const Vector3df& getRotation() const { return m_rotation; }
    virtual void setScale(const Vector3df& s) { m_scale = s; }
    virtual const Vector3df& getScale() const { return m_scale; }

    // The selector is neither referenced nor released by the node.
    virtual void setTriangleSelector(ITriangleSelector* selector) { m_triangleSelector = selector; }
    virtual ITriangleSelector* getTriangleSelector() const { return m_triangleSelector; }

    virtual const Matrix4f& getAbsoluteTransformation() const { return m_absolute; }
    virtual const Matrix4f& getRelativeTransformation() const { return m_relative; }

    // In object space.
    virtual CBox3d getBoundingBox() = 0;

    virtual SMaterial* getMaterial(unsigned) { return nullptr; }
    virtual unsigned getMaterialCount() const { return 0; }
    virtual void setMaterialType(int type);
    // Layers above 3 are ignored.
    void setMaterialTexture(unsigned layer, ITexture* texture);

    // A child with another parent moves here and becomes the last child.
    virtual void addChild(ISceneNode* child);
    // First direct child with that id, or null.
    virtual ISceneNode* getChildById(int id);

    virtual void Render(float time, void* data) = 0;
    // Depth-first pre-order walk of this node and its subtree: OnAnimate, then the
    // absolute transformation (a parent's before its children's).
    virtual void Animate(float time, void* data);
    // Depth-first pre-order: OnRegisterSceneNode on this node and its subtree. An
    // invisible parent does not stop its children.
    virtual void RegisterSceneNode();
    // Once per frame at most: a second call before the next Animate does nothing.
    virtual void updateAbsolutePosition();
    virtual void OnAnimate(float, void*) {}
    virtual void OnRegisterSceneNode() {}
    // A box that holds everything the next Render draws, in the space toWorld takes
    // to the world; false when the node cannot tell (it is then never culled).
    virtual bool getDrawnBox(CBox3d& /*box*/, Matrix4f& /*toWorld*/) { return false; }
    // Called instead of Render for a node culled from the view: what Render keeps
    // going besides drawing (an animation's clock).
    virtual void RenderUnseen(float, void*) {}

    ISceneManager* getSceneManager() const { return m_sceneManager; }
    ISceneNode* getParentNode() const;

protected:
    void setFlag(uint8_t bit, bool on) {
        if (on)
            m_flags = static_cast<uint8_t>(m_flags | bit);
        else
            m_flags = static_cast<uint8_t>(m_flags & ~bit);
    }

    ISceneManager* m_sceneManager;
    ITriangleSelector* m_triangleSelector = nullptr;
    uint8_t m_flags = FLAG_VISIBLE | FLAG_MOVABLE | FLAG_PICKABLE;
    int m_id = -1;
    std::string m_name;
    Vector3df m_position{0, 0, 0};
    Vector3df m_rotation{0, 0, 0};
    Vector3df m_scale{1, 1, 1};
    Matrix4f m_absolute;
    Matrix4f m_relative;

private:
    template <class Visit> void walkChildren(Visit visit);

    // Position, rotation and scale the relative transformation was built from.
    Vector3df m_relativeFrom[3];
    bool m_relativeBuilt = false;
};

} // namespace GEngine
