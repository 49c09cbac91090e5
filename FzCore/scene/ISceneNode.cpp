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

    m_relative.makeIndentity();
    m_relative.setRotationDegrees(m_rotation);
    m_relative.setTranslation(m_position);
    if (m_scale != Vector3df(1, 1, 1)) {
        Matrix4f s;
        s.setScale(m_scale);
        m_relative *= s;
    }

    const ISceneNode* parent = getParentNode();
    if (parent && !parent->isRootNode())
        m_absolute.setbyproduct_nocheck(parent->getAbsoluteTransformation(), m_relative);
    else
        m_absolute = m_relative;
    setFlag(FLAG_ABSOLUTE_CURRENT, true);
}

} // namespace GEngine
