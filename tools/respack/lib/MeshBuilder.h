#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/respack/lib/Md2Writer.h"

// Builds MD2 meshes out of simple solids (boxes, cylinders, cones, ellipsoids,
// flat grids), each placed by a transform and mapped onto a rectangle of the
// skin. Coordinates are the engine's: y up. Animated meshes run the same build
// once per key frame with other transforms.
//
// Every solid turns its front faces outwards (a grid: upwards), wound counter-
// clockwise in the engine's right-handed axes, as the driver's back-face culling
// and meshes from the MD2 loader expect; a mirroring transform (negative
// determinant) turns them inside out.
namespace respack {

struct Vec3f {
    float x = 0, y = 0, z = 0;
};

// An affine transform: rotation and scale in the 3 x 3 part, then translation.
struct Transform {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Transform translate(float x, float y, float z);
    static Transform scale(float x, float y, float z);
    // Degrees, right-handed about the axis.
    static Transform rotateX(float degrees);
    static Transform rotateY(float degrees);
    static Transform rotateZ(float degrees);
    // this applied after other: (a * b)(p) = a(b(p)).
    Transform operator*(const Transform& other) const;
    Vec3f apply(const Vec3f& p) const;
};

// A rectangle of the skin in its own units (0 to 1), v from the picture's top.
struct SkinRect {
    float u = 0, v = 0, w = 1, h = 1;
};

// Skin rectangles of a box's faces: +x, -x, +y (top), -y (bottom), +z, -z.
struct BoxSkin {
    SkinRect face[6];
    static BoxSkin all(const SkinRect& r);
    // Top, bottom and sides from three rectangles.
    static BoxSkin sides(const SkinRect& top, const SkinRect& side, const SkinRect& bottom);
};

class MeshBuilder {
public:
    // Texture coordinates are written in units of this many skin pixels.
    static constexpr int kSkinUnits = 2048;

    int vertexCount() const { return static_cast<int>(m_positions.size()); }
    int triangleCount() const { return static_cast<int>(m_triangles.size()); }

    // An axis-aligned box from lo to hi, then transformed.
    void box(const Transform& t, Vec3f lo, Vec3f hi, const BoxSkin& skin);
    // A cylinder or cone standing on y = 0 up to height, radii at bottom and top;
    // the side wraps once around the side rectangle, the caps fill cap.
    void cylinder(const Transform& t, float bottomRadius, float topRadius, float height, int segments,
                  const SkinRect& side, const SkinRect& cap, bool caps = true);
    // An ellipsoid around the origin with the given radii; latitude runs down the
    // rectangle, longitude across it.
    void ellipsoid(const Transform& t, Vec3f radii, int segments, int rings, const SkinRect& skin);
    // A flat grid on y = 0 from (-sx/2, -sz/2) to (sx/2, sz/2) of n x n cells, the
    // whole rectangle stretched over it; heightAt lifts each grid point.
    void grid(const Transform& t, float sx, float sz, int n, const SkinRect& skin,
              const std::function<float(float x, float z)>& heightAt = nullptr);
    // A band of quads between two rings of points (the same count), closed into a
    // loop; u runs along the rings, v from the lower ring (bottom of the rectangle)
    // to the upper one. It faces away from the axis when the rings turn from +x
    // towards +z, as a cylinder's do.
    void band(const std::vector<Vec3f>& lower, const std::vector<Vec3f>& upper, const SkinRect& skin);

    // Free-form pieces: a vertex, a texture coordinate (skin units 0 to 1, v from
    // the top), and triangles or quads of their indices.
    int vertex(const Vec3f& p);
    int texCoord(float u, float v);
    void triangle(int a, int b, int c, int ta, int tb, int tc);
    // Two triangles a-b-c, a-c-d with the corners' texture coordinates.
    void quad(int a, int b, int c, int d, int ta, int tb, int tc, int td);
    // Turns the triangles from firstTriangle on to face the other way, mapping
    // unchanged: for a surface seen from inside, like a panorama around the eye.
    void turnInside(int firstTriangle);

    // The mesh as one MD2 frame: positions in file axes (z up), 8-bit quantised
    // over the frame's own box.
    Md2Frame frame(const std::string& name) const;
    // Texture coordinates and triangles (frame-independent).
    void fill(Md2Model& model) const;

private:
    std::vector<Vec3f> m_positions;
    std::vector<Md2TexCoord> m_texCoords;
    std::vector<Md2Triangle> m_triangles;
};

// Runs build once per frame on a fresh builder. Every run must make the same
// solids in the same order (so the vertex counts agree); false and a reason when
// they do not or when the mesh exceeds what MD2 holds.
bool buildMd2(int frames, const std::function<void(MeshBuilder&, int frame)>& build, Md2Model& out,
              std::string* error = nullptr);

} // namespace respack
