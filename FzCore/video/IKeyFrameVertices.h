#pragma once

namespace GEngine {

// What the driver draws of a key-frame buffer: its vertices shared between
// triangles (one per distinct pair of key-frame vertex and texture coordinate) in
// the current frame state, and the triangle list as 16-bit indices into them.
// The scene's key-frame buffers implement it; the driver knows nothing else of
// them.
class IKeyFrameVertices {
public:
    virtual ~IKeyFrameVertices() = default;

    // Null: key-frame meshes are drawn without normals.
    virtual const float* getNormals() const = 0;

    virtual unsigned getSharedVertexCount() const = 0;
    // (x, y, z) per shared vertex in the current frame state.
    virtual const float* getSharedPositions() const = 0;
    // (s, t) per shared vertex.
    virtual const float* getSharedTexCoords() const = 0;
    // Three per triangle, into the shared vertices; null when they would be too many
    // for 16-bit indices: then nothing is shared and shared vertex i is corner i.
    virtual const unsigned short* getTriangleIndices() const = 0;
};

} // namespace GEngine
