#pragma once
#include "FzCore/scene/CTriangleSelector.h"

namespace GEngine {

// The twelve triangles of a node's current bounding box, rebuilt on every query.
class CTriangleBBSelector : public CTriangleSelector {
public:
    explicit CTriangleBBSelector(ISceneNode* node);

    using CTriangleSelector::getTriangles;
    void getTriangles(CTriangle3df* out, int size, int& outCount, const Matrix4f* transform) override;
};

} // namespace GEngine
