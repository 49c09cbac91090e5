#pragma once
#include <cstdio>
#include <string>

#include "FzCore/base/CRefBase.h"

namespace GEngine {

class IAnimatedMesh;

// Reads one mesh format.
class IMeshLoader : public CRefBase {
public:
    ~IMeshLoader() override = default;

    virtual bool isALoadableFileExtension(const std::string& name) const = 0;
    // Loading by file name is not supported: null.
    virtual IAnimatedMesh* createMesh(const std::string& name) = 0;
    // Reads the mesh whose data starts at offset: a new mesh (reference count 1) or null.
    virtual IAnimatedMesh* createMesh(FILE* file, int offset) = 0;
};

} // namespace GEngine
