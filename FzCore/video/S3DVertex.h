#pragma once
#include <cstddef>
#include <cstdint>

#include "FzCore/math/Vector3d.h"
#include "FzCore/video/SColor.h"

namespace GEngine {

// The interleaved vertex of vertex type 0. The driver reads position, normal and
// texture coordinates; the other two words are carried for their owners.
struct S3DVertex {
    uint32_t Reserved = 0;
    Vector3df Pos;
    Vector3df Normal;
    SColor Color{0xFFFFFFFFu};
    float TCoords[2] = {0.0f, 0.0f};

    S3DVertex() = default;
    S3DVertex(const Vector3df& pos, const Vector3df& normal, SColor color, float s, float t)
        : Pos(pos), Normal(normal), Color(color), TCoords{s, t} {}
};

static_assert(sizeof(Vector3df) == 12, "positions are handed to GL as three packed floats");

} // namespace GEngine
