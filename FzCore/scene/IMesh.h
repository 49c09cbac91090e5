#pragma once
#include "FzCore/base/CRefBase.h"
#include "FzCore/math/CBox3d.h"

namespace GEngine {

class IMeshBuffer;

// A set of mesh buffers with a bounding box.
class IMesh : public CRefBase {
public:
    ~IMesh() override = default;

    virtual unsigned getMeshBufferCount() const = 0;
    // Null past the end.
    virtual IMeshBuffer* getMeshBuffer(unsigned i) const = 0;
    virtual const CBox3d& getBoundingBox() const = 0;
    virtual void setBoundingBox(const CBox3d& box) = 0;
};

} // namespace GEngine
