/*
 * Finds the scene node under a screen point or along a ray. A screen point first becomes a line
 * from the camera to the far plane. Box picking then walks the node tree testing bounding boxes,
 * while selector picking tests the box and then the triangles of each node that has a selector.
 * Both walks compare squared distances and shorten the ray at each hit, so the ray and the best
 * result so far are passed down by reference and belong together.
 */
#include "FzCore/scene/CSceneCollisionManager.h"

#include <algorithm>
#include <cmath>

#include "FzCore/math/CPlane3d.h"
#include "FzCore/math/CViewFrustum.h"
#include "FzCore/scene/ICameraSceneNode.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/scene/ISceneNode.h"
#include "FzCore/scene/ITriangleSelector.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

namespace {

ISceneNode* asSceneNode(CNode* n) { return static_cast<ISceneNode*>(n); }

// Distance along unit direction v from start (inside box) to where the ray leaves it.
// An axis the ray runs parallel to does not limit it.
float distanceInsideBox(const CBox3d& box, const Vector3df& start, const Vector3df& v) {
    // Each axis gives the two distances at which the ray crosses its pair of sides; the exit is
    // the smallest of the larger ones. In a box from 0 to 10 on each axis, start (2, 5, 5) with
    // direction (1, 0, 0) gives -2 and 8 on x and skips y and z, so the result is 8.
    const float mins[3] = {box.minEdge.x, box.minEdge.y, box.minEdge.z};
    const float maxs[3] = {box.maxEdge.x, box.maxEdge.y, box.maxEdge.z};
    const float s[3] = {start.x, start.y, start.z};
    const float d[3] = {v.x, v.y, v.z};
    float nearT = -INFINITY;
    float farT = INFINITY;
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0.0f) continue;
        const float t1 = (mins[a] - s[a]) / d[a];
        const float t2 = (maxs[a] - s[a]) / d[a];
        nearT = std::max(nearT, std::min(t1, t2));
        farT = std::min(farT, std::max(t1, t2));
    }
    return nearT > 0.0f ? nearT : farT;
}

} // namespace

CSceneCollisionManager::CSceneCollisionManager(ISceneManager* manager, IVedioDriver* driver)
    : m_sceneManager(manager), m_driver(driver) {}

CLine3df CSceneCollisionManager::getRayFromScreenCoordinates(const CPoint2d<int>& point, ICameraSceneNode* camera) {
    // The zero-length line is the sign for failure; callers detect it by start being equal to end.
    CLine3df ray(0, 0, 0, 0, 0, 0);
    if (!m_sceneManager) return ray;
    if (!camera) camera = m_sceneManager->getActivateCamera();
    if (!camera || !m_driver) return ray;

    const CDimension2d<int>& viewport = m_driver->getViewPort();
    // Without a viewport there is no screen to map the point from.
    if (viewport.width <= 0 || viewport.height <= 0) return ray;

    const CViewFrustum* f = camera->getViewFrustum();
    const Vector3df farLeftUp = f->getFarLeftUp();
    const Vector3df leftToRight = f->getFarRightUp() - farLeftUp;
    const Vector3df upToDown = f->getFarLeftDown() - farLeftUp;
    // The casts keep the fraction. In an 800 by 600 viewport the point (400, 150) gives dx 0.5 and
    // dy 0.25: half way across the far plane and a quarter of the way down.
    const float dx = static_cast<float>(point.x) / static_cast<float>(viewport.width);
    const float dy = static_cast<float>(point.y) / static_cast<float>(viewport.height);

    // An orthogonal view has parallel rays, so the start moves with the point just as the end
    // does. The screen centre, 0.5 and 0.5, starts at the camera position itself. In perspective
    // all rays share that start.
    if (camera->isOrthogonal())
        ray.start = f->cameraPosition + leftToRight * (dx - 0.5f) + upToDown * (dy - 0.5f);
    else
        ray.start = f->cameraPosition;
    ray.end = farLeftUp + leftToRight * dx + upToDown * dy;
    return ray;
}

ISceneNode* CSceneCollisionManager::getSceneNodeFromScreenCoordinatesBB(const CPoint2d<int>& point, int idMask,
                                                                        bool noDebug, ISceneNode* root) {
    const CLine3df ray = getRayFromScreenCoordinates(point, nullptr);
    if (ray.start == ray.end) return nullptr;
    return getSceneNodeFromRayBB(ray, idMask, noDebug, root);
}

ISceneNode* CSceneCollisionManager::getSceneNodeFromRayBB(const CLine3df& ray, int idMask, bool noDebug,
                                                          ISceneNode* root) {
    float bestDistance = kFarAway;
    ISceneNode* bestNode = nullptr;
    // The walk shortens its line at each hit, so it works on a copy and the caller's ray stays
    // whole. The root node itself is not tested, only what lies below it.
    CLine3df line(ray);
    if (!root && m_sceneManager) root = m_sceneManager->getRootSceneNode();
    if (root) getPickedNodeBB(root, line, idMask, noDebug, bestDistance, bestNode);
    return bestNode;
}

void CSceneCollisionManager::getPickedNodeBB(ISceneNode* node, CLine3df& ray, int idMask, bool noDebug,
                                             float& bestDistance, ISceneNode*& bestNode) {
    // Taken once, before hits start to move ray.end. The end is only moved along this direction,
    // so it stays valid for the whole loop.
    Vector3df rayVector = ray.end - ray.start;
    rayVector.normalize();

    for (CNode* it = node->FindFirstChild(); it; it = node->FindNextChild(it)) {
        ISceneNode* c = asSceneNode(it);
        // The continue also passes over the recursive call at the end of the loop, which is how
        // the whole subtree is left out.
        if (!c->getPickable() || !c->getVisible()) continue;

        CBox3d box = c->getBoundingBox();
        // Any factor other than 1 selects the fixed reduction below; its size is not used. The box
        // is still in object space here, so a maxEdge.y of 120 becomes 100 before the node's own
        // scale and rotation apply.
        if (c->getYRuduce() != 1.0f) {
            box.maxEdge.y /= 1.2f;
            box.maxEdge.z /= 1.2f;
            box.minEdge.x += 630.5f;
        }
        c->getAbsoluteTransformation().transformBox(box);

        // From inside, the box counts with the distance to where the ray leaves it. If that is 8,
        // bestDistance becomes 64, and a smaller object hit at distance 5 still wins with 25. A
        // large box around the camera thus does not hide what stands in it.
        if (box.isPointInside(ray.start)) {
            Vector3df v = ray.end - ray.start;
            v.normalize();
            const float d = distanceInsideBox(box, ray.start, v);
            const float d2 = d * d;
            if (d2 < bestDistance) {
                bestDistance = d2;
                bestNode = c;
                ray.end = ray.start + rayVector * std::sqrt(d2);
            }
        } else if (box.intersectsWithLine(ray)) {
            // The box is hit from outside. The line test gives no distance, so the faces turned
            // towards the start are intersected one by one.
            Vector3df edges[8];
            box.getEdges(edges);
            // Opposite faces come in pairs; their normals point out of the box.
            static const int faces[6][3] = {{0, 1, 5}, {6, 7, 3}, {2, 3, 1}, {4, 5, 7}, {1, 3, 7}, {2, 0, 4}};
            float bestBorder = kFarAway;
            float bestSq = kFarAway;
            for (int f = 0; f < 6; ++f) {
                CPlane3d plane;
                plane.setPlane(edges[faces[f][0]], edges[faces[f][1]], edges[faces[f][2]]);
                // A face that does not have the start in front of it is turned away and cannot be
                // where the ray enters.
                if (plane.classifyPointRelation(ray.start) != ISREL3D_FRONT) continue;

                Vector3df p;
                if (plane.getIntersectionWithLine(ray.start, rayVector, p)) {
                    const float s = ray.start.getDistanceFromSQ(p);
                    if (s < bestDistance) {
                        // border is the largest of the three per-axis distances from the hit point
                        // to the nearer side of the box, and the face with the smallest border is
                        // taken. In a box from 0 to 10 on each axis, (0, 4, 3) gives 0, 4 and 3,
                        // so 4, while (0, 18, 3) on the same plane gives 8.
                        const float bx = std::min(std::fabs(box.minEdge.x - p.x), std::fabs(box.maxEdge.x - p.x));
                        const float by = std::min(std::fabs(box.minEdge.y - p.y), std::fabs(box.maxEdge.y - p.y));
                        const float bz = std::min(std::fabs(box.minEdge.z - p.z), std::fabs(box.maxEdge.z - p.z));
                        const float border = std::max(bx, std::max(by, bz));
                        if (border < bestBorder) {
                            bestBorder = border;
                            bestSq = s;
                        }
                    }
                }
                // The start cannot be in front of both faces of a pair.
                if ((f & 1) == 0) ++f;
            }
            // bestBorder is still kFarAway when no face gave a hit nearer than the best so far;
            // the earlier result then stays.
            if (bestBorder < kFarAway) {
                bestDistance = bestSq;
                bestNode = c;
                ray.end = ray.start + rayVector * std::sqrt(bestSq);
            }
        }

        // Children are visited even if this node's box was missed, since a child may reach outside
        // its parent's box.
        getPickedNodeBB(c, ray, idMask, noDebug, bestDistance, bestNode);
    }
}

ISceneNode* CSceneCollisionManager::getSceneNodeAndCollisionPointFromRay(CLine3df ray, Vector3df& outPoint,
                                                                         CTriangle3df& outTriangle, int idMask,
                                                                         ISceneNode* root, bool noDebug) {
    // outPoint and outTriangle are written only on a hit, so they mean nothing when the result is
    // null. The ray came by value and may be shortened freely.
    float bestDistance = kFarAway;
    ISceneNode* bestNode = nullptr;
    if (!root && m_sceneManager) root = m_sceneManager->getRootSceneNode();
    if (root) getPickedNodeFromBBAndSelector(root, ray, idMask, noDebug, bestDistance, bestNode, outPoint, outTriangle);
    return bestNode;
}

void CSceneCollisionManager::getPickedNodeFromBBAndSelector(ISceneNode* node, CLine3df& ray, int idMask,
                                                            bool noDebug, float& bestDistance, ISceneNode*& bestNode,
                                                            Vector3df& bestPoint, CTriangle3df& bestTriangle) {
    for (CNode* it = node->FindFirstChild(); it; it = node->FindNextChild(it)) {
        ISceneNode* c = asSceneNode(it);
        ITriangleSelector* selector = c->getTriangleSelector();
        // A hidden node is not tested itself, but unlike in box picking its children are still
        // visited.
        if (selector && c->getVisible()) {
            Matrix4f inverse;
            // A node that cannot be brought back to object space is skipped with its subtree.
            if (!c->getAbsoluteTransformation().getInverse(inverse)) continue;

            // The bounding box is in object space, so a copy of the ray is taken there for the
            // cheap test. The triangle test then uses the untransformed ray, whose distances can
            // be compared between nodes.
            CLine3df objectRay(ray);
            inverse.transformVect(objectRay.start);
            inverse.transformVect(objectRay.end);
            const CBox3d box = c->getBoundingBox();

            Vector3df point;
            CTriangle3df triangle;
            const ISceneNode* hitNode = nullptr;
            if (box.intersectsWithLine(objectRay) && getCollisionPoint(ray, selector, point, triangle, hitNode)) {
                const float s = ray.start.getDistanceFromSQ(point);
                if (s < bestDistance) {
                    bestDistance = s;
                    bestNode = c;
                    bestPoint = point;
                    bestTriangle = triangle;
                    // Cutting the ray at the hit lets later box and triangle tests reject whatever
                    // lies behind it.
                    Vector3df v = ray.end - ray.start;
                    v.normalize();
                    ray.end = ray.start + v * std::sqrt(s);
                }
            }
        }
        getPickedNodeFromBBAndSelector(c, ray, idMask, noDebug, bestDistance, bestNode, bestPoint, bestTriangle);
    }
}

bool CSceneCollisionManager::getCollisionPoint(const CLine3df& ray, ITriangleSelector* selector, Vector3df& outPoint,
                                               CTriangle3df& outTriangle, const ISceneNode*& outNode) {
    if (!selector) return false;

    const int total = selector->getTriangleCount();
    if (total <= 0) return false;
    // The buffer grows when needed and is kept for the next query. Its used size must cover total
    // before the selector writes into it.
    if (m_triangles.allocated_size() < static_cast<uint32_t>(total)) m_triangles.reallocate(static_cast<uint32_t>(total));
    m_triangles.set_used(static_cast<uint32_t>(total));

    int cnt = 0;
    selector->getTriangles(m_triangles.pointer(), total, cnt, ray, nullptr);
    // Keeps the loop within the buffer whatever count the selector reports.
    if (cnt > total) cnt = total;

    Vector3df v = ray.end - ray.start;
    v.normalize();
    const float lengthSQ = ray.getLengthSQ();
    // lo and hi span the ray. A triangle with all three corners beyond the same side cannot touch
    // it and is dropped before the costlier intersection.
    const Vector3df lo(std::min(ray.start.x, ray.end.x), std::min(ray.start.y, ray.end.y),
                       std::min(ray.start.z, ray.end.z));
    const Vector3df hi(std::max(ray.start.x, ray.end.x), std::max(ray.start.y, ray.end.y),
                       std::max(ray.start.z, ray.end.z));

    float nearest = kFarAway;
    bool found = false;
    for (int i = 0; i < cnt; ++i) {
        const CTriangle3df& t = m_triangles[static_cast<uint32_t>(i)];
        if ((t.pointA.x < lo.x && t.pointB.x < lo.x && t.pointC.x < lo.x) ||
            (t.pointA.x > hi.x && t.pointB.x > hi.x && t.pointC.x > hi.x))
            continue;
        if ((t.pointA.y < lo.y && t.pointB.y < lo.y && t.pointC.y < lo.y) ||
            (t.pointA.y > hi.y && t.pointB.y > hi.y && t.pointC.y > hi.y))
            continue;
        if ((t.pointA.z < lo.z && t.pointB.z < lo.z && t.pointC.z < lo.z) ||
            (t.pointA.z > hi.z && t.pointB.z > hi.z && t.pointC.z > hi.z))
            continue;

        Vector3df p;
        if (!t.getIntersectionWithLine(ray.start, v, p)) continue;
        const float a = p.getDistanceFromSQ(ray.start);
        const float b = p.getDistanceFromSQ(ray.end);
        // The intersection is with the endless line, so this limits it to the segment. For a ray
        // of length 10, a hit at 4 gives 16 and 36, both below 100; one at 12 fails with 144, and
        // one 3 behind the start fails with 169. Hits exactly on either end do not count.
        if (a < lengthSQ && b < lengthSQ && a < nearest) {
            nearest = a;
            outTriangle = t;
            outPoint = p;
            // The index is the triangle's position in the list just returned by getTriangles, so
            // the selector has to be asked before it is queried again.
            outNode = selector->getSceneNodeForTriangle(static_cast<unsigned>(i));
            found = true;
        }
    }
    return found;
}

} // namespace GEngine
