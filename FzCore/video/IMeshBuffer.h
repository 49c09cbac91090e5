#pragma once
#include "FzCore/base/CRefBase.h"
#include "FzCore/math/CBox3d.h"
#include "FzCore/math/CPoint2d.h"
#include "FzCore/math/Vector3d.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

class IKeyFrameVertices;
class SMaterial;

// One drawable piece of a mesh: its material, vertices and indices. The driver draws
// a buffer by its getMeshBufferType() (EMBT_INDEXED or EMBT_MD2).
class IMeshBuffer : public CRefBase {
public:
    ~IMeshBuffer() override = default;

    virtual int getMeshBufferType() const = 0;
    virtual SMaterial& getMaterial() = 0;
    virtual const SMaterial& getMaterial() const = 0;
    virtual E_VERTEX_TYPE getVertexType() const = 0;
    // S3DVertex records for EVT_STANDARD; packed (x, y, z) floats for EVT_MD2.
    virtual const void* getVertices() const = 0;
    virtual void* getVertices() = 0;
    // In vertices for EVT_STANDARD; in floats (three per corner) for EVT_MD2.
    virtual unsigned getVertexCount() const = 0;
    virtual E_INDEX_TYPE getIndexType() const = 0;
    // Null for buffers drawn without indices (their corners are in drawing order).
    virtual const unsigned short* getIndices() const = 0;
    virtual unsigned short* getIndices() = 0;
    virtual unsigned getIndexCount() const = 0;
    virtual const CBox3d& getBoundingBox() const = 0;
    virtual void setBoundingBox(const CBox3d& box) = 0;
    virtual void recalculateBoundingBox() = 0;
    // Corner i; (0, 0, 0) past the end.
    virtual Vector3df getPosition(unsigned i) const = 0;
    virtual Vector3df getNormal(unsigned i) const = 0;
    virtual CPoint2df getTCoords(unsigned i) const = 0;
    // The shared vertices the driver draws a key-frame buffer (EMBT_MD2) from;
    // null for every other buffer (whatever type it claims).
    virtual const IKeyFrameVertices* getKeyFrameVertices() const { return nullptr; }
};

} // namespace GEngine
