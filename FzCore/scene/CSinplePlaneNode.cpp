/*
 * Builds a flat quad once, in the constructor, and draws it as a strip under the node's absolute
 * transformation. A visible node registers with the scene manager to be rendered; getDrawnBox
 * reports the quad's real extent, while setSize keeps a separate box for getBoundingBox.
 */
#include "FzCore/scene/CSinplePlaneNode.h"

#include "FzCore/scene/ISceneManager.h"
#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/IVedioDriver.h"
#include "FzCore/video/SMaterial.h"

namespace GEngine {

CSinplePlaneNode::CSinplePlaneNode(ISceneManager* manager, const CDimension2d<float>& size) : ISceneNode(manager) {
    const float w = size.width / 2.0f;
    const float h = size.height / 2.0f;
    for (int i = 0; i < 4; ++i) setNormal(i, Vector3df(0, 1, 0));
    // The corner order must match m_texCoords and m_indices: the strip forms triangles 0, 1, 2 and
    // 1, 2, 3, which share the diagonal from 1 to 2.
    setCorner(0, Vector3df(-w, 0, h));
    setCorner(1, Vector3df(w, 0, h));
    setCorner(2, Vector3df(-w, 0, -h));
    setCorner(3, Vector3df(w, 0, -h));
    setSize(size);
}

void CSinplePlaneNode::setSize(const CDimension2d<float>& size) {
    // A 4 by 2 quad gives e = 1, a cube from -1 to 1 that has height although the quad is flat.
    const float e = (size.width + size.height) / 6.0f;
    m_box = CBox3d(-e, -e, -e, e, e, e);
    m_size.width = size.width == 0.0f ? 1.0f : size.width;
    m_size.height = size.height == 0.0f ? 1.0f : size.height;
}

void CSinplePlaneNode::OnRegisterSceneNode() {
    if (getVisible() && m_sceneManager) m_sceneManager->registerNodeForRendering(this, ESNRP_AUTOMATIC);
}

bool CSinplePlaneNode::getDrawnBox(CBox3d& box, Matrix4f& toWorld) {
    cornerBox(box);
    toWorld = m_absolute;
    return true;
}

void CSinplePlaneNode::cornerBox(CBox3d& box) const {
    box.reset(m_corners[0], m_corners[1], m_corners[2]);
    for (int i = 1; i < 4; ++i) box.addInternalPoint(m_corners[3 * i], m_corners[3 * i + 1], m_corners[3 * i + 2]);
}

void CSinplePlaneNode::drawQuad() {
    // There is no null check here, so callers must first make sure of the manager and driver, as
    // Render does.
    IVedioDriver* driver = m_sceneManager->getVedioDriver();
    // A flat quad shows from both sides; the node drawn before may have left
    // face culling on.
    CGlStateCache::current().enable(GL_CULL_FACE, false);
    driver->drawIndexedTriangleStrip(m_normals, m_texCoords, m_corners, m_indices, 2);
}

void CSinplePlaneNode::Render(float, void*) {
    IVedioDriver* driver = m_sceneManager ? m_sceneManager->getVedioDriver() : nullptr;
    if (!driver) return;
    driver->setTransform(ETS_WORLD, m_absolute);
    if (const SMaterial* m = getMaterial(0))
        driver->setMaterial(*m);
    else
        driver->setMaterial(SMaterial());
    drawQuad();
}

} // namespace GEngine
