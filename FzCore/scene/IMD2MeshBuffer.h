#pragma once
#include "FzCore/scene/IMeshBuffer.h"

namespace GEngine {

// A key-frame buffer: corners in triangle order as packed floats, drawn without indices.
class IMD2MeshBuffer : public IMeshBuffer {
public:
    ~IMD2MeshBuffer() override = default;

    // (s, t) per corner.
    virtual const float* getTextures() const = 0;
    // Null: key-frame meshes are drawn without normals.
    virtual const float* getNormals() const = 0;
};

} // namespace GEngine
