/*
 * Serialises a key-frame mesh to MD2 bytes and makes small models to feed to that serialiser.
 * buildMd2 works out the section offsets first and then writes the sections in exactly that order,
 * so a change to a section's size or place must be made in both halves. The md2... functions only
 * fill an Md2Model; nothing is serialised until it is passed to buildMd2.
 */
#include "tools/respack/lib/Md2Writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "FzCore/base/CByteWriter.h"

namespace respack {

std::string buildMd2(const Md2Model& model) {
    // The header has room for one vertex count and one frame size, so frame 0 decides for the
    // whole mesh.
    const int32_t vertexCount = model.frames.empty() ? 0 : static_cast<int32_t>(model.frames[0].vertices.size());
    // 24 bytes of scale and translate plus 16 of name make 40, then 4 bytes follow per vertex.
    const int32_t frameSize = 40 + 4 * vertexCount;
    const int32_t texCoordOffset = 68;
    const int32_t triangleOffset = texCoordOffset + 4 * static_cast<int32_t>(model.texCoords.size());
    const int32_t frameOffset = triangleOffset + 12 * static_cast<int32_t>(model.triangles.size());
    // For md2Box() with two frames: triangles at 68 + 16 = 84, frames at 84 + 144 = 228, frame
    // size 40 + 32 = 72, end at 228 + 144 = 372.
    const int32_t end = frameOffset + frameSize * static_cast<int32_t>(model.frames.size());

    GEngine::CByteWriter w;
    w.str("IDP2");
    w.i32le(8);
    w.i32le(model.skinWidth);
    w.i32le(model.skinHeight);
    w.i32le(frameSize);
    w.i32le(0); // skins
    w.i32le(vertexCount);
    w.i32le(static_cast<int32_t>(model.texCoords.size()));
    w.i32le(static_cast<int32_t>(model.triangles.size()));
    w.i32le(0); // GL commands
    w.i32le(static_cast<int32_t>(model.frames.size()));
    w.i32le(68); // skins offset
    w.i32le(texCoordOffset);
    w.i32le(triangleOffset);
    w.i32le(frameOffset);
    w.i32le(end); // GL commands offset
    w.i32le(end);
    for (const Md2TexCoord& tc : model.texCoords) {
        w.u16le(static_cast<uint16_t>(tc.s));
        w.u16le(static_cast<uint16_t>(tc.t));
    }
    for (const Md2Triangle& tri : model.triangles) {
        for (uint16_t v : tri.vertex)
            w.u16le(v);
        for (uint16_t t : tri.texCoord)
            w.u16le(t);
    }
    for (const Md2Frame& f : model.frames) {
        for (float s : f.scale)
            w.f32le(s);
        for (float t : f.translate)
            w.f32le(t);
        // Copying at most 15 characters into a zeroed array keeps the name terminated.
        char name[16] = {};
        std::memcpy(name, f.name.data(), std::min<size_t>(f.name.size(), 15));
        w.bytes(name, 16);
        // Shorter frames are filled up with zero vertices and longer ones cut, so that the frame
        // takes exactly frameSize bytes and the next one starts where a reader expects it.
        for (int32_t i = 0; i < vertexCount; ++i) {
            const Md2Vertex v = i < static_cast<int32_t>(f.vertices.size()) ? f.vertices[static_cast<size_t>(i)]
                                                                            : Md2Vertex();
            w.u8(v.x);
            w.u8(v.y);
            w.u8(v.z);
            w.u8(v.normal);
        }
    }
    return w.take();
}

// Scale stays at its default of 1, so the vertex bytes 0 and 10 are also the positions; only
// translate differs between frames.
Md2Model md2Box(int frames) {
    Md2Model m;
    m.skinWidth = 64;
    m.skinHeight = 64;
    m.texCoords = {{0, 0}, {63, 0}, {0, 63}, {63, 63}};
    // Faces as two triangles each over corners (bit 0 x, bit 1 y, bit 2 z).
    static const uint16_t kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                          {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : kFaces) {
        // The face is split along the diagonal from its first to its third corner. Texture
        // coordinates go round the skin as 0, 1, 3, 2, matching the order of the face's corners.
        Md2Triangle a, b;
        a.vertex[0] = f[0], a.vertex[1] = f[1], a.vertex[2] = f[2];
        a.texCoord[0] = 0, a.texCoord[1] = 1, a.texCoord[2] = 3;
        b.vertex[0] = f[0], b.vertex[1] = f[2], b.vertex[2] = f[3];
        b.texCoord[0] = 0, b.texCoord[1] = 3, b.texCoord[2] = 2;
        m.triangles.push_back(a);
        m.triangles.push_back(b);
    }
    for (int k = 0; k < std::max(frames, 1); ++k) {
        Md2Frame frame;
        frame.translate[0] = 5.0f * static_cast<float>(k);
        frame.name = "walk" + std::to_string(k);
        for (uint8_t c = 0; c < 8; ++c) {
            Md2Vertex v;
            v.x = (c & 1) ? 10 : 0;
            v.y = (c & 2) ? 10 : 0;
            v.z = (c & 4) ? 10 : 0;
            frame.vertices.push_back(v);
        }
        m.frames.push_back(frame);
    }
    return m;
}

Md2Model md2SingleTriangle() {
    Md2Model m;
    // The skin keeps its default size of 256 x 256, so 255 is the last texel.
    m.texCoords = {{0, 0}, {255, 0}, {0, 255}};
    Md2Triangle t;
    t.vertex[0] = 0, t.vertex[1] = 1, t.vertex[2] = 2;
    t.texCoord[0] = 0, t.texCoord[1] = 1, t.texCoord[2] = 2;
    m.triangles.push_back(t);
    Md2Frame frame;
    frame.name = "still";
    Md2Vertex a, b, c;
    a.x = 0, a.y = 0, a.z = 0;
    b.x = 10, b.y = 0, b.z = 0;
    c.x = 0, c.y = 10, c.z = 20;
    frame.vertices = {a, b, c};
    m.frames.push_back(frame);
    return m;
}

Md2Model md2Barrel(int frames) {
    constexpr int kSegments = 12, kRings = 4;
    constexpr double kPi = 3.14159265358979323846;
    frames = std::max(frames, 1);
    Md2Model m;
    m.skinWidth = 64;
    m.skinHeight = 64;
    // Integer steps over a 64-texel skin: column 1 is at 63 / 12 = 5, column 12 at 63, and the
    // rows are at 0, 21, 42 and 63.
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s <= kSegments; ++s)
            m.texCoords.push_back({static_cast<int16_t>(s * 63 / kSegments), static_cast<int16_t>(r * 63 / (kRings - 1))});
    // Corners a (ring r, segment s), b (r, s + 1), c (r + 1, s + 1), d (r + 1, s).
    // The file's axes are mirrored into the engine's, so the order that faces
    // outwards there is a, c, b and a, d, c.
    for (int r = 0; r + 1 < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // Vertices wrap at the seam while skin columns do not: for ring 1, segment 12 the
            // vertex is 12 again, but the skin index is 13 + 12 = 25.
            const auto vertex = [](int ring, int seg) { return static_cast<uint16_t>(ring * kSegments + seg % kSegments); };
            const auto skin = [](int ring, int seg) { return static_cast<uint16_t>(ring * (kSegments + 1) + seg); };
            Md2Triangle t1, t2;
            t1.vertex[0] = vertex(r, s), t1.vertex[1] = vertex(r + 1, s + 1), t1.vertex[2] = vertex(r, s + 1);
            t1.texCoord[0] = skin(r, s), t1.texCoord[1] = skin(r + 1, s + 1), t1.texCoord[2] = skin(r, s + 1);
            t2.vertex[0] = vertex(r, s), t2.vertex[1] = vertex(r + 1, s), t2.vertex[2] = vertex(r + 1, s + 1);
            t2.texCoord[0] = skin(r, s), t2.texCoord[1] = skin(r + 1, s), t2.texCoord[2] = skin(r + 1, s + 1);
            m.triangles.push_back(t1);
            m.triangles.push_back(t2);
        }
    for (int f = 0; f < frames; ++f) {
        // The phase stops one step short of a full turn, so playing frame 0 after the last frame
        // continues the cycle without a repeated pose.
        const double phase = 2 * kPi * f / frames;
        Md2Frame frame;
        // Bytes 0..255 cover -32..31.75 across and 0..63.75 up.
        frame.scale[0] = frame.scale[1] = frame.scale[2] = 0.25f;
        frame.translate[0] = frame.translate[1] = -32.0f;
        frame.name = "sway" + std::to_string(f);
        for (int r = 0; r < kRings; ++r) {
            // Adding r shifts the rings by one radian against each other; the radius stays within
            // 7 to 13.
            const double radius = 10.0 + 3.0 * std::sin(phase + r);
            // The bottom ring stays in place and the top one moves by up to 4.
            const double sway = 4.0 * std::sin(phase) * r / (kRings - 1);
            for (int s = 0; s < kSegments; ++s) {
                const double angle = 2 * kPi * s / kSegments;
                const auto byte = [](double v) {
                    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
                };
                Md2Vertex v;
                // Inverts the frame's scale and translate: position 10 is stored as (10 + 32) * 4
                // = 168, and 168 * 0.25 - 32 = 10.
                v.x = byte((radius * std::cos(angle) + sway + 32.0) * 4.0);
                v.y = byte((radius * std::sin(angle) + 32.0) * 4.0);
                // Rings are 8 units apart, stored as 0, 32, 64 and 96.
                v.z = byte(r * 8.0 * 4.0);
                frame.vertices.push_back(v);
            }
        }
        m.frames.push_back(frame);
    }
    return m;
}

// With no texture coordinates or triangles either, the offsets of those sections and of the frames
// all come out as 68.
Md2Model md2WithoutVertices() {
    Md2Model m;
    m.frames.emplace_back();
    return m;
}

} // namespace respack
