#pragma once
#include "FzCore/base/CRefBase.h"
#include "FzCore/math/CBox3d.h"
#include "FzCore/math/CLine3d.h"
#include "FzCore/math/CTriangle3d.h"
#include "FzCore/math/Matrix4f.h"

namespace GEngine {

class ISceneNode;
class IMesh;

// Supplies the triangles that triangle picking tests against, in world space.
class ITriangleSelector : public CRefBase {
public:
    virtual int getTriangleCount() const = 0;
    // Writes up to size triangles, each point transformed by transform (identity when
    // null) times the node's absolute transformation; outCount := how many.
    virtual void getTriangles(CTriangle3df* out, int size, int& outCount, const Matrix4f* transform) = 0;
    // The box and the line only narrow the search where a selector can use them.
    virtual void getTriangles(CTriangle3df* out, int size, int& outCount, const CBox3d& box,
                              const Matrix4f* transform) = 0;
    virtual void getTriangles(CTriangle3df* out, int size, int& outCount, const CLine3df& line,
                              const Matrix4f* transform) = 0;
    virtual ISceneNode* getSceneNodeForTriangle(unsigned index) const = 0;
    virtual void createFromMesh(const IMesh* mesh) = 0;
    virtual void updateFromMesh(const IMesh* mesh) = 0;
    virtual void update() = 0;
};

} // namespace GEngine
