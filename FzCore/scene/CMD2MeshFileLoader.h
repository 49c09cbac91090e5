#pragma once
#include <cstddef>
#include <string>

#include "FzCore/scene/IMeshLoader.h"

namespace GEngine {

// Reads MD2 key-frame meshes. Meshes come from packages the resource update may
// replace, so every count, offset and index is checked against the mesh's bytes:
// a damaged mesh gives null, never a read outside them.
class CMD2MeshFileLoader : public IMeshLoader {
public:
    // Largest mesh data accepted, in bytes.
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    bool isALoadableFileExtension(const std::string&) const override { return true; }
    IAnimatedMesh* createMesh(const std::string&) override { return nullptr; }
    // Reads from offset to the end of the file (at most kMaxBytes).
    IAnimatedMesh* createMesh(FILE* file, int offset) override;
    // The mesh whose 68-byte header starts the bytes; size bounds every offset.
    IAnimatedMesh* createMesh(const void* data, size_t size);

    // Why the last mesh was refused (empty after a success).
    const std::string& getLastError() const { return m_error; }

private:
    IAnimatedMesh* refuse(const std::string& why);

    std::string m_error;
};

} // namespace GEngine
