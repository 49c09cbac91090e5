#pragma once
#include <cstdint>

#include "FzCore/base/Allocator.h"
#include "FzCore/math/Matrix4f.h"

namespace GEngine {

class ITexture;

// One texture slot of a material. The texture is not owned. The texture matrix is
// allocated only while one is set, so plain layers stay small.
class SMaterialLayer {
public:
    SMaterialLayer() : TextureWrapU(0), TextureWrapV(0), BilinearFilter(true), TrilinearFilter(false) {}
    SMaterialLayer(const SMaterialLayer& other) : SMaterialLayer() { *this = other; }
    ~SMaterialLayer() { freeMatrix(); }

    // Copies the texture pointer and the bits; the copy has its own matrix exactly
    // when the source has one.
    SMaterialLayer& operator=(const SMaterialLayer& other) {
        if (this == &other) return *this;
        Texture = other.Texture;
        TextureWrapU = other.TextureWrapU;
        TextureWrapV = other.TextureWrapV;
        BilinearFilter = other.BilinearFilter;
        TrilinearFilter = other.TrilinearFilter;
        AnisotropicFilter = other.AnisotropicFilter;
        LODBias = other.LODBias;
        if (other.TextureMatrix) {
            if (TextureMatrix)
                *TextureMatrix = *other.TextureMatrix;
            else
                TextureMatrix = newMatrix(*other.TextureMatrix);
        } else {
            freeMatrix();
        }
        return *this;
    }

    bool hasTextureMatrix() const { return TextureMatrix != nullptr; }
    // The texture matrix, made (as identity) on first use.
    Matrix4f& getTextureMatrix() {
        if (!TextureMatrix) TextureMatrix = newMatrix(Matrix4f());
        return *TextureMatrix;
    }
    // The texture matrix, or the identity while none is set.
    const Matrix4f& getTextureMatrix() const {
        static const Matrix4f identity;
        return TextureMatrix ? *TextureMatrix : identity;
    }
    void setTextureMatrix(const Matrix4f& m) { getTextureMatrix() = m; }
    void clearTextureMatrix() { freeMatrix(); }

    bool operator==(const SMaterialLayer& o) const {
        return Texture == o.Texture && TextureWrapU == o.TextureWrapU && TextureWrapV == o.TextureWrapV &&
               BilinearFilter == o.BilinearFilter && TrilinearFilter == o.TrilinearFilter &&
               AnisotropicFilter == o.AnisotropicFilter && LODBias == o.LODBias &&
               getTextureMatrix() == o.getTextureMatrix();
    }
    bool operator!=(const SMaterialLayer& o) const { return !(*this == o); }

    ITexture* Texture = nullptr;
    uint8_t TextureWrapU : 4;
    uint8_t TextureWrapV : 4;
    bool BilinearFilter : 1;
    bool TrilinearFilter : 1;
    uint8_t AnisotropicFilter = 0;
    int8_t LODBias = 0;

private:
    Matrix4f* newMatrix(const Matrix4f& m) {
        Matrix4f* p = MatrixAllocator.allocate(1);
        MatrixAllocator.construct(p, m);
        return p;
    }
    void freeMatrix() {
        if (!TextureMatrix) return;
        MatrixAllocator.destruct(TextureMatrix);
        MatrixAllocator.deallocate(TextureMatrix);
        TextureMatrix = nullptr;
    }

    Allocator<Matrix4f> MatrixAllocator;
    Matrix4f* TextureMatrix = nullptr;
};

} // namespace GEngine
