/*
 * Pins down the conventions of the small geometry types with hand-computed values: boxes,
 * segments, planes, triangles, rectangles, sizes and points. Borders count as inside for the box,
 * triangle and rectangle, and planes satisfy normal · p + D = 0. Tests are independent and build
 * their own shapes; queries that can fail return a bool and deliver the hit through reference
 * arguments, which are read only after success. EXPECT_EQ on vectors goes through their tolerant
 * comparison, whereas on plain floats it is exact.
 */
#include "FzCore/math/CBox3d.h"
#include "FzCore/math/CDimension2d.h"
#include "FzCore/math/CLine3d.h"
#include "FzCore/math/CPlane3d.h"
#include "FzCore/math/CPoint2d.h"
#include "FzCore/math/CTriangle3d.h"
#include "FzCore/math/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace GEngine;

TEST(CBox3d, PointsOnTheFaceAreInsideAndRepairSortsCorners) {
    const CBox3d box(Vector3df(0, 0, 0), Vector3df(1, 1, 1));
    EXPECT_TRUE(box.isPointInside(Vector3df(1, 0.5f, 0.5f)));
    EXPECT_TRUE(box.isPointInside(Vector3df(0, 0, 0)));
    EXPECT_TRUE(box.isPointInside(Vector3df(1, 1, 1)));
    EXPECT_FALSE(box.isPointInside(Vector3df(1.0001f, 0.5f, 0.5f)));
    EXPECT_FALSE(box.isPointInside(Vector3df(0.5f, -0.0001f, 0.5f)));

    // Only x is reversed here. Repair has to sort axis by axis, since swapping the two corners as
    // a whole would leave y and z reversed.
    CBox3d bad(Vector3df(1, 0, 0), Vector3df(0, 1, 1));
    bad.repair();
    EXPECT_EQ(bad.minEdge, Vector3df(0, 0, 0));
    EXPECT_EQ(bad.maxEdge, Vector3df(1, 1, 1));
}

TEST(CBox3d, AddInternalPointGrowsAxisByAxis) {
    CBox3d b(Vector3df(0, 0, 0));
    b.addInternalPoint(2, -1, 0);
    // One point can move both corners: -3 lowers the minimum x, while 4 and 5 raise the maximum y
    // and z. The minimum y of -1 from the earlier point stays.
    b.addInternalPoint(Vector3df(-3, 4, 5));
    EXPECT_EQ(b.minEdge, Vector3df(-3, -1, 0));
    EXPECT_EQ(b.maxEdge, Vector3df(2, 4, 5));
    // Reset drops the earlier extent and collapses the box to a single point, instead of growing
    // it to include (7, 7, 7).
    b.reset(7, 7, 7);
    EXPECT_EQ(b.minEdge, Vector3df(7, 7, 7));
    EXPECT_EQ(b.maxEdge, Vector3df(7, 7, 7));
}

TEST(CBox3d, EdgesCentreAndInterpolation) {
    const CBox3d b(Vector3df(0, 0, 0), Vector3df(2, 4, 6));
    EXPECT_EQ(b.getCenter(), Vector3df(1, 2, 3));
    // The caller supplies room for all eight corners. The index bits are not in x, y, z order, so
    // code that picks corners by number depends on the mapping checked below.
    Vector3df e[8];
    b.getEdges(e);
    EXPECT_EQ(e[0], b.minEdge);
    EXPECT_EQ(e[7], b.maxEdge);
    EXPECT_EQ(e[4], Vector3df(2, 0, 0)) << "bit 2: maximum x";
    EXPECT_EQ(e[1], Vector3df(0, 4, 0)) << "bit 0: maximum y";
    EXPECT_EQ(e[2], Vector3df(0, 0, 6)) << "bit 1: maximum z";

    const CBox3d other(Vector3df(10, 10, 10), Vector3df(20, 20, 20));
    // The factor weights the box the method is called on, not the argument: maximum x is 2 * 0.25
    // + 20 * 0.75 = 15.5. A factor of 1 would therefore give this box back.
    const CBox3d mix = b.getInterpolated(other, 0.25f); // this * 0.25 + other * 0.75
    EXPECT_EQ(mix.minEdge, Vector3df(7.5f, 7.5f, 7.5f));
    EXPECT_EQ(mix.maxEdge, Vector3df(15.5f, 16.0f, 16.5f));
}

TEST(CBox3d, LineIntersection) {
    const CBox3d box(Vector3df(-1, -1, -1), Vector3df(1, 1, 1));
    struct Case {
        CLine3df line;
        bool hits;
        const char* what;
    } cases[] = {
        {{{-5, 0, 0}, {5, 0, 0}}, true, "straight through"},
        {{{-5, 2, 0}, {5, 2, 0}}, false, "passes above"},
        {{{-5, 0, 0}, {-2, 0, 0}}, false, "ends before the box"},
        {{{-5, 0, 0}, {-1, 0, 0}}, true, "ends on the face"},
        {{{0, 0, 0}, {0.1f, 0.1f, 0.1f}}, true, "wholly inside"},
        {{{-3, -0.5f, 0}, {0.5f, 3, 0}}, false, "diagonal passing by the corner"},
        {{{-3, -1.1f, 0}, {1, 2.9f, 0}}, true, "diagonal cutting the corner"},
        {{{-3, -3, -3}, {3, 3, 3}}, true, "space diagonal"},
    };
    // The line is a segment with two ends, so stopping at x = -2 misses. The two diagonals need
    // more than an overlap of extents per axis: the first follows y = x + 2.5 and is at 1.5 when x
    // = -1, above the box; the second follows y = x + 1.9 and enters at 0.9.
    for (const Case& c : cases) EXPECT_EQ(box.intersectsWithLine(c.line), c.hits) << c.what;
}

TEST(CLine3d, MiddleAndLength) {
    const CLine3df l(Vector3df(0, 0, 0), Vector3df(3, 4, 0));
    EXPECT_EQ(l.getMiddle(), Vector3df(1.5f, 2, 0));
    EXPECT_FLOAT_EQ(l.getLength(), 5.0f);
    EXPECT_FLOAT_EQ(l.getLengthSQ(), 25.0f);
    EXPECT_EQ(l.getVector(), Vector3df(3, 4, 0));
}

TEST(CPlane3d, DefaultAndFromPoints) {
    const CPlane3d def;
    EXPECT_EQ(def.normal, Vector3df(0, 1, 0));
    EXPECT_EQ(def.D, 0.0f);
    // Comparing with 0.0f accepts either zero, so the sign has to be tested separately.
    EXPECT_TRUE(std::signbit(def.D)) << "negative zero";

    CPlane3d p;
    // Point order decides the facing: (p2 - p1) x (p3 - p1) = (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
    // Swapping the last two points would flip the normal and the sign of D.
    p.setPlane(Vector3df(0, 2, 0), Vector3df(0, 2, 1), Vector3df(1, 2, 0));
    EXPECT_EQ(p.normal, Vector3df(0, 1, 0));
    EXPECT_FLOAT_EQ(p.D, -2.0f);
}

TEST(CPlane3d, ClassifyUsesTheTolerance) {
    const CPlane3d p(Vector3df(0, 1, 0), 0.0f);
    struct Case {
        float y;
        EIntersectionRelation3D rel;
    } cases[] = {
        {5e-7f, ISREL3D_PLANAR}, {-5e-7f, ISREL3D_PLANAR}, {0.0f, ISREL3D_PLANAR},
        {2e-6f, ISREL3D_FRONT},  {-2e-6f, ISREL3D_BACK},   {3.0f, ISREL3D_FRONT},
    };
    // With the normal along y, the 4 and -9 do not affect the distance. The cases place the planar
    // band's limit between 5e-7 and 2e-6 on both sides.
    for (const Case& c : cases) EXPECT_EQ(p.classifyPointRelation(Vector3df(4, c.y, -9)), c.rel) << c.y;
}

TEST(CPlane3d, LineAndPlaneIntersections) {
    const CPlane3d floor(Vector3df(0, 1, 0), -2.0f); // y = 2
    Vector3df hit;
    ASSERT_TRUE(floor.getIntersectionWithLine(Vector3df(1, 10, 1), Vector3df(0, -1, 0), hit));
    EXPECT_EQ(hit, Vector3df(1, 2, 1));
    EXPECT_FALSE(floor.getIntersectionWithLine(Vector3df(0, 0, 0), Vector3df(1, 0, 0), hit)) << "parallel";

    const CPlane3d wallX(Vector3df(1, 0, 0), -3.0f); // x = 3
    const CPlane3d wallZ(Vector3df(0, 0, 1), 4.0f);  // z = -4
    Vector3df point, dir;
    ASSERT_TRUE(floor.getIntersectionWithPlane(wallX, point, dir));
    // The direction is the cross product of the normals, (0, 1, 0) x (1, 0, 0), so exchanging the
    // two planes would reverse it.
    EXPECT_EQ(dir, Vector3df(0, 0, -1));
    EXPECT_EQ(point, Vector3df(3, 2, 0));
    EXPECT_FALSE(floor.getIntersectionWithPlane(CPlane3d(Vector3df(0, 1, 0), 7.0f), point, dir)) << "parallel planes";

    Vector3df corner;
    ASSERT_TRUE(floor.getIntersectionWithPlanes(wallX, wallZ, corner));
    // Each plane fixes one coordinate: x = 3, y = 2, and z = -4 because D is the negated offset.
    EXPECT_EQ(corner, Vector3df(3, 2, -4));
}

TEST(CTriangle3d, InsideEdgesAndLineHits) {
    const CTriangle3df t(Vector3df(0, 0, 0), Vector3df(4, 0, 0), Vector3df(0, 4, 0));
    // The raw cross product (4, 0, 0) x (0, 4, 0) has twice the triangle's area as its length, so
    // callers needing a unit normal must normalise it.
    EXPECT_EQ(t.getNormal(), Vector3df(0, 0, 16)) << "not normalised";
    EXPECT_TRUE(t.isPointInside(Vector3df(1, 1, 0)));
    EXPECT_TRUE(t.isPointInside(Vector3df(2, 0, 0))) << "on an edge";
    EXPECT_TRUE(t.isPointInside(Vector3df(2, 2, 0))) << "on the hypotenuse";
    EXPECT_TRUE(t.isPointInside(Vector3df(4, 0, 0))) << "a corner";
    EXPECT_FALSE(t.isPointInside(Vector3df(3, 3, 0)));
    EXPECT_FALSE(t.isPointInside(Vector3df(-0.1f, 1, 0)));

    Vector3df out;
    // This query treats the triangle as an endless plane, so it accepts (10, 10, 0); the next one
    // adds the inside test and rejects the same line.
    ASSERT_TRUE(t.getIntersectionOfPlaneWithLine(Vector3df(10, 10, 5), Vector3df(0, 0, -1), out));
    EXPECT_EQ(out, Vector3df(10, 10, 0));
    EXPECT_FALSE(t.getIntersectionWithLine(Vector3df(10, 10, 5), Vector3df(0, 0, -1), out)) << "plane hit outside";
    // The direction need not have unit length: starting at z = 5 with step -2, the plane is
    // reached after 2.5 steps.
    ASSERT_TRUE(t.getIntersectionWithLine(Vector3df(1, 1, 5), Vector3df(0, 0, -2), out));
    EXPECT_EQ(out, Vector3df(1, 1, 0));
    EXPECT_FALSE(t.getIntersectionWithLine(Vector3df(1, 1, 5), Vector3df(1, 0, 0), out)) << "parallel";

    const CTriangle3df zero;
    EXPECT_EQ(zero.pointA, Vector3df(0, 0, 0));
    EXPECT_EQ(zero.pointC, Vector3df(0, 0, 0));
}

TEST(Rect, EdgesAreInsideAndSizesAreAbsolute) {
    const Rect r(10, 20, 30, 5); // x1, x2, y1, y2
    EXPECT_EQ(r.getWidth(), 10);
    // y1 is larger than y2, so the height is |5 - 30| = 25 rather than -25.
    EXPECT_EQ(r.getHeight(), 25);
    const Rect u(0, 10, 0, 20);
    EXPECT_TRUE(u.isPointInRect(10, 20)) << "x = x2 and y = y2";
    EXPECT_TRUE(u.isPointInRect(0, 0));
    EXPECT_FALSE(u.isPointInRect(11, 5));
    EXPECT_FALSE(u.isPointInRect(5, -1));
    const Rect zero;
    EXPECT_EQ(zero, Rect(0, 0, 0, 0));
    const Rect wide(INT32_MIN, INT32_MAX, 0, 0);
    // The true width is 2^32 - 1, too large for a signed 32-bit int, so the comparison is made on
    // the unsigned value.
    EXPECT_EQ(static_cast<uint32_t>(wide.getWidth()), 0xFFFFFFFFu) << "no overflow in the difference";
}

TEST(Dimension2dAndPoint2d, HoldTheirValues) {
    const CDimension2d<int> d(480, 320);
    EXPECT_EQ(d.width, 480);
    EXPECT_EQ(d.height, 320);
    EXPECT_EQ(CDimension2d<float>().width, 0.0f);
    const CPoint2d<int> p(3, -4);
    EXPECT_EQ(p + CPoint2d<int>(1, 1), CPoint2d<int>(4, -3));
}
