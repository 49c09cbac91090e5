#pragma once
#include "FzCore/scene/IAnimatedMesh.h"

namespace GEngine {

// A key-frame mesh read from MD2 data.
class IAnimatedMeshMD2 : public IAnimatedMesh {
public:
    ~IAnimatedMeshMD2() override = default;
};

} // namespace GEngine
