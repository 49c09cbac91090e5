#include "tools/respack/lib/Md2Writer.h"

#include <algorithm>
#include <cstring>

#include "FzCore/base/CByteWriter.h"

namespace respack {

std::string buildMd2(const Md2Model& model) {
    const int32_t vertexCount = model.frames.empty() ? 0 : static_cast<int32_t>(model.frames[0].vertices.size());
    const int32_t frameSize = 40 + 4 * vertexCount;
    const int32_t texCoordOffset = 68;
    const int32_t triangleOffset = texCoordOffset + 4 * static_cast<int32_t>(model.texCoords.size());
    const int32_t frameOffset = triangleOffset + 12 * static_cast<int32_t>(model.triangles.size());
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
        char name[16] = {};
        std::memcpy(name, f.name.data(), std::min<size_t>(f.name.size(), 15));
        w.bytes(name, 16);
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

Md2Model md2Box(int frames) {
    Md2Model m;
    m.skinWidth = 64;
    m.skinHeight = 64;
    m.texCoords = {{0, 0}, {63, 0}, {0, 63}, {63, 63}};
    // Faces as two triangles each over corners (bit 0 x, bit 1 y, bit 2 z).
    static const uint16_t kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                          {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : kFaces) {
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

Md2Model md2WithoutVertices() {
    Md2Model m;
    m.frames.emplace_back();
    return m;
}

} // namespace respack
