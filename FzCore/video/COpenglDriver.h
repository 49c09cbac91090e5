#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

class CGlStateCache;
class CTextureCache;

// The OpenGL ES 1.1 video driver. It sets no GL state when made: the per-frame
// state is the scene manager's and the UI render pass's. The GL state it sets goes
// through the context's CGlStateCache, so a call that asks for the state already
// set (the bound texture, texturing, blend function, client arrays and pointers,
// matrix mode, colour) is not made; only the model-view matrix changes from one
// drawn node to the next.
class COpenglDriver : public IVedioDriver {
public:
    struct RequestedLight {
        SLight light;
        int hardwareLight = -1; // GL_LIGHT0 + n, or -1 for none
        bool wantedOn = true;
    };

    COpenglDriver();
    ~COpenglDriver() override;
    COpenglDriver(const COpenglDriver&) = delete;
    COpenglDriver& operator=(const COpenglDriver&) = delete;

    bool beginScene(bool, bool, SColorf) override { return true; }
    bool endScene() override { return true; }
    bool queryFeature(int feature) override;
    void disableFeature(E_VIDEO_DRIVER_FEATURE, bool) override {}

    void setTransform(E_TRANSFORMATION_STATE state, const Matrix4f& mat) override;
    const Matrix4f& getTransform(E_TRANSFORMATION_STATE state) const override;
    void setViewPort(const CDimension2d<int>& size) override;
    const CDimension2d<int>& getViewPort() const override { return m_viewPort; }

    void setMaterial(const SMaterial& material) override;
    void drawMeshBuffer(const IMeshBuffer* mb) override;
    void drawMeshArrays(const float* normals, const float* texCoords, const float* positions,
                        unsigned count) override;
    void drawMeshIndexs(const float* normals, const float* texCoords, const float* positions, const void* indices,
                        unsigned count, E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType) override;
    bool setActiveTexture(unsigned stage, ITexture* texture) override;
    void renderArray(const void* indices, unsigned count, E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType) override;
    void drawVertexPrimitiveList(const void* vertices, unsigned vertexCount, const void* indices,
                                 unsigned primitiveCount, E_VERTEX_TYPE vType, E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType) override;

    ITexture* getTexture(int id, const std::string& package = std::string()) override;
    ITextureCache* getTextureCache() override;
    ITexture* createDeviceDependentTexture(IImage* image, const std::string& name, int id, void* data) override;
    IImage* getImage(int id, const std::string& package = std::string()) override;

    void draw3DBox(const CBox3d& box, SColorf color) override;
    void draw3DLine(const Vector3df&, const Vector3df&, SColorf) override {}

    void delToDelTex() override;
    void delDisableTex() override;
    void deleteTexture(ITexture* texture) override;
    void disableTexture(ITexture* texture) override;

    void deleteAllDynamicLights() override;
    int addDynamicLight(const SLight& light) override;
    void turnLightOn(int index, bool on) override;
    void setAmbientLight(const SColorf& color) override;

    CTextureCache* getCTextureCache() const { return m_textureCache; }
    size_t getDeleteQueueSize() const;
    size_t getReleaseQueueSize() const;
    const std::vector<RequestedLight>& getRequestedLights() const { return m_requestedLights; }

    // Elements glDrawElements draws for count primitives of a type (0 for types
    // that draw nothing).
    static unsigned elementCount(E_PRIMITIVE_TYPE type, unsigned count);

    // The feature table is filled from GL's extension string on the first query.
    // Tests fill it from a string of their own (GL drivers may report none of the
    // extensions looked for), or forget it so the next query reads GL again.
    static void fillFeatureTable(const char* extensions);
    static void resetFeatureTable();
    // How often the table was filled from GL's own string.
    static int getFeatureReads();

private:
    void loadModelView();
    void assignHardwareLight(int index);

    Matrix4f m_matrices[ETS_COUNT];
    CTextureCache* m_textureCache;
    CGlStateCache& m_gl;
    CDimension2d<int> m_viewPort;
    // Queues may be filled from any thread; they are emptied on the GL thread.
    mutable std::mutex m_queueLock;
    std::vector<ITexture*> m_deleteQueue;
    std::vector<ITexture*> m_releaseQueue;
    int m_hardwareLightCount = 1;
    std::vector<SLight> m_addedLights;
    std::vector<RequestedLight> m_requestedLights;
};

} // namespace GEngine
