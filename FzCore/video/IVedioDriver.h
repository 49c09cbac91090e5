#pragma once
#include <string>

#include "FzCore/base/CRefBase.h"
#include "FzCore/math/CBox3d.h"
#include "FzCore/math/CDimension2d.h"
#include "FzCore/math/Matrix4f.h"
#include "FzCore/math/Vector3d.h"
#include "FzCore/video/S3DVertex.h"
#include "FzCore/video/SColorf.h"
#include "FzCore/video/SLight.h"

namespace GEngine {

class IImage;
class IMeshBuffer;
class ITexture;
class ITextureCache;
class SMaterial;

enum E_TRANSFORMATION_STATE {
    ETS_VIEW = 0,       // set by the camera
    ETS_WORLD = 1,      // the node being drawn
    ETS_PROJECTION = 2, // set by the camera
    ETS_TEXTURE_0 = 3,  // 3 to 6 are only stored
    ETS_TEXTURE_1 = 4,
    ETS_TEXTURE_2 = 5,
    ETS_TEXTURE_3 = 6,
    ETS_COUNT = 7,
};

// 0 and values above 6 draw nothing.
enum E_PRIMITIVE_TYPE {
    EPT_POINTS = 0,
    EPT_LINE_STRIP = 1,
    EPT_LINE_LOOP = 2,
    EPT_LINES = 3,
    EPT_TRIANGLE_STRIP = 4,
    EPT_TRIANGLE_FAN = 5,
    EPT_TRIANGLES = 6,
};

// Only 16-bit indices are drawn.
enum E_INDEX_TYPE {
    EIT_16BIT = 0,
    EIT_32BIT = 1,
};

enum E_VERTEX_TYPE {
    EVT_STANDARD = 0, // interleaved S3DVertex
    EVT_2TCOORDS = 1,
    EVT_TANGENTS = 2,
    EVT_MD2 = 3, // separate float arrays of a key-frame buffer
};

// Mesh buffer kinds the driver knows how to draw.
enum E_MESH_BUFFER_TYPE {
    EMBT_INDEXED = 0,
    EMBT_MD2 = 1,
};

// Feature numbers 0 to 38; the driver knows the ones named here from the GL
// extension string.
enum E_VIDEO_DRIVER_FEATURE {
    EVDF_MIP_MAP_AUTO_UPDATE = 5,
    EVDF_TEXTURE_COMPRESSION = 31,
    EVDF_TEXTURE_COMPRESSED_DXT = 32,
    EVDF_TEXTURE_COMPRESSED_FXT1 = 33,
    EVDF_TEXTURE_COMPRESSED_ATC = 34,
    EVDF_TEXTURE_COMPRESSED_PVRTC = 35,
    EVDF_TEXTURE_COMPRESSED_3DC = 37,
    EVDF_COUNT = 39,
};

// The layer between the scene, the UI toolkit and OpenGL ES 1.1: transforms,
// material, draw calls, textures by id (through its texture cache), one hardware
// light, and two queues for giving textures up outside the GL thread's frame.
//
// Every operation that draws, binds or changes GL state runs on the GL thread.
// getTexture, getImage, createDeviceDependentTexture, deleteTexture and
// disableTexture make no GL call and may run on any thread holding the game lock.
class IVedioDriver : public CRefBase {
public:
    ~IVedioDriver() override = default;

    virtual bool beginScene(bool backBuffer = true, bool zBuffer = true, SColorf color = SColorf(0, 0, 0, 1)) = 0;
    virtual bool endScene() = 0;
    // False for unknown features.
    virtual bool queryFeature(int feature) = 0;
    virtual void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag = true) = 0;

    // View or world: loads view * world into GL's model-view matrix; projection:
    // loads the projection matrix; the texture states are only stored.
    virtual void setTransform(E_TRANSFORMATION_STATE state, const Matrix4f& mat) = 0;
    virtual const Matrix4f& getTransform(E_TRANSFORMATION_STATE state) const = 0;
    virtual void setViewPort(const CDimension2d<int>& size) = 0;
    virtual const CDimension2d<int>& getViewPort() const = 0;

    // Blend function by material type, then binds layer 0's texture (or switches
    // texturing off).
    virtual void setMaterial(const SMaterial& material) = 0;

    // One draw call for the buffer, by its getMeshBufferType().
    virtual void drawMeshBuffer(const IMeshBuffer* mb) = 0;
    // Non-indexed triangles from packed float arrays (normals and texCoords may be null).
    virtual void drawMeshArrays(const float* normals, const float* texCoords, const float* positions,
                                unsigned count) = 0;
    // Indexed primitives from packed float arrays; count is in primitives.
    virtual void drawMeshIndexs(const float* normals, const float* texCoords, const float* positions,
                                const void* indices, unsigned count, E_PRIMITIVE_TYPE pType,
                                E_INDEX_TYPE iType) = 0;
    // The stage is ignored. Binds (uploading on first use) or switches texturing off.
    virtual bool setActiveTexture(unsigned stage, ITexture* texture) = 0;
    // One glDrawElements of count primitives.
    virtual void renderArray(const void* indices, unsigned count, E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType) = 0;
    // Interleaved S3DVertex records for vertex type 0.
    virtual void drawVertexPrimitiveList(const void* vertices, unsigned vertexCount, const void* indices,
                                         unsigned primitiveCount, E_VERTEX_TYPE vType, E_PRIMITIVE_TYPE pType,
                                         E_INDEX_TYPE iType) = 0;
    virtual void drawIndexedTriangleList(const S3DVertex* vertices, unsigned vertexCount,
                                         const unsigned short* indices, unsigned triangleCount) {
        drawVertexPrimitiveList(vertices, vertexCount, indices, triangleCount, EVT_STANDARD, EPT_TRIANGLES,
                                EIT_16BIT);
    }
    // count + 2 indices are drawn.
    virtual void drawIndexedTriangleStrip(const float* normals, const float* texCoords, const float* positions,
                                          const unsigned short* indices, unsigned count) {
        drawMeshIndexs(normals, texCoords, positions, indices, count, EPT_TRIANGLE_STRIP, EIT_16BIT);
    }

    // The texture cache's texture (a reference added for the caller), or null.
    // Give it up with disableTexture(), never by destroying it.
    virtual ITexture* getTexture(int id, const std::string& package = std::string()) = 0;
    virtual ITextureCache* getTextureCache() = 0;
    // A texture that takes the image over; not uploaded until its first lock().
    virtual ITexture* createDeviceDependentTexture(IImage* image, const std::string& name, int id, void* data) = 0;
    // A newly decoded image the caller owns, or null.
    virtual IImage* getImage(int id, const std::string& package = std::string()) = 0;

    virtual void draw3DBox(const CBox3d& box, SColorf color) = 0;
    virtual void draw3DLine(const Vector3df& start, const Vector3df& end, SColorf color) = 0;

    // Empties the delete queue, destroying the queued textures (GL thread).
    virtual void delToDelTex() = 0;
    // Empties the release queue, freeing the GPU copies of the queued textures (GL thread).
    virtual void delDisableTex() = 0;
    // Queues a texture to be destroyed at the next delToDelTex(); null is ignored.
    // For textures the caller made itself (text textures): the caller's reference
    // goes, and the texture with it unless a node still holds one. A cached texture
    // queued here only loses its GPU copy.
    virtual void deleteTexture(ITexture* texture) = 0;
    // Queues a texture to lose its GPU copy at the next delDisableTex(); null is ignored.
    virtual void disableTexture(ITexture* texture) = 0;

    virtual void deleteAllDynamicLights() = 0;
    // The index of the new light.
    virtual int addDynamicLight(const SLight& light) = 0;
    virtual void turnLightOn(int index, bool on) = 0;
    virtual void setAmbientLight(const SColorf& color) = 0;
};

} // namespace GEngine
