#pragma once
#include "FzCore/math/CViewFrustum.h"
#include "FzCore/scene/ICameraSceneNode.h"

namespace GEngine {

// Everything of a camera but drawing: a concrete camera supplies Render, which must
// build the view matrix, recalculate the view area and hand view and projection to
// the driver (renderLookAt() does exactly that).
class CCameraSceneNode : public ICameraSceneNode {
public:
    explicit CCameraSceneNode(ISceneManager* manager);

    void enableUserInput(bool on) override { m_inputEnabled = on; }
    bool isUserInputEnable() const override { return m_inputEnabled; }
    void setProjectionMatrix(const Matrix4f& m, bool orthogonal) override;
    const Matrix4f& getProjectionMatrix() const override;
    const Matrix4f& getViewMatrix() const override;
    void setTarget(const Vector3df& target) override;
    const Vector3df& getTarget() const override { return m_target; }
    void setUpVector(const Vector3df& up) override { m_upVector = up; }
    const Vector3df& getUpVector() const override { return m_upVector; }
    float getNearValue() const override { return m_zNear; }
    float getFarValue() const override { return m_zFar; }
    float getAspectRatio() const override { return m_aspect; }
    float getFOV() const override { return m_fovy; }
    void setNearValue(float v) override;
    void setFarValue(float v) override;
    void setAspectRatio(float v) override;
    void setFOV(float v) override;
    const CViewFrustum* getViewFrustum() const override { return &m_viewArea; }
    void bindTargetAndRotation(bool bound) override { m_targetAndRotationBound = bound; }
    bool getTargetAndRotationBinding() const override { return m_targetAndRotationBound; }

    // The view area's box: camera position and the four far corners, as last computed.
    CBox3d getBoundingBox() override { return m_viewArea.getBoundingBox(); }
    // Registers in the camera pass while visible.
    void OnRegisterSceneNode() override;

    // r in degrees. When bound, the target moves one unit ahead along the new rotation.
    virtual void setRotate(const Vector3df& r);
    virtual void setRotateSpeed(float v) { m_rotateSpeed = v; }
    virtual float getRotateSpeed() const { return m_rotateSpeed; }
    virtual float getMoveSpeed() const { return m_moveSpeed; }
    virtual void setMoveSpeed(float v) { m_moveSpeed = v; }
    virtual ISceneNode* findChildNodeById(int) { return nullptr; }

    // View area: camera position := absolute position; planes and box from
    // projection * view.
    void recalculateViewArea();
    // What a concrete Render does: the right-handed look-at view from the absolute
    // position, the target and the normalised up vector; the view area; the driver's
    // view and projection transforms.
    void renderLookAt();

protected:
    CViewFrustum& viewArea() { return m_viewArea; }
    void recalculateProjectionMatrix();

    Vector3df m_target{0, 0, 0};
    Vector3df m_upVector{0, 0, 0};
    // The projection matrix starts as the identity and is built from these only when a
    // setter changes one of them.
    float m_fovy = 3.14159265f / 2.5f;
    float m_aspect = 480.0f / 320.0f;
    float m_zNear = 1.0f;
    float m_zFar = 3000.0f;
    float m_rotateSpeed = 0.1f;
    float m_moveSpeed = 0.1f;
    CViewFrustum m_viewArea;
    bool m_targetAndRotationBound = false;
    bool m_inputEnabled = true;
};

} // namespace GEngine
