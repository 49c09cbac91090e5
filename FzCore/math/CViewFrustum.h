#pragma once
#include "FzCore/math/CBox3d.h"
#include "FzCore/math/CPlane3d.h"
#include "FzCore/math/Matrix4f.h"
#include "FzCore/math/Vector3d.h"

namespace GEngine {

// The camera's view volume: six planes whose normals point out of it, the camera
// position, a box around the volume, and the view and projection matrices.
class CViewFrustum {
public:
    enum VFPLANES {
        VF_FAR_PLANE = 0,
        VF_NEAR_PLANE,
        VF_LEFT_PLANE,
        VF_RIGHT_PLANE,
        VF_BOTTOM_PLANE,
        VF_TOP_PLANE,
        VF_PLANE_COUNT
    };
    enum E_TRANSFORMATION_STATE { ETS_VIEW = 0, ETS_PROJECTION = 1, ETS_COUNT };

    CViewFrustum() = default;
    // m = projection * view
    explicit CViewFrustum(const Matrix4f& m) { setFrom(m); }

    // Planes from the combined matrix, then the bounding box.
    void setFrom(const Matrix4f& m);

    // Corners where the far plane meets the top/bottom and left/right planes;
    // (0, 0, 0) when the planes do not meet.
    Vector3df getFarLeftUp() const { return farCorner(VF_TOP_PLANE, VF_LEFT_PLANE); }
    Vector3df getFarRightUp() const { return farCorner(VF_TOP_PLANE, VF_RIGHT_PLANE); }
    Vector3df getFarLeftDown() const { return farCorner(VF_BOTTOM_PLANE, VF_LEFT_PLANE); }
    Vector3df getFarRightDown() const { return farCorner(VF_BOTTOM_PLANE, VF_RIGHT_PLANE); }

    // The camera position grown by the four far corners.
    void recalculateBoundingBox();
    const CBox3d& getBoundingBox() const { return boundingBox; }

    Matrix4f& getTransform(E_TRANSFORMATION_STATE state) { return Matrices[state]; }
    const Matrix4f& getTransform(E_TRANSFORMATION_STATE state) const { return Matrices[state]; }
    void setTransform(E_TRANSFORMATION_STATE state, const Matrix4f& m) { Matrices[state] = m; }

    CPlane3d planes[VF_PLANE_COUNT];
    Vector3df cameraPosition;
    CBox3d boundingBox;
    Matrix4f Matrices[ETS_COUNT];

private:
    Vector3df farCorner(VFPLANES upDown, VFPLANES leftRight) const;
};

} // namespace GEngine
