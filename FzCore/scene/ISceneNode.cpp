#include "FzCore/scene/ISceneNode.h"

#include "FzCore/video/SMaterial.h"

namespace GEngine {

ISceneNode::ISceneNode(ISceneManager* manager) : m_sceneManager(manager) {}

ISceneNode::~ISceneNode() = default;

ISceneNode* ISceneNode::getParentNode() const { return static_cast<ISceneNode*>(getParent()); }

void ISceneNode::setMaterialType(int type) {
    const unsigned n = getMaterialCount();
    for (unsigned i = 0; i < n; ++i)
        if (SMaterial* m = getMaterial(i)) m->MaterialType = type;
}

void ISceneNode::setMaterialTexture(unsigned layer, ITexture* texture) {
    if (layer >= MATERIAL_MAX_TEXTURES) return;
    const unsigned n = getMaterialCount();
    for (unsigned i = 0; i < n; ++i)
        if (SMaterial* m = getMaterial(i)) m->setTexture(layer, texture);
}

void ISceneNode::addChild(ISceneNode* child) {
    if (child && child != this) Attach(child);
}

ISceneNode* ISceneNode::getChildById(int id) {
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c)) {
        ISceneNode* n = static_cast<ISceneNode*>(c);
        if (n->getID() == id) return n;
    }
    return nullptr;
}

// Children are visited first to last. A child that leaves this node during its own
// walk must not end the walk or send it round its now private sibling ring, so the
// next child is taken from wherever the tree stands afterwards.
template <class Visit> void ISceneNode::walkChildren(Visit visit) {
    CNode* c = FindFirstChild();
    while (c) {
        CNode* nextBefore = FindNextChild(c);
        visit(static_cast<ISceneNode*>(c));
        if (c->getParent() == this)
            c = FindNextChild(c);
        else
            c = (nextBefore && nextBefore->getParent() == this) ? nextBefore : nullptr;
    }
}

void ISceneNode::Animate(float time, void* data) {
    OnAnimate(time, data);
    if (!(m_flags & FLAG_ABSOLUTE_CURRENT)) updateAbsolutePosition();
    setFlag(FLAG_ABSOLUTE_CURRENT, false);
    walkChildren([time, data](ISceneNode* child) { child->Animate(time, data); });
}

void ISceneNode::RegisterSceneNode() {
    OnRegisterSceneNode();
    walkChildren([](ISceneNode* child) { child->RegisterSceneNode(); });
}

void ISceneNode::updateAbsolutePosition() {
    if (m_flags & (FLAG_ABSOLUTE_CURRENT | FLAG_ROOT)) return;

    // A node that did not move keeps its relative transformation (no sines and
    // cosines); the parent may have moved, so the absolute one is composed anyway.
    // Compared exactly: any change at all shows, as it would have when rebuilt.
    const auto same = [](const Vector3df& a, const Vector3df& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    if (!m_relativeBuilt || !same(m_relativeFrom[0], m_position) || !same(m_relativeFrom[1], m_rotation) ||
        !same(m_relativeFrom[2], m_scale)) {
        m_relative.makeIndentity();
        m_relative.setRotationDegrees(m_rotation);
        m_relative.setTranslation(m_position);
        if (m_scale != Vector3df(1, 1, 1)) {
            Matrix4f s;
            s.setScale(m_scale);
            m_relative *= s;
        }
        m_relativeFrom[0] = m_position;
        m_relativeFrom[1] = m_rotation;
        m_relativeFrom[2] = m_scale;
        m_relativeBuilt = true;
    }

    const ISceneNode* parent = getParentNode();
    if (parent && !parent->isRootNode())
        m_absolute.setbyproduct_nocheck(parent->getAbsoluteTransformation(), m_relative);
    else
        m_absolute = m_relative;
    setFlag(FLAG_ABSOLUTE_CURRENT, true);
}

} // namespace GEngine
