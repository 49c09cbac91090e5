#pragma once
#include "FzCore/math/Vector3d.h"
#include "FzCore/video/SColorf.h"

namespace GEngine {

enum E_LIGHT_TYPE {
    ELT_POINT = 0,
    ELT_SPOT = 1,
    ELT_DIRECTIONAL = 2,
};

// One dynamic light as the driver takes it.
struct SLight {
    SColorf AmbientColor{0.0f, 0.0f, 0.0f, 1.0f};
    SColorf DiffuseColor{1.0f, 1.0f, 1.0f, 1.0f};
    SColorf SpecularColor{1.0f, 1.0f, 1.0f, 1.0f};
    float ConstantAttenuation = 1.0f;
    float LinearAttenuation = 0.0f;
    float QuadraticAttenuation = 0.0f;
    // Spot cut-off angle in degrees.
    float OuterCone = 45.0f;
    float InnerCone = 0.0f; // not used by the driver
    float Falloff = 2.0f;   // spot exponent
    Vector3df Position{0.0f, 0.0f, 0.0f};
    Vector3df Direction{0.0f, 0.0f, 1.0f};
    float Radius = 100.0f; // not used by the driver
    int Type = ELT_POINT;
    bool CastShadows : 1; // not used by the driver

    SLight() : CastShadows(false) {}
};

} // namespace GEngine
