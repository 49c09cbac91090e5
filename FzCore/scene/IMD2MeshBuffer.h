#pragma once
#include "FzCore/scene/IMeshBuffer.h"

namespace GEngine {

// A key-frame buffer. Read through IMeshBuffer it is a plain triangle list: its
// corners in triangle order as packed floats, without indices. For drawing it also
// offers its shared vertices (one per distinct pair of MD2 vertex and texture
// coordinate) and the triangle list as 16-bit indices into them.
class IMD2MeshBuffer : public IMeshBuffer {
public:
    ~IMD2MeshBuffer() override = default;

    const IMD2MeshBuffer* getMD2Buffer() const override { return this; }

    // (s, t) per corner.
    virtual const float* getTextures() const = 0;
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
