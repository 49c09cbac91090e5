/*
 * Builds a camera-facing quad from the active camera's view and up vectors at draw time. Cross
 * products give two half-edges, and the corners are their sums and differences around the absolute
 * position. Nothing is drawn without a scene manager, an active camera and a driver.
 */
#include "FzCore/scene/CBillBoardSceneNode.h"

#include <cmath>

#include "FzCore/scene/ICameraSceneNode.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

CBillBoardSceneNode::CBillBoardSceneNode(ISceneManager* manager, const CDimension2d<float>& size)
    : CSinplePlaneNode(manager, size) {
    setPickable(false);
}

bool CBillBoardSceneNode::getDrawnBox(CBox3d& box, Matrix4f& toWorld) {
    // Half the sum of the sides is never less than half the diagonal: a 6 by 8 quad gets reach 7
    // while its corners lie 5 away.
    const float reach = 0.5f * (std::fabs(m_size.width * m_scale.x) + std::fabs(m_size.height * m_scale.y));
    const Vector3df pos = getAbsolutePosition();
    box = CBox3d(pos.x - reach, pos.y - reach, pos.z - reach, pos.x + reach, pos.y + reach, pos.z + reach);
    toWorld = Matrix4f();
    return true;
}

void CBillBoardSceneNode::Render(float, void*) {
    if (!m_sceneManager) return;
    ICameraSceneNode* camera = m_sceneManager->getActivateCamera();
    IVedioDriver* driver = m_sceneManager->getVedioDriver();
    if (!camera || !driver) return;

    const Vector3df pos = getAbsolutePosition();
    const Vector3df campos = camera->getAbsolutePosition();
    Vector3df view = camera->getTarget() - campos;
    const Vector3df up = camera->getUpVector();

    // Looking straight along the up vector leaves no horizontal; the up vector stands in.
    Vector3df horizontal = up.crossProduct(view);
    if (horizontal.getLengthSQ() == 0.0f) horizontal = up;
    horizontal.normalize();
    horizontal *= 0.5f * m_size.width * m_scale.x;

    // With up (0, 1, 0) and view (0, 0, -1), horizontal points to -x and vertical to -y.
    Vector3df vertical = horizontal.crossProduct(view);
    vertical.normalize();
    vertical *= 0.5f * m_size.height * m_scale.y;

    view.normalize();
    view = -view;
    for (int i = 0; i < 4; ++i) setNormal(i, view);

    setCorner(0, pos + horizontal + vertical);
    setCorner(1, pos - horizontal + vertical);
    setCorner(2, pos + horizontal - vertical);
    setCorner(3, pos - horizontal - vertical);

    // The corners already contain the position, so any other world matrix would move them twice.
    driver->setTransform(ETS_WORLD, Matrix4f());
    driver->setMaterial(m_material);
    drawQuad();
}

} // namespace GEngine
