#pragma once
#include "FzCore/video/IKeyFrameVertices.h"
#include "FzCore/video/IMeshBuffer.h"

namespace GEngine {

// A key-frame buffer. Read through IMeshBuffer it is a plain triangle list: its
// corners in triangle order as packed floats, without indices. For drawing it also
// offers its shared vertices and the triangle list as 16-bit indices into them
// (IKeyFrameVertices, what the driver reads).
class IMD2MeshBuffer : public IMeshBuffer, public IKeyFrameVertices {
public:
    ~IMD2MeshBuffer() override = default;

    const IKeyFrameVertices* getKeyFrameVertices() const override { return this; }

    // (s, t) per corner.
    virtual const float* getTextures() const = 0;
};

} // namespace GEngine
