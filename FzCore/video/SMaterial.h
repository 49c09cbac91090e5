#pragma once
#include <cstdint>

#include "FzCore/video/SColor.h"
#include "FzCore/video/SMaterialLayer.h"

namespace GEngine {

// Number of texture layers of a material.
constexpr uint32_t MATERIAL_MAX_TEXTURES = 4;

// Material type whose blending adds the source colour (one / one minus source colour)
// instead of blending by source alpha.
constexpr int EMT_ADDITIVE_COLOR = 12;

// What a drawn node hands to the video driver. The scene and the driver use the
// material type and layer textures; the rest is carried and copied unchanged.
class SMaterial {
public:
    SMaterial()
        : ColorMask(15), ColorMaterial(1), Wireframe(false), PointCloud(false), GouraudShading(true), Lighting(true),
          ZWriteEnable(true), BackfaceCulling(true), FrontfaceCulling(false), FogEnable(false),
          NormalizeNormals(false) {}
    virtual ~SMaterial() = default;
    SMaterial(const SMaterial&) = default;
    SMaterial& operator=(const SMaterial&) = default;

    ITexture* getTexture(uint32_t i) const { return i < MATERIAL_MAX_TEXTURES ? TextureLayer[i].Texture : nullptr; }
    void setTexture(uint32_t i, ITexture* tex) {
        if (i < MATERIAL_MAX_TEXTURES) TextureLayer[i].Texture = tex;
    }

    bool operator==(const SMaterial& o) const {
        if (MaterialType != o.MaterialType || AmbientColor != o.AmbientColor || DiffuseColor != o.DiffuseColor ||
            EmissiveColor != o.EmissiveColor || SpecularColor != o.SpecularColor || Shininess != o.Shininess ||
            MaterialTypeParam != o.MaterialTypeParam || MaterialTypeParam2 != o.MaterialTypeParam2 ||
            Thickness != o.Thickness || ZBuffer != o.ZBuffer || AntiAliasing != o.AntiAliasing ||
            ColorMask != o.ColorMask || ColorMaterial != o.ColorMaterial || Wireframe != o.Wireframe ||
            PointCloud != o.PointCloud || GouraudShading != o.GouraudShading || Lighting != o.Lighting ||
            ZWriteEnable != o.ZWriteEnable || BackfaceCulling != o.BackfaceCulling ||
            FrontfaceCulling != o.FrontfaceCulling || FogEnable != o.FogEnable || NormalizeNormals != o.NormalizeNormals)
            return false;
        for (uint32_t i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
            if (TextureLayer[i] != o.TextureLayer[i]) return false;
        return true;
    }
    bool operator!=(const SMaterial& o) const { return !(*this == o); }

    int MaterialType = 0;
    SColor AmbientColor{255, 255, 255, 255};
    SColor DiffuseColor{255, 255, 255, 255};
    SColor EmissiveColor{0, 0, 0, 0};
    SColor SpecularColor{255, 255, 255, 255};
    float Shininess = 0.0f;
    float MaterialTypeParam = 0.0f;
    float MaterialTypeParam2 = 0.0f;
    float Thickness = 1.0f;
    uint8_t ZBuffer = 1;
    uint8_t AntiAliasing = 1;
    uint8_t ColorMask : 4;
    uint8_t ColorMaterial : 3;
    SMaterialLayer TextureLayer[MATERIAL_MAX_TEXTURES];
    bool Wireframe : 1;
    bool PointCloud : 1;
    bool GouraudShading : 1;
    bool Lighting : 1;
    bool ZWriteEnable : 1;
    bool BackfaceCulling : 1;
    bool FrontfaceCulling : 1;
    bool FogEnable : 1;
    bool NormalizeNormals : 1;
};

} // namespace GEngine
