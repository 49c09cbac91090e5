/*
 * Builds meshes with MeshBuilder, turns them into MD2 bytes and loads those with the game's
 * loader, so most checks see what the game would draw. They cover extents, texture coordinates,
 * key frames and the side that triangles face. MD2 stores positions in 8 bits per axis, so
 * comparisons allow for about one step of the mesh's extent. Two tests work without the loader:
 * one on the triangle lists of the model, one on the transforms themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "FzCore/scene/CMD2MeshFileLoader.h"
#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/video/IMeshBuffer.h"
#include "tools/respack/lib/MeshBuilder.h"

using namespace respack;

namespace {

// The mesh as the game loads it.
struct Loaded {
    GEngine::IAnimatedMesh* mesh = nullptr;
    explicit Loaded(const Md2Model& model) {
        const std::string bytes = buildMd2(model);
        GEngine::CMD2MeshFileLoader loader;
        // The bytes and the loader go when the constructor ends, so the mesh has to stand on its
        // own. It stays null when the loader refuses the data; tests check that before using
        // buffer() or corners().
        mesh = loader.createMesh(bytes.data(), bytes.size());
    }
    ~Loaded() {
        if (mesh) mesh->release();
    }
    // The buffer follows the frame chosen with getFrameLoop(), so positions read here belong to
    // the latest choice.
    GEngine::IMeshBuffer* buffer() const { return mesh->getMeshBuffer(0); }
    unsigned corners() const { return buffer()->getIndexCount(); }
};

// Builds a model of one key frame for shapes that do not move. A failed build is reported here,
// and the model is returned all the same.
Md2Model single(const std::function<void(MeshBuilder&)>& build) {
    Md2Model m;
    EXPECT_TRUE(buildMd2(1, [&](MeshBuilder& b, int) { build(b); }, m));
    return m;
}

TEST(MeshBuilder, ABoxLoadsWithItsCornersInTheEnginesAxes) {
    const Md2Model model = single([](MeshBuilder& b) { b.box(Transform(), {-10, 0, -20}, {10, 30, 20}, BoxSkin()); });
    // Six faces of two triangles each; the loader then gives three indices per triangle, 36 in
    // all.
    EXPECT_EQ(model.triangles.size(), 12u);
    Loaded loaded(model);
    ASSERT_NE(loaded.mesh, nullptr);
    ASSERT_EQ(loaded.corners(), 36u);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (unsigned i = 0; i < loaded.corners(); ++i) {
        const GEngine::Vector3df p = loaded.buffer()->getPosition(i);
        const float v[3] = {p.x, p.y, p.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], v[a]);
            hi[a] = std::max(hi[a], v[a]);
        }
    }
    // y is up in the engine although the file keeps z up; one quantisation step
    // (a 255th of the extent) at most.
    EXPECT_NEAR(lo[0], -10, 0.1f);
    // The steps are 20/255 or about 0.08 in x, 30/255 or 0.12 in y and 40/255 or 0.16 in z. The
    // tolerances are set just above these.
    EXPECT_NEAR(hi[0], 10, 0.1f);
    EXPECT_NEAR(lo[1], 0, 0.15f);
    EXPECT_NEAR(hi[1], 30, 0.15f);
    EXPECT_NEAR(lo[2], -20, 0.2f);
    EXPECT_NEAR(hi[2], 20, 0.2f);
}

TEST(MeshBuilder, FacesSampleTheirOwnPartOfTheSkin) {
    // The -z face on the top right quarter of the skin, everything else on the
    // bottom left one.
    BoxSkin skin = BoxSkin::all({0, 0.5f, 0.5f, 0.5f});
    // Face 5 is the one towards -z. A region is given as left, top, width and height, with v
    // counted downwards from the top of the picture.
    skin.face[5] = {0.5f, 0, 0.5f, 0.5f};
    Loaded loaded(single([&](MeshBuilder& b) { b.box(Transform(), {-1, 0, -1}, {1, 2, 1}, skin); }));
    ASSERT_NE(loaded.mesh, nullptr);
    int front = 0;
    for (unsigned t = 0; t < loaded.corners(); t += 3) {
        // Side faces also have corners at z = -1, so a triangle belongs to the -z face only when
        // all three of its corners lie there.
        bool allFront = true;
        for (unsigned k = 0; k < 3; ++k) allFront &= std::fabs(loaded.buffer()->getPosition(t + k).z + 1) < 0.05f;
        for (unsigned k = 0; k < 3; ++k) {
            const GEngine::CPoint2df uv = loaded.buffer()->getTCoords(t + k);
            // The picture's rows reach GL bottom first: t = 1 - v.
            if (allFront) {
                // The face's v runs from 0 to 0.5, which becomes 1 to 0.5 after the flip, so both
                // coordinates are at least one half.
                EXPECT_GE(uv.x, 0.5f - 1e-3f);
                EXPECT_GE(uv.y, 0.5f - 1e-3f);
            } else {
                EXPECT_LE(uv.x, 0.5f + 1e-3f);
                EXPECT_LE(uv.y, 0.5f + 1e-3f);
            }
        }
        front += allFront;
    }
    EXPECT_EQ(front, 2) << "two triangles make the -z face";
}

TEST(MeshBuilder, KeyFramesMoveAndInterpolate) {
    Md2Model model;
    ASSERT_TRUE(buildMd2(2, [](MeshBuilder& b, int frame) {
        b.box(Transform::translate(frame * 8.0f, 0, 0), {0, 0, 0}, {4, 4, 4}, BoxSkin());
    }, model));
    ASSERT_EQ(model.frames.size(), 2u);
    Loaded loaded(model);
    ASSERT_NE(loaded.mesh, nullptr);
    EXPECT_EQ(loaded.mesh->getFrameCount(), 2u);
    auto minX = [&] {
        float x = 1e9f;
        for (unsigned i = 0; i < loaded.corners(); ++i) x = std::min(x, loaded.buffer()->getPosition(i).x);
        return x;
    };
    // Both ends of the loop are frame 1, so this is the second pose as it stands, with the box
    // moved by 8.
    ASSERT_TRUE(loaded.mesh->getFrameLoop(1, 1, 0.0f));
    EXPECT_NEAR(minX(), 8, 0.05f);
    // A quarter of the way from frame 0 to frame 1 puts the left side at 0.25 * 8 = 2.
    ASSERT_TRUE(loaded.mesh->getFrameLoop(0, 1, 0.25f));
    EXPECT_NEAR(minX(), 2, 0.05f);
}

TEST(MeshBuilder, FramesOfAnotherShapeAreRefused) {
    Md2Model model;
    std::string error;
    EXPECT_FALSE(buildMd2(2, [](MeshBuilder& b, int frame) {
        b.box(Transform(), {0, 0, 0}, {1, 1, 1}, BoxSkin());
        // Frame 1 has 24 triangles against 12 in frame 0. Key frames share one triangle list and
        // may differ only in positions, so the build must fail and name the frame.
        if (frame == 1) b.box(Transform(), {2, 0, 0}, {3, 1, 1}, BoxSkin());
    }, model, &error));
    EXPECT_NE(error.find("frame 1"), std::string::npos) << error;
    EXPECT_FALSE(buildMd2(1, [](MeshBuilder&, int) {}, model, &error)) << "an empty mesh";
}

TEST(MeshBuilder, SolidsStayWithinTheirShapes) {
    // A cone standing on the ground, an ellipsoid and a lifted grid.
    Loaded cone(single([](MeshBuilder& b) { b.cylinder(Transform(), 10, 0, 20, 8, {}, {}, true); }));
    ASSERT_NE(cone.mesh, nullptr);
    for (unsigned i = 0; i < cone.corners(); ++i) {
        const GEngine::Vector3df p = cone.buffer()->getPosition(i);
        // The radius shrinks evenly from 10 on the ground to 0 at a height of 20: at height 5 it
        // is 7.5. Flat sides lie inside the round shape, so only an upper limit is checked.
        const float radiusAtHeight = 10 * (1 - p.y / 20);
        EXPECT_LE(std::hypot(p.x, p.z), radiusAtHeight + 0.2f);
    }
    Loaded ball(single([](MeshBuilder& b) { b.ellipsoid(Transform::translate(0, 5, 0), {4, 5, 6}, 8, 5, {}); }));
    ASSERT_NE(ball.mesh, nullptr);
    for (unsigned i = 0; i < ball.corners(); ++i) {
        const GEngine::Vector3df p = ball.buffer()->getPosition(i);
        // The ellipsoid's equation about its middle (0, 5, 0): it gives 1 for a point on the
        // surface, so corners are checked from both sides.
        const float e = (p.x / 4) * (p.x / 4) + ((p.y - 5) / 5) * ((p.y - 5) / 5) + (p.z / 6) * (p.z / 6);
        EXPECT_NEAR(e, 1.0f, 0.06f);
    }
    Loaded grid(single([](MeshBuilder& b) { b.grid(Transform(), 10, 10, 2, {}, [](float x, float) { return x; }); }));
    ASSERT_NE(grid.mesh, nullptr);
    // Two by two cells, two triangles a cell and three corners a triangle: 24.
    EXPECT_EQ(grid.corners(), 2u * 2 * 2 * 3);
    for (unsigned i = 0; i < grid.corners(); ++i) {
        const GEngine::Vector3df p = grid.buffer()->getPosition(i);
        // The height function returns x, so the loaded height has to equal x at each corner.
        EXPECT_NEAR(p.y, p.x, 0.1f);
    }
}

// Front faces are counter-clockwise in the engine's right-handed axes (what back-
// face culling keeps). For every triangle of the mesh as the game loads it: does
// its front point the way `outward` says at its centre?
struct Winding {
    int facing = 0, away = 0;
};

Winding windingOf(const Loaded& loaded, const std::function<GEngine::Vector3df(const GEngine::Vector3df&)>& outward) {
    Winding w;
    for (unsigned i = 0; i + 2 < loaded.corners(); i += 3) {
        const GEngine::Vector3df a = loaded.buffer()->getPosition(i), b = loaded.buffer()->getPosition(i + 1),
                                 c = loaded.buffer()->getPosition(i + 2);
        // The cross product points to the side from which a, b, c run counter-clockwise. Its
        // length is twice the triangle's area, which is why slivers can be told by it.
        const GEngine::Vector3df n = (b - a).crossProduct(c - a);
        // Slivers flattened by the 8-bit positions show no side.
        if (n.getLength() < 1e-3f) continue;
        const GEngine::Vector3df centre = (a + b + c) * (1.0f / 3.0f);
        // Only the sign matters, so `outward` need not return a unit vector. A triangle at right
        // angles to that direction gives zero and counts as facing away.
        if (n.dotProduct(outward(centre)) > 0)
            ++w.facing;
        else
            ++w.away;
    }
    return w;
}

TEST(MeshBuilder, EverySolidFacesOutwards) {
    using GEngine::Vector3df;
    // Pointing away from an inner point is a fair test for closed convex solids. Shapes open at
    // the ends use the direction from the axis, and grids simply point up.
    const auto from = [](Vector3df middle) { return [middle](const Vector3df& p) { return p - middle; }; };
    const auto fromAxis = [](float x, float z) { return [x, z](const Vector3df& p) { return Vector3df(p.x - x, 0, p.z - z); }; };
    const auto up = [](const Vector3df&) { return Vector3df(0, 1, 0); };
    // Applied from right to left: the tilt about x, then the turn about y, then the move. The
    // moved middle is worked out with the same transform, so the two cannot drift apart.
    const Transform turned = Transform::translate(30, 5, -40) * Transform::rotateY(35) * Transform::rotateX(20);
    const Vec3f turnedMiddle = turned.apply({0, 10, 0});
    struct Case {
        const char* what;
        std::function<void(MeshBuilder&)> build;
        std::function<Vector3df(const Vector3df&)> outward;
    };
    const std::vector<Case> cases = {
        {"box", [](MeshBuilder& b) { b.box(Transform(), {-10, 0, -20}, {10, 30, 20}, BoxSkin()); }, from({0, 15, 0})},
        {"turned box", [&](MeshBuilder& b) { b.box(turned, {-10, 0, -10}, {10, 20, 10}, BoxSkin()); },
         from({turnedMiddle.x, turnedMiddle.y, turnedMiddle.z})},
        {"cylinder with caps", [](MeshBuilder& b) { b.cylinder(Transform(), 10, 8, 30, 8, {}, {}, true); },
         from({0, 15, 0})},
        {"cone", [](MeshBuilder& b) { b.cylinder(Transform(), 12, 0, 24, 6, {}, {}, true); }, from({0, 6, 0})},
        {"open cylinder", [](MeshBuilder& b) { b.cylinder(Transform(), 10, 10, 30, 12, {}, {}, false); },
         fromAxis(0, 0)},
        {"turned cylinder", [&](MeshBuilder& b) { b.cylinder(turned, 10, 10, 20, 10, {}, {}, true); },
         from({turnedMiddle.x, turnedMiddle.y, turnedMiddle.z})},
        {"ellipsoid", [](MeshBuilder& b) { b.ellipsoid(Transform::translate(0, 5, 0), {8, 10, 12}, 10, 6, {}); },
         from({0, 5, 0})},
        {"grid", [](MeshBuilder& b) { b.grid(Transform(), 40, 30, 3, {}); }, up},
        {"lifted grid", [](MeshBuilder& b) { b.grid(Transform(), 40, 40, 4, {}, [](float x, float z) { return 0.2f * (x + z); }); },
         up},
        {"band of a cylinder's rings",
         [](MeshBuilder& b) {
             // Point i of the lower ring lies straight below point i of the upper one, since a
             // band joins its two rings by index.
             std::vector<Vec3f> lower, upper;
             for (int i = 0; i < 16; ++i) {
                 const float a = 2 * 3.14159265f * i / 16;
                 lower.push_back({40 * std::cos(a), 0, 40 * std::sin(a)});
                 upper.push_back({40 * std::cos(a), 25, 40 * std::sin(a)});
             }
             b.band(lower, upper, {});
         },
         fromAxis(0, 0)},
        {"band turned inside",
         [](MeshBuilder& b) {
             std::vector<Vec3f> lower, upper;
             for (int i = 0; i < 16; ++i) {
                 const float a = 2 * 3.14159265f * i / 16;
                 lower.push_back({40 * std::cos(a), 0, 40 * std::sin(a)});
                 upper.push_back({40 * std::cos(a), 25, 40 * std::sin(a)});
             }
             b.box(Transform(), {-1, 0, -1}, {1, 1, 1}, BoxSkin());
             // turnInside() works from this triangle to the last one made so far. Taking the count
             // before the band spares the first box, and the second box is safe by being added
             // afterwards.
             const int first = b.triangleCount();
             b.band(lower, upper, {});
             b.turnInside(first);
             // The box made before stays as it was: only the band counts here.
             b.box(Transform(), {-1, 0, -1}, {1, 1, 1}, BoxSkin());
         },
         [](const Vector3df& p) {
             // Corners of the small boxes lie within 1.5 of the axis and the band about 40 away,
             // so a limit of 5 separates them clearly.
             const float r = std::hypot(p.x, p.z);
             // The small boxes face away from their middle, the band towards the axis.
             return r < 5 ? Vector3df(p.x, p.y - 0.5f, p.z) : Vector3df(-p.x, 0, -p.z);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded loaded(single(c.build));
        ASSERT_NE(loaded.mesh, nullptr);
        const Winding w = windingOf(loaded, c.outward);
        // If every triangle were skipped as a sliver, the check for none facing away would pass
        // without proving anything.
        EXPECT_GT(w.facing, 0);
        EXPECT_EQ(w.away, 0) << w.facing << " triangles face outwards";
    }
}

TEST(MeshBuilder, MeshesFromOutsideWindTheSameWayAfterTheLoader) {
    // The barrel's file is written with z up and the loader swaps the axes; its
    // sides still face away from its axis, as the built solids do.
    Loaded barrel(md2Barrel(1));
    ASSERT_NE(barrel.mesh, nullptr);
    // The direction has no upward part, so this suits a mesh of sides. A flat cap would give a
    // product of zero and be counted as facing away.
    const Winding w = windingOf(barrel, [](const GEngine::Vector3df& p) { return GEngine::Vector3df(p.x, 0, p.z); });
    EXPECT_GT(w.facing, 0);
    EXPECT_EQ(w.away, 0);
}

TEST(MeshBuilder, TurningInsideKeepsTheMapping) {
    const auto build = [](bool inside) {
        return single([inside](MeshBuilder& b) {
            b.box(Transform(), {0, 0, 0}, {4, 4, 4}, BoxSkin());
            // Starting from triangle 0 turns the whole box.
            if (inside) b.turnInside(0);
        });
    };
    const Md2Model out = build(false), in = build(true);
    ASSERT_EQ(out.triangles.size(), in.triangles.size());
    for (size_t t = 0; t < out.triangles.size(); ++t) {
        // The same corners, each with its own texture coordinate, the other way round.
        EXPECT_EQ(in.triangles[t].vertex[0], out.triangles[t].vertex[0]);
        // Swapping the last two corners reverses the winding while the first stays put. Texture
        // coordinates must move with their corners, or the picture would be distorted on the
        // turned faces.
        EXPECT_EQ(in.triangles[t].vertex[1], out.triangles[t].vertex[2]);
        EXPECT_EQ(in.triangles[t].vertex[2], out.triangles[t].vertex[1]);
        EXPECT_EQ(in.triangles[t].texCoord[1], out.triangles[t].texCoord[2]);
        EXPECT_EQ(in.triangles[t].texCoord[2], out.triangles[t].texCoord[1]);
    }
}

TEST(MeshBuilder, TransformsCompose) {
    // The rightmost transform is applied first. In the opposite order (1, 0, 0) would end at (6,
    // 4, -4) and not at (1, 2, 1).
    const Transform t = Transform::translate(1, 2, 3) * Transform::rotateY(90) * Transform::scale(2, 2, 2);
    const Vec3f p = t.apply({1, 0, 0});
    // Scaled to (2, 0, 0), turned about y to (0, 0, -2), then moved.
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
    EXPECT_NEAR(p.z, 1, 1e-5f);
}

} // namespace
