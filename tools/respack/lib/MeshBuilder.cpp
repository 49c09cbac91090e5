/*
 * Assembles meshes from simple shapes in the engine's axes (y up) and turns them into an Md2Model.
 * The shape methods append to the builder's vertex, texture coordinate and triangle lists, passing
 * indices into those lists between them. buildMd2 runs a callback on a fresh builder for each
 * frame, takes triangles and texture coordinates from frame 0 and only positions from later ones.
 * The callback must therefore add the same shapes in the same order in each frame, moving nothing
 * but vertices.
 */
#include "tools/respack/lib/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace respack {

namespace {

constexpr float kPi = 3.14159265358979f;

float radians(float degrees) { return degrees * kPi / 180.0f; }

} // namespace

// Sets only the last column and relies on a default Transform being the identity, as the other
// factories do.
Transform Transform::translate(float x, float y, float z) {
    Transform t;
    t.m[0][3] = x;
    t.m[1][3] = y;
    t.m[2][3] = z;
    return t;
}

Transform Transform::scale(float x, float y, float z) {
    Transform t;
    t.m[0][0] = x;
    t.m[1][1] = y;
    t.m[2][2] = z;
    return t;
}

// A positive angle turns +y towards +z: at 90 degrees (0, 1, 0) becomes (0, 0, 1).
Transform Transform::rotateX(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Transform t;
    t.m[1][1] = c;
    t.m[1][2] = -s;
    t.m[2][1] = s;
    t.m[2][2] = c;
    return t;
}

// A positive angle turns +z towards +x, so the sine signs are placed the other way round than in
// rotateX and rotateZ.
Transform Transform::rotateY(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Transform t;
    t.m[0][0] = c;
    t.m[0][2] = s;
    t.m[2][0] = -s;
    t.m[2][2] = c;
    return t;
}

Transform Transform::rotateZ(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Transform t;
    t.m[0][0] = c;
    t.m[0][1] = -s;
    t.m[1][0] = s;
    t.m[1][1] = c;
    return t;
}

// The right-hand transform acts first. translate(5, 0, 0) * scale(2, 2, 2) takes x = 1 to 7; the
// reverse order takes it to 12.
Transform Transform::operator*(const Transform& o) const {
    Transform r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        // The offset of o is turned and scaled by this transform before its own is added.
        r.m[i][3] = m[i][0] * o.m[0][3] + m[i][1] * o.m[1][3] + m[i][2] * o.m[2][3] + m[i][3];
    }
    return r;
}

Vec3f Transform::apply(const Vec3f& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

BoxSkin BoxSkin::all(const SkinRect& r) {
    BoxSkin s;
    for (SkinRect& f : s.face) f = r;
    return s;
}

// Faces 2 and 3 are +y and -y in the face table of MeshBuilder::box; the two orders must stay in
// step.
BoxSkin BoxSkin::sides(const SkinRect& top, const SkinRect& side, const SkinRect& bottom) {
    BoxSkin s = all(side);
    s.face[2] = top;
    s.face[3] = bottom;
    return s;
}

// Equal positions are not merged, so shapes added separately share no vertices.
int MeshBuilder::vertex(const Vec3f& p) {
    m_positions.push_back(p);
    return static_cast<int>(m_positions.size()) - 1;
}

int MeshBuilder::texCoord(float u, float v) {
    Md2TexCoord t;
    // The loader samples at (S + 0.5) / units; v counts from the picture's top.
    t.s = static_cast<int16_t>(std::lround(std::min(1.0f, std::max(0.0f, u)) * kSkinUnits - 0.5f));
    // Clamping pins a coordinate outside 0 to 1 to the edge of the skin.
    t.t = static_cast<int16_t>(std::lround(std::min(1.0f, std::max(0.0f, v)) * kSkinUnits - 0.5f));
    m_texCoords.push_back(t);
    return static_cast<int>(m_texCoords.size()) - 1;
}

// Indices are narrowed to 16 bits here; buildMd2 checks the vertex count only after the callback
// has returned.
void MeshBuilder::triangle(int a, int b, int c, int ta, int tb, int tc) {
    Md2Triangle t;
    t.vertex[0] = static_cast<uint16_t>(a);
    t.vertex[1] = static_cast<uint16_t>(b);
    t.vertex[2] = static_cast<uint16_t>(c);
    t.texCoord[0] = static_cast<uint16_t>(ta);
    t.texCoord[1] = static_cast<uint16_t>(tb);
    t.texCoord[2] = static_cast<uint16_t>(tc);
    m_triangles.push_back(t);
}

// Splits along a-c, and both halves keep the winding a, b, c, d. The corners should lie in order
// round the outline.
void MeshBuilder::quad(int a, int b, int c, int d, int ta, int tb, int tc, int td) {
    triangle(a, b, c, ta, tb, tc);
    triangle(a, c, d, ta, tc, td);
}

void MeshBuilder::box(const Transform& t, Vec3f lo, Vec3f hi, const BoxSkin& skin) {
    int v[8];
    // The bits of i choose hi over lo for x, y and z: corner 5 is (hi.x, lo.y, hi.z). Faces share
    // these 8 vertices but have 4 texture coordinates of their own. Faces point outwards only if
    // lo is below hi and t does not mirror.
    for (int i = 0; i < 8; ++i)
        v[i] = vertex(t.apply({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    // Corners of each face from the lower left of its skin rectangle, clockwise
    // seen from outside; the quad is wound the other way round, so that every face
    // turns its front (counter-clockwise in the engine's right-handed axes) outwards.
    static const int faces[6][4] = {
        {1, 5, 7, 3},  // +x
        {4, 0, 2, 6},  // -x
        {2, 3, 7, 6},  // +y
        {4, 5, 1, 0},  // -y
        {5, 4, 6, 7},  // +z
        {0, 1, 3, 2},  // -z
    };
    for (int f = 0; f < 6; ++f) {
        const SkinRect& r = skin.face[f];
        // From t0 the coordinates run lower left, lower right, upper right, upper left. The lower
        // edge is v + h because v grows downwards.
        const int t0 = texCoord(r.u, r.v + r.h), t1 = texCoord(r.u + r.w, r.v + r.h);
        const int t2 = texCoord(r.u + r.w, r.v), t3 = texCoord(r.u, r.v);
        quad(v[faces[f][0]], v[faces[f][3]], v[faces[f][2]], v[faces[f][1]], t0, t3, t2, t1);
    }
}

// Stands on y = 0 and rises along y before t is applied. With 8 segments and both caps it adds 16
// + 18 = 34 vertices and 16 + 16 = 32 triangles.
void MeshBuilder::cylinder(const Transform& t, float bottomRadius, float topRadius, float height, int segments,
                           const SkinRect& side, const SkinRect& cap, bool caps) {
    segments = std::max(3, segments);
    std::vector<Vec3f> lower, upper;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * i / segments;
        lower.push_back(t.apply({bottomRadius * std::cos(a), 0, bottomRadius * std::sin(a)}));
        upper.push_back(t.apply({topRadius * std::cos(a), height, topRadius * std::sin(a)}));
    }
    band(lower, upper, side);
    if (!caps) return;
    for (int end = 0; end < 2; ++end) {
        const float r = end ? topRadius : bottomRadius;
        // A cone's tip needs no cap. If a radius is above 0 in frame 0 and falls to 0 later, the
        // missing cap changes the counts and buildMd2 refuses that frame.
        if (r <= 0) continue;
        const int centre = vertex(t.apply({0, end ? height : 0.0f, 0}));
        const int tc = texCoord(cap.u + cap.w / 2, cap.v + cap.h / 2);
        std::vector<int> ring, tring;
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * kPi * i / segments;
            // The rim is added again instead of reusing the band's vertices, whose indices band
            // does not return.
            ring.push_back(vertex(t.apply({r * std::cos(a), end ? height : 0.0f, r * std::sin(a)})));
            // Maps the rim to the ellipse that just fits inside the cap rectangle.
            tring.push_back(texCoord(cap.u + cap.w * (0.5f + 0.5f * std::cos(a)),
                                     cap.v + cap.h * (0.5f + 0.5f * std::sin(a))));
        }
        for (int i = 0; i < segments; ++i) {
            const int j = (i + 1) % segments;
            // The two ends are wound in opposite directions, so the top faces up and the bottom
            // down.
            if (end)
                triangle(centre, ring[j], ring[i], tc, tring[j], tring[i]);
            else
                triangle(centre, ring[i], ring[j], tc, tring[i], tring[j]);
        }
    }
}

// Joins two closed rings point by point, the last point back to the first; surplus points of the
// longer ring are ignored. The outside faces out when the points run from +x towards +z, as in
// cylinder.
void MeshBuilder::band(const std::vector<Vec3f>& lower, const std::vector<Vec3f>& upper, const SkinRect& skin) {
    const size_t n = std::min(lower.size(), upper.size());
    if (n < 2) return;
    std::vector<int> lo, hi, tlo, thi;
    // One more column than points: the seam gets its own texture coordinates.
    for (size_t i = 0; i <= n; ++i) {
        const float u = skin.u + skin.w * static_cast<float>(i) / static_cast<float>(n);
        // With 8 points this makes 16 vertices but 9 columns of texture coordinates. Were column 0
        // reused at the seam, the last quad would squeeze the whole skin backwards into one
        // segment.
        if (i < n) {
            lo.push_back(vertex(lower[i]));
            hi.push_back(vertex(upper[i]));
        }
        tlo.push_back(texCoord(u, skin.v + skin.h));
        thi.push_back(texCoord(u, skin.v));
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        quad(lo[i], hi[i], hi[j], lo[j], tlo[i], thi[i], thi[i + 1], tlo[i + 1]);
    }
}

// With 8 segments and 4 rings this adds 2 + 3 * 8 = 26 vertices and 8 + 32 + 8 = 48 triangles.
void MeshBuilder::ellipsoid(const Transform& t, Vec3f radii, int segments, int rings, const SkinRect& skin) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    // Rings of vertices from the top pole down; the poles are single vertices
    // with one texture coordinate per column.
    std::vector<std::vector<int>> grid(rings + 1);
    for (int r = 0; r <= rings; ++r) {
        // phi runs from 0 at the top pole to pi at the bottom, so the height falls from +radii.y
        // to -radii.y.
        const float phi = kPi * r / rings;
        const int count = (r == 0 || r == rings) ? 1 : segments;
        for (int i = 0; i < count; ++i) {
            const float a = 2 * kPi * i / segments;
            grid[r].push_back(vertex(t.apply({radii.x * std::sin(phi) * std::cos(a), radii.y * std::cos(phi),
                                               radii.z * std::sin(phi) * std::sin(a)})));
        }
    }
    for (int r = 0; r < rings; ++r) {
        const float v0 = skin.v + skin.h * r / rings, v1 = skin.v + skin.h * (r + 1) / rings;
        for (int i = 0; i < segments; ++i) {
            const int j = (i + 1) % segments;
            const float u0 = skin.u + skin.w * i / segments, u1 = skin.u + skin.w * (i + 1) / segments;
            // A row of size 1 is a pole, where both columns use the same vertex.
            const int a = grid[r][grid[r].size() == 1 ? 0 : i], b = grid[r][grid[r].size() == 1 ? 0 : j];
            const int c = grid[r + 1][grid[r + 1].size() == 1 ? 0 : j];
            const int d = grid[r + 1][grid[r + 1].size() == 1 ? 0 : i];
            const int ta = texCoord(u0, v0), tb = texCoord(u1, v0), tc = texCoord(u1, v1), td = texCoord(u0, v1);
            // At a pole two corners of the cell coincide, so one triangle replaces the quad, half
            // of which would have no area.
            if (r == 0)
                triangle(a, c, d, ta, tc, td);
            else if (r == rings - 1)
                triangle(a, b, c, ta, tb, tc);
            else
                quad(a, b, c, d, ta, tb, tc, td);
        }
    }
}

// Makes an n by n sheet centred on the origin, facing +y. heightAt gets x and z before t is
// applied, and an empty function gives a flat sheet.
void MeshBuilder::grid(const Transform& t, float sx, float sz, int n, const SkinRect& skin,
                       const std::function<float(float, float)>& heightAt) {
    n = std::max(1, n);
    std::vector<int> v, tc;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = -sx / 2 + sx * i / n, z = -sz / 2 + sz * j / n;
            v.push_back(vertex(t.apply({x, heightAt ? heightAt(x, z) : 0.0f, z})));
            tc.push_back(texCoord(skin.u + skin.w * i / n, skin.v + skin.h * j / n));
        }
    // Vertices and texture coordinates were pushed row by row, so one index serves both lists: for
    // n = 4, at(1, 2) is 2 * 5 + 1 = 11.
    auto at = [n](int i, int j) { return j * (n + 1) + i; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            quad(v[a], v[b], v[c], v[d], tc[a], tc[b], tc[c], tc[d]);
        }
}

// Flips the triangles from firstTriangle to the end of the list. To turn a single shape, note the
// triangle count before adding it and call this before adding the next.
void MeshBuilder::turnInside(int firstTriangle) {
    for (size_t i = static_cast<size_t>(std::max(0, firstTriangle)); i < m_triangles.size(); ++i) {
        Md2Triangle& t = m_triangles[i];
        std::swap(t.vertex[1], t.vertex[2]);
        // Swapped along with the vertices, so that the corners keep their place on the skin.
        std::swap(t.texCoord[1], t.texCoord[2]);
    }
}

// Squeezes the positions into one byte per axis, using this frame's own bounds for the best
// resolution.
Md2Frame MeshBuilder::frame(const std::string& name) const {
    Md2Frame f;
    f.name = name;
    // File axes: x, then the engine's z, then the engine's height.
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool first = true;
    for (const Vec3f& p : m_positions) {
        const float q[3] = {p.x, p.z, p.y};
        for (int a = 0; a < 3; ++a) {
            // The first vertex sets the bounds; starting from zero would stretch them to include
            // the origin.
            lo[a] = first ? q[a] : std::min(lo[a], q[a]);
            hi[a] = first ? q[a] : std::max(hi[a], q[a]);
        }
        first = false;
    }
    for (int a = 0; a < 3; ++a) {
        // A range of -10 to 41 gives scale 51 / 255 = 0.2 and translate -10, so 0 is stored as 50.
        // A flat axis takes scale 1, which avoids dividing by zero below.
        f.scale[a] = hi[a] > lo[a] ? (hi[a] - lo[a]) / 255.0f : 1.0f;
        f.translate[a] = lo[a];
    }
    for (const Vec3f& p : m_positions) {
        const float q[3] = {p.x, p.z, p.y};
        uint8_t c[3];
        for (int a = 0; a < 3; ++a)
            c[a] = static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, (q[a] - lo[a]) / f.scale[a]))));
        Md2Vertex v;
        v.x = c[0];
        v.y = c[1];
        v.z = c[2];
        f.vertices.push_back(v);
    }
    return f;
}

// Leaves the frames alone; those are appended by buildMd2.
void MeshBuilder::fill(Md2Model& model) const {
    model.skinWidth = kSkinUnits;
    model.skinHeight = kSkinUnits;
    model.texCoords = m_texCoords;
    model.triangles = m_triangles;
}

// On failure out may already hold the frames built before the bad one, so use it only after true.
bool buildMd2(int frames, const std::function<void(MeshBuilder&, int frame)>& build, Md2Model& out,
              std::string* error) {
    out = Md2Model();
    if (frames < 1) frames = 1;
    for (int k = 0; k < frames; ++k) {
        MeshBuilder b;
        build(b, k);
        if (b.vertexCount() > 65535 || b.triangleCount() == 0) {
            if (error) *error = "a mesh needs 1 to 65535 vertices and at least one triangle";
            return false;
        }
        if (k == 0) {
            // Only the counts are compared. A frame with equal counts but other connections passes
            // and is drawn with the triangles of frame 0.
            b.fill(out);
        } else if (b.vertexCount() != static_cast<int>(out.frames[0].vertices.size()) ||
                   b.triangleCount() != static_cast<int>(out.triangles.size())) {
            if (error) *error = "frame " + std::to_string(k) + " has another shape than frame 0";
            return false;
        }
        out.frames.push_back(b.frame("frame" + std::to_string(k)));
    }
    return true;
}

} // namespace respack
