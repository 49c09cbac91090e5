#pragma once
#include "FzCore/base/CRefBase.h"
#include "FzCore/math/CLine3d.h"
#include "FzCore/math/CPoint2d.h"
#include "FzCore/math/CTriangle3d.h"
#include "FzCore/math/Vector3d.h"

namespace GEngine {

class ISceneNode;
class ICameraSceneNode;
class ITriangleSelector;

// Turns screen points into world rays and finds the nearest node along a ray, by
// bounding boxes or by the triangles of nodes that carry a selector. The id mask and
// the no-debug flag are carried for callers; every node is a candidate.
class ISceneCollisionManager : public CRefBase {
public:
    // point: screen pixels, origin top left, y down. root null: the scene's root.
    virtual ISceneNode* getSceneNodeFromScreenCoordinatesBB(const CPoint2d<int>& point, int idMask = 0,
                                                            bool noDebug = false, ISceneNode* root = nullptr) = 0;
    virtual ISceneNode* getSceneNodeFromRayBB(const CLine3df& ray, int idMask = 0, bool noDebug = false,
                                              ISceneNode* root = nullptr) = 0;
    // From the eye (or, orthogonal, from the near point) to the far plane; both ends at
    // the origin when there is no camera. camera null: the active camera.
    virtual CLine3df getRayFromScreenCoordinates(const CPoint2d<int>& point, ICameraSceneNode* camera = nullptr) = 0;
    // Nearest triangle hit; outPoint and outTriangle are left alone when nothing is hit.
    virtual ISceneNode* getSceneNodeAndCollisionPointFromRay(CLine3df ray, Vector3df& outPoint,
                                                             CTriangle3df& outTriangle, int idMask = 0,
                                                             ISceneNode* root = nullptr, bool noDebug = false) = 0;
    // Searches the children of node (recursively) by their selectors; bestDistance is
    // squared and the ray is shortened at every hit.
    virtual void getPickedNodeFromBBAndSelector(ISceneNode* node, CLine3df& ray, int idMask, bool noDebug,
                                                float& bestDistance, ISceneNode*& bestNode, Vector3df& bestPoint,
                                                CTriangle3df& bestTriangle) = 0;
    virtual bool getCollisionPoint(const CLine3df& ray, ITriangleSelector* selector, Vector3df& outPoint,
                                   CTriangle3df& outTriangle, const ISceneNode*& outNode) = 0;
};

} // namespace GEngine
