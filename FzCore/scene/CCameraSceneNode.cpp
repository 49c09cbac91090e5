/*
 * Keeps a camera's target, rotation, projection and view frustum in step. Lens setters rebuild the
 * projection at once, while the view matrix and the frustum planes change only when renderLookAt
 * or recalculateViewArea runs. Both matrices live inside m_viewArea, so the getters and the
 * culling data share one copy.
 */
#include "FzCore/scene/CCameraSceneNode.h"

#include "FzCore/scene/ISceneManager.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

CCameraSceneNode::CCameraSceneNode(ISceneManager* manager) : ICameraSceneNode(manager) {}

void CCameraSceneNode::setProjectionMatrix(const Matrix4f& m, bool orthogonal) {
    m_isOrthogonal = orthogonal;
    m_viewArea.getTransform(CViewFrustum::ETS_PROJECTION) = m;
}

const Matrix4f& CCameraSceneNode::getProjectionMatrix() const {
    return m_viewArea.getTransform(CViewFrustum::ETS_PROJECTION);
}

const Matrix4f& CCameraSceneNode::getViewMatrix() const { return m_viewArea.getTransform(CViewFrustum::ETS_VIEW); }

void CCameraSceneNode::setTarget(const Vector3df& target) {
    m_target = target;
    // While bound, setRotate overwrites the target just stored with a point one unit away in that
    // direction: from the origin, (0, 0, 10) ends as (0, 0, 1).
    if (m_targetAndRotationBound) {
        const Vector3df toTarget = m_target - getAbsolutePosition();
        setRotate(toTarget.getHorizontalAngle());
    }
}

void CCameraSceneNode::setRotate(const Vector3df& r) {
    // Uses the position of this moment; moving the camera later does not carry the target along.
    if (m_targetAndRotationBound) m_target = getAbsolutePosition() + r.rotationToDirection(Vector3df(0, 0, 1));
    ISceneNode::setRotation(r);
}

void CCameraSceneNode::setNearValue(float v) {
    m_zNear = v;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setFarValue(float v) {
    m_zFar = v;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setAspectRatio(float v) {
    m_aspect = v;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setFOV(float v) {
    m_fovy = v;
    recalculateProjectionMatrix();
}

// Replaces whatever setProjectionMatrix stored, so a custom matrix has to be set after the lens
// values.
void CCameraSceneNode::recalculateProjectionMatrix() {
    m_viewArea.getTransform(CViewFrustum::ETS_PROJECTION)
        .buildProjectionMatrixPerspectiveFovRH(m_fovy, m_aspect, m_zNear, m_zFar);
}

void CCameraSceneNode::OnRegisterSceneNode() {
    if (getVisible() && m_sceneManager) m_sceneManager->registerNodeForRendering(this, ESNRP_CAMERA);
}

void CCameraSceneNode::recalculateViewArea() {
    m_viewArea.cameraPosition = getAbsolutePosition();
    m_viewArea.setFrom(getProjectionMatrix() * getViewMatrix());
}

void CCameraSceneNode::renderLookAt() {
    Vector3df up = m_upVector;
    up.normalize();
    m_viewArea.getTransform(CViewFrustum::ETS_VIEW).buildCameraLookAtMatrixRH(getAbsolutePosition(), m_target, up);
    // Has to follow the new view matrix, or the planes would describe the previous view.
    recalculateViewArea();
    IVedioDriver* driver = m_sceneManager ? m_sceneManager->getVedioDriver() : nullptr;
    if (!driver) return;
    driver->setTransform(ETS_VIEW, getViewMatrix());
    driver->setTransform(ETS_PROJECTION, getProjectionMatrix());
}

} // namespace GEngine
