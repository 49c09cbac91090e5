/*
 * Draws a flat quad at the node's absolute position, turned only by its own spin. Render and
 * getDrawnBox both take their matrix from drawnTransform, so the box reported for culling matches
 * what is drawn.
 */
#include "FzCore/scene/CShadowSceneNode.h"

#include "FzCore/scene/ISceneManager.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

CShadowSceneNode::CShadowSceneNode(ISceneManager* manager, const CDimension2d<float>& size, int spin)
    : CSinplePlaneNode(manager, size), m_spin(spin) {
    setPickable(false);
}

void CShadowSceneNode::OnAnimate(float time, void*) {
    // Any non-zero m_spin gives the same speed; a time step of 20 adds 1 degree.
    if (m_spin != 0) m_rotation.y += time * 0.05f;
}

Matrix4f CShadowSceneNode::drawnTransform() const {
    Matrix4f world;
    world.setTranslation(getAbsolutePosition());
    if (m_spin != 0) world.setRotationDegrees(m_rotation);
    return world;
}

bool CShadowSceneNode::getDrawnBox(CBox3d& box, Matrix4f& toWorld) {
    cornerBox(box);
    toWorld = drawnTransform();
    return true;
}

void CShadowSceneNode::Render(float, void*) {
    IVedioDriver* driver = m_sceneManager ? m_sceneManager->getVedioDriver() : nullptr;
    if (!driver) return;
    driver->setTransform(ETS_WORLD, drawnTransform());
    driver->setMaterial(m_material);
    drawQuad();
}

} // namespace GEngine
