#pragma once
#include "FzCore/base/array.h"
#include "FzCore/scene/ITriangleSelector.h"

namespace GEngine {

// Triangles kept in the node's object space, placed by the node's absolute
// transformation when they are handed out.
class CTriangleSelector : public ITriangleSelector {
public:
    // node may be null; it is read, never owned.
    explicit CTriangleSelector(ISceneNode* node);
    CTriangleSelector(const IMesh* mesh, ISceneNode* node);

    int getTriangleCount() const override { return static_cast<int>(m_triangles.size()); }
    void getTriangles(CTriangle3df* out, int size, int& outCount, const Matrix4f* transform) override;
    void getTriangles(CTriangle3df* out, int size, int& outCount, const CBox3d& box,
                      const Matrix4f* transform) override;
    void getTriangles(CTriangle3df* out, int size, int& outCount, const CLine3df& line,
                      const Matrix4f* transform) override;
    ISceneNode* getSceneNodeForTriangle(unsigned) const override { return m_node; }
    // Appends the mesh's triangles, buffer by buffer. Buffers without an index array
    // (MD2 buffers) hold their corners in order; indices past the buffer's vertices
    // drop their triangle.
    void createFromMesh(const IMesh* mesh) override;
    // Rewrites the stored triangles from the mesh's current positions; buffers of
    // other than the standard vertex type keep their triangles.
    void updateFromMesh(const IMesh* mesh) override;
    void update() override {}

protected:
    ISceneNode* m_node;
    array<CTriangle3df> m_triangles;
};

} // namespace GEngine
