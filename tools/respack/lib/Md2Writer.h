#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes MD2 key-frame meshes: the 68-byte header, texture coordinates, triangles
// and frames (no skins, no GL commands).
namespace respack {

struct Md2TexCoord {
    int16_t s = 0;
    int16_t t = 0;
};

struct Md2Triangle {
    uint16_t vertex[3] = {0, 0, 0};
    uint16_t texCoord[3] = {0, 0, 0};
};

struct Md2Vertex {
    uint8_t x = 0, y = 0, z = 0;
    uint8_t normal = 0;
};

// Vertex v of the frame is at (x * scale + translate) per axis, Z up.
struct Md2Frame {
    float scale[3] = {1, 1, 1};
    float translate[3] = {0, 0, 0};
    std::string name; // up to 15 characters are kept
    std::vector<Md2Vertex> vertices;
};

struct Md2Model {
    int32_t skinWidth = 256;
    int32_t skinHeight = 256;
    std::vector<Md2TexCoord> texCoords;
    std::vector<Md2Triangle> triangles;
    std::vector<Md2Frame> frames;
};

// The MD2 bytes. Every frame should have the same vertex count (the first frame's
// count is written to the header).
std::string buildMd2(const Md2Model& model);

// Offsets of the header fields, for tests that damage a mesh on purpose.
namespace md2 {
constexpr size_t kSkinWidth = 8, kSkinHeight = 12, kFrameSize = 16, kVertexCount = 24, kTexCoordCount = 28,
                 kTriangleCount = 32, kFrameCount = 40, kTexCoordOffset = 48, kTriangleOffset = 52,
                 kFrameOffset = 56, kHeaderSize = 68;
} // namespace md2

// Small meshes to build fixtures from.
// A unit-ish box (vertices 0..10 on every axis) of 8 corners and 12 triangles; with
// two or more frames the box walks: frame k is moved by 5k along x.
Md2Model md2Box(int frames = 2);
// One triangle in a single frame.
Md2Model md2SingleTriangle();
// An open barrel standing on the origin (the file's z is its height): 12 segments
// round and 4 rings high, 48 vertices and 72 triangles facing outwards, skin
// coordinates on 13 columns so the seam gets its own (52 in all, 64x64 skin).
// Over the frames it breathes (ring radii) and sways (upper rings along x), one
// full cycle in `frames` frames.
Md2Model md2Barrel(int frames = 20);
// A single frame with no vertices and no triangles: header and frame header only
// (108 bytes), which readers must refuse.
Md2Model md2WithoutVertices();

} // namespace respack
