#pragma once
#include "FzCore/base/array.h"
#include "FzCore/scene/ISceneCollisionManager.h"

namespace GEngine {

class ISceneManager;
class IVedioDriver;

// Not safe for concurrent queries: the triangle buffer is shared between them.
class CSceneCollisionManager : public ISceneCollisionManager {
public:
    CSceneCollisionManager(ISceneManager* manager, IVedioDriver* driver);

    ISceneNode* getSceneNodeFromScreenCoordinatesBB(const CPoint2d<int>& point, int idMask = 0, bool noDebug = false,
                                                    ISceneNode* root = nullptr) override;
    ISceneNode* getSceneNodeFromRayBB(const CLine3df& ray, int idMask = 0, bool noDebug = false,
                                      ISceneNode* root = nullptr) override;
    CLine3df getRayFromScreenCoordinates(const CPoint2d<int>& point, ICameraSceneNode* camera = nullptr) override;
    ISceneNode* getSceneNodeAndCollisionPointFromRay(CLine3df ray, Vector3df& outPoint, CTriangle3df& outTriangle,
                                                     int idMask = 0, ISceneNode* root = nullptr,
                                                     bool noDebug = false) override;
    void getPickedNodeFromBBAndSelector(ISceneNode* node, CLine3df& ray, int idMask, bool noDebug,
                                        float& bestDistance, ISceneNode*& bestNode, Vector3df& bestPoint,
                                        CTriangle3df& bestTriangle) override;
    bool getCollisionPoint(const CLine3df& ray, ITriangleSelector* selector, Vector3df& outPoint,
                           CTriangle3df& outTriangle, const ISceneNode*& outNode) override;

    // Box picking below node: children first to last, skipping hidden or unpickable
    // subtrees. bestDistance is squared; the ray is pulled in at every hit, so later
    // and deeper nodes win only when nearer.
    void getPickedNodeBB(ISceneNode* node, CLine3df& ray, int idMask, bool noDebug, float& bestDistance,
                         ISceneNode*& bestNode);

    // Squared distance that stands for "nothing hit yet".
    static constexpr float kFarAway = 3.4e38f;

private:
    ISceneManager* m_sceneManager;
    IVedioDriver* m_driver;
    array<CTriangle3df> m_triangles;
};

} // namespace GEngine
