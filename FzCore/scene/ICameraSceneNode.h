#pragma once
#include "FzCore/math/Matrix4f.h"
#include "FzCore/math/Vector3d.h"
#include "FzCore/scene/ISceneNode.h"

namespace GEngine {

class CViewFrustum;

// A camera in the scene graph: target, up vector, projection and the view frustum the
// picking rays are built from. The scene manager renders the active camera first in
// every frame; its Render sets the driver's view and projection.
class ICameraSceneNode : public ISceneNode {
public:
    explicit ICameraSceneNode(ISceneManager* manager) : ISceneNode(manager) {}

    virtual void enableUserInput(bool on) = 0;
    virtual bool isUserInputEnable() const = 0;
    // Copies m as the projection; the fov, aspect, near and far values are not changed.
    virtual void setProjectionMatrix(const Matrix4f& m, bool orthogonal) = 0;
    virtual const Matrix4f& getProjectionMatrix() const = 0;
    virtual const Matrix4f& getViewMatrix() const = 0;
    virtual void setTarget(const Vector3df& target) = 0;
    virtual const Vector3df& getTarget() const = 0;
    virtual void setUpVector(const Vector3df& up) = 0;
    virtual const Vector3df& getUpVector() const = 0;
    virtual float getNearValue() const = 0;
    virtual float getFarValue() const = 0;
    virtual float getAspectRatio() const = 0;
    virtual float getFOV() const = 0;
    // Each of these rebuilds a perspective projection from all four values.
    virtual void setNearValue(float v) = 0;
    virtual void setFarValue(float v) = 0;
    virtual void setAspectRatio(float v) = 0;
    virtual void setFOV(float v) = 0;
    virtual const CViewFrustum* getViewFrustum() const = 0;
    virtual bool isOrthogonal() const { return m_isOrthogonal; }
    // Bound: setting the target turns the camera towards it and setting the rotation
    // moves the target one unit ahead of the camera.
    virtual void bindTargetAndRotation(bool bound) = 0;
    virtual bool getTargetAndRotationBinding() const = 0;

protected:
    bool m_isOrthogonal = false;
};

} // namespace GEngine
