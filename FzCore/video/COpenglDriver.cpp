/*
 * Carries out drawing, transforms, materials and lighting with GL ES 1.1 and manages when textures
 * give up their GPU memory. State covered by CGlStateCache is set through m_gl, while matrices,
 * viewport, lights and draw calls go to GL directly. Mesh drawing sets the array pointers and ends
 * in renderArray() or glDrawArrays. Textures to be destroyed or released wait in two locked queues
 * until delToDelTex() and delDisableTex() empty them on the GL thread, in that order. Requested
 * lights outnumbering the hardware ones wait in a list for a free slot.
 */
#include "FzCore/video/COpenglDriver.h"

#include <GLES/gl.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/COpenglTexture.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/GlThread.h"
#include "FzCore/video/IKeyFrameVertices.h"
#include "FzCore/video/IMeshBuffer.h"
#include "FzCore/video/SMaterial.h"

namespace GEngine {

namespace {

// Guards the table and its filled flag, which are shared by all drivers of the process.
std::mutex g_featureLock;
bool g_features[EVDF_COUNT] = {};
bool g_featuresFilled = false;
// Counts how often the extension string was read from GL. It is atomic because getFeatureReads()
// reads it without the lock.
std::atomic<int> g_featureReads{0};

// The caller holds g_featureLock. A null string leaves every feature false, yet the table counts
// as filled, so queryFeature() does not ask GL again until resetFeatureTable().
void fillFeaturesLocked(const char* extensions) {
    std::memset(g_features, 0, sizeof g_features);
    const std::string ext = extensions ? extensions : "";
    // A plain substring search, so names can be given without their GL_ or vendor prefix: "_pvrtc"
    // is found in GL_IMG_texture_compression_pvrtc.
    auto has = [&](const char* name) { return ext.find(name) != std::string::npos; };
    g_features[EVDF_MIP_MAP_AUTO_UPDATE] = has("SGIS_generate_mipmap");
    g_features[EVDF_TEXTURE_COMPRESSED_DXT] = has("compression_s3tc");
    g_features[EVDF_TEXTURE_COMPRESSION] = has("ARB_texture_compression");
    g_features[EVDF_TEXTURE_COMPRESSED_FXT1] = has("texture_compression_FXT1");
    g_features[EVDF_TEXTURE_COMPRESSED_ATC] = has("_atitc") || has("GL_AMD_compressed_ATC_texture");
    g_features[EVDF_TEXTURE_COMPRESSED_PVRTC] = has("_pvrtc");
    g_features[EVDF_TEXTURE_COMPRESSED_3DC] = has("compressed_3DC_texture");
    g_featuresFilled = true;
}

} // namespace

// A new driver knows nothing of the state GL is in.
COpenglDriver::COpenglDriver() : m_textureCache(new CTextureCache(this)), m_gl(CGlStateCache::current()) {
    m_gl.invalidate();
}

COpenglDriver::~COpenglDriver() {
    // Textures still queued belong to their owners (the device empties the queues first).
    m_textureCache->release();
    m_textureCache = nullptr;
}

// Fills the table from a given string, replacing what was there; later queries then need no GL
// context.
void COpenglDriver::fillFeatureTable(const char* extensions) {
    std::lock_guard<std::mutex> guard(g_featureLock);
    fillFeaturesLocked(extensions);
}

void COpenglDriver::resetFeatureTable() {
    std::lock_guard<std::mutex> guard(g_featureLock);
    std::memset(g_features, 0, sizeof g_features);
    g_featuresFilled = false;
}

int COpenglDriver::getFeatureReads() { return g_featureReads.load(); }

// The first query after start or reset reads the extensions and so must run on the GL thread.
// Later ones only read the table under the lock, and a feature number out of range is simply not
// supported.
bool COpenglDriver::queryFeature(int feature) {
    std::lock_guard<std::mutex> guard(g_featureLock);
    if (!g_featuresFilled) {
        GENGINE_ASSERT_GL_THREAD();
        fillFeaturesLocked(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
        ++g_featureReads;
    }
    return feature >= 0 && feature < EVDF_COUNT && g_features[feature];
}

// GL keeps a single modelview matrix, so view and world are stored apart and multiplied again
// whenever one of them changes. The order matters: the world matrix stands on the right, next to
// the vertex.
void COpenglDriver::loadModelView() {
    m_gl.matrixMode(GL_MODELVIEW);
    const Matrix4f modelView = m_matrices[ETS_VIEW] * m_matrices[ETS_WORLD];
    glLoadMatrixf(modelView.pointer());
}

void COpenglDriver::setTransform(E_TRANSFORMATION_STATE state, const Matrix4f& mat) {
    if (state < 0 || state >= ETS_COUNT) return;
    // Stored first, because loadModelView() reads both matrices back from the array. States other
    // than view, world and projection are stored without a GL call.
    m_matrices[state] = mat;
    if (state == ETS_VIEW || state == ETS_WORLD) {
        GENGINE_ASSERT_GL_THREAD();
        loadModelView();
    } else if (state == ETS_PROJECTION) {
        GENGINE_ASSERT_GL_THREAD();
        // The mode stays at GL_PROJECTION afterwards. loadModelView() selects its own mode before
        // loading, so the two never overwrite each other's matrix.
        m_gl.matrixMode(GL_PROJECTION);
        glLoadMatrixf(mat.pointer());
    }
}

const Matrix4f& COpenglDriver::getTransform(E_TRANSFORMATION_STATE state) const {
    // Static so that the returned reference stays valid for a state out of range.
    static const Matrix4f identity;
    return state >= 0 && state < ETS_COUNT ? m_matrices[state] : identity;
}

void COpenglDriver::setViewPort(const CDimension2d<int>& size) {
    GENGINE_ASSERT_GL_THREAD();
    m_viewPort = size;
    glViewport(0, 0, size.width, size.height);
}

void COpenglDriver::setMaterial(const SMaterial& material) {
    GENGINE_ASSERT_GL_THREAD();
    // The additive form computes source + destination * (1 - source) for each channel, so 0.5 over
    // 0.5 gives 0.75 and the sum cannot pass 1. The other form is ordinary alpha blending.
    // GL_BLEND itself is not switched on here.
    if (material.MaterialType == EMT_ADDITIVE_COLOR)
        m_gl.blendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    else
        m_gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setActiveTexture(0, material.getTexture(0));
}

// The unit number is ignored and the result is always true. Null switches texturing off, so that
// the next mesh is not drawn with the texture left from the previous one.
bool COpenglDriver::setActiveTexture(unsigned, ITexture* texture) {
    GENGINE_ASSERT_GL_THREAD();
    m_gl.enable(GL_TEXTURE_2D, texture != nullptr);
    if (texture) texture->lock(false, 0);
    return true;
}

void COpenglDriver::drawMeshBuffer(const IMeshBuffer* mb) {
    if (!mb) return;
    GENGINE_ASSERT_GL_THREAD();
    switch (mb->getMeshBufferType()) {
    case EMBT_INDEXED:
        // The draw methods below count primitives, not indices: 36 indices are passed as 12
        // triangles, and elementCount() turns them back into 36.
        drawVertexPrimitiveList(mb->getVertices(), mb->getVertexCount(), mb->getIndices(), mb->getIndexCount() / 3,
                                mb->getVertexType(), EPT_TRIANGLES, mb->getIndexType());
        break;
    case EMBT_MD2: {
        // A buffer that only claims the type draws nothing.
        const IKeyFrameVertices* md2 = mb->getKeyFrameVertices();
        if (!md2) return;
        if (const unsigned short* indices = md2->getTriangleIndices()) {
            // Shared vertices, indexed by the triangle list.
            m_gl.clientState(GL_NORMAL_ARRAY, false);
            drawMeshIndexs(nullptr, md2->getSharedTexCoords(), md2->getSharedPositions(), indices,
                           mb->getIndexCount() / 3, EPT_TRIANGLES, EIT_16BIT);
        } else {
            // Too many vertices for 16-bit indices: nothing is shared, every corner is
            // a vertex of its own, in drawing order.
            drawMeshArrays(md2->getNormals(), md2->getSharedTexCoords(), md2->getSharedPositions(),
                           md2->getSharedVertexCount());
        }
        // The current colour is GL state that outlives the draw. Back to white, it does not tint
        // whatever is drawn next without a colour of its own.
        m_gl.color(1.0f, 1.0f, 1.0f, 1.0f);
        break;
    }
    default:
        break;
    }
}

// Draws unindexed triangles; count is the number of vertices, three per triangle. Unlike
// drawMeshIndexs(), it switches the normal array on or off to match its argument.
void COpenglDriver::drawMeshArrays(const float* normals, const float* texCoords, const float* positions,
                                   unsigned count) {
    GENGINE_ASSERT_GL_THREAD();
    m_gl.clientState(GL_NORMAL_ARRAY, normals != nullptr);
    if (normals) m_gl.normalPointer(GL_FLOAT, 0, normals);
    if (texCoords) m_gl.texCoordPointer(2, GL_FLOAT, 0, texCoords);
    // Without positions nothing is drawn, though the normal and texture coordinate pointers have
    // already been changed.
    if (!positions) return;
    m_gl.vertexPointer(3, GL_FLOAT, 0, positions);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
}

// A null array keeps the pointer that was set before, and enabling the client arrays is up to the
// caller. count is a number of primitives of pType.
void COpenglDriver::drawMeshIndexs(const float* normals, const float* texCoords, const float* positions,
                                   const void* indices, unsigned count, E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType) {
    GENGINE_ASSERT_GL_THREAD();
    if (normals) m_gl.normalPointer(GL_FLOAT, 0, normals);
    if (texCoords) m_gl.texCoordPointer(2, GL_FLOAT, 0, texCoords);
    if (positions) m_gl.vertexPointer(3, GL_FLOAT, 0, positions);
    renderArray(indices, count, pType, iType);
}

void COpenglDriver::drawVertexPrimitiveList(const void* vertices, unsigned, const void* indices,
                                            unsigned primitiveCount, E_VERTEX_TYPE vType, E_PRIMITIVE_TYPE pType,
                                            E_INDEX_TYPE iType) {
    GENGINE_ASSERT_GL_THREAD();
    // The vertices are interleaved: the three pointers address members of the first vertex and the
    // stride leads to the next. For another vertex type, or null vertices, the draw uses the
    // pointers already set.
    if (vType == EVT_STANDARD && vertices) {
        const S3DVertex* v = static_cast<const S3DVertex*>(vertices);
        const GLsizei stride = sizeof(S3DVertex);
        m_gl.normalPointer(GL_FLOAT, stride, &v->Normal);
        m_gl.texCoordPointer(2, GL_FLOAT, stride, v->TCoords);
        m_gl.vertexPointer(3, GL_FLOAT, stride, &v->Pos);
    }
    renderArray(indices, primitiveCount, pType, iType);
    m_gl.color(1.0f, 1.0f, 1.0f, 1.0f);
}

// Number of indices that n primitives take. Strips and fans share vertices: 4 triangles need 6
// indices as a strip but 12 as a list, and 10 joined lines need 11. A loop closes itself, so it
// takes one index per line.
unsigned COpenglDriver::elementCount(E_PRIMITIVE_TYPE type, unsigned n) {
    switch (type) {
    case EPT_LINE_STRIP: return n + 1;
    case EPT_LINE_LOOP: return n;
    case EPT_LINES: return 2 * n;
    case EPT_TRIANGLE_STRIP:
    case EPT_TRIANGLE_FAN: return n + 2;
    case EPT_TRIANGLES: return 3 * n;
    default: return 0;
    }
}

void COpenglDriver::renderArray(const void* indices, unsigned count, E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType) {
    GENGINE_ASSERT_GL_THREAD();
    GLenum mode;
    switch (pType) {
    case EPT_LINE_STRIP: mode = GL_LINE_STRIP; break;
    case EPT_LINE_LOOP: mode = GL_LINE_LOOP; break;
    case EPT_LINES: mode = GL_LINES; break;
    case EPT_TRIANGLE_STRIP: mode = GL_TRIANGLE_STRIP; break;
    case EPT_TRIANGLE_FAN: mode = GL_TRIANGLE_FAN; break;
    case EPT_TRIANGLES: mode = GL_TRIANGLES; break;
    default: return;
    }
    // Only 16-bit indices are drawn; GL ES 1.1 has no 32-bit index type.
    if (iType != EIT_16BIT || !indices) return;
    glDrawElements(mode, static_cast<GLsizei>(elementCount(pType, count)), GL_UNSIGNED_SHORT, indices);
}

ITexture* COpenglDriver::getTexture(int id, const std::string& package) {
    return m_textureCache->getTexture(id, package);
}

ITextureCache* COpenglDriver::getTextureCache() { return m_textureCache; }

// The caller receives the maker's reference, the one that delToDelTex() gives up after
// deleteTexture().
ITexture* COpenglDriver::createDeviceDependentTexture(IImage* image, const std::string& name, int id, void* data) {
    return new COpenglTexture(image, name, id, data, this);
}

IImage* COpenglDriver::getImage(int id, const std::string& package) { return m_textureCache->getImage(id, package); }

void COpenglDriver::draw3DBox(const CBox3d& box, SColorf color) {
    Vector3df e[8];
    box.getEdges(e);
    // Pairs of corner numbers: two closed loops of four edges around opposite faces, then the four
    // edges joining them. Each corner appears three times, so no edge is missing or drawn twice.
    // The numbering must match that of getEdges().
    static const int kEdges[12][2] = {{5, 1}, {1, 3}, {3, 7}, {7, 5}, {0, 2}, {2, 6},
                                      {6, 4}, {4, 0}, {1, 0}, {3, 2}, {7, 6}, {5, 4}};
    for (const auto& pair : kEdges)
        draw3DLine(e[pair[0]], e[pair[1]], color);
}

// Only queues the texture, without a GL call, so the thread is not checked. The queue takes no
// reference of its own: the object must stay alive until delToDelTex() has dealt with it.
void COpenglDriver::deleteTexture(ITexture* texture) {
    if (!texture) return;
    std::lock_guard<std::mutex> guard(m_queueLock);
    m_deleteQueue.push_back(texture);
}

// Asks for the texture to be unlocked at the next delDisableTex(). The object itself stays in
// existence.
void COpenglDriver::disableTexture(ITexture* texture) {
    if (!texture) return;
    std::lock_guard<std::mutex> guard(m_queueLock);
    m_releaseQueue.push_back(texture);
}

size_t COpenglDriver::getDeleteQueueSize() const {
    std::lock_guard<std::mutex> guard(m_queueLock);
    return m_deleteQueue.size();
}

size_t COpenglDriver::getReleaseQueueSize() const {
    std::lock_guard<std::mutex> guard(m_queueLock);
    return m_releaseQueue.size();
}

void COpenglDriver::delToDelTex() {
    GENGINE_ASSERT_GL_THREAD();
    std::vector<ITexture*> queue;
    {
        std::lock_guard<std::mutex> guard(m_queueLock);
        // The queue is taken over under the lock and worked on outside it, so other threads are
        // not held up while textures are destroyed, and code that queues another texture meanwhile
        // does not deadlock. Such a texture waits for the next call.
        queue.swap(m_deleteQueue);
    }
    // A texture queued twice is destroyed once.
    std::sort(queue.begin(), queue.end());
    queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
    // The cache still hands its textures out: they only lose their GPU copy.
    // Any other texture gives up its maker's reference; one that a node still holds
    // lives on, picture and all, until that node lets go.
    std::vector<ITexture*> given;
    for (ITexture* t : queue) {
        if (m_textureCache->holdsTexture(t))
            t->unlock();
        else
            given.push_back(t);
    }
    if (given.empty()) return;
    {
        // A view hidden and then destroyed in one frame queues its texture for
        // release and for deletion; the release must not touch it once it is gone,
        // nor drop the picture of one that a node still shows (text cannot be
        // fetched again).
        std::lock_guard<std::mutex> guard(m_queueLock);
        m_releaseQueue.erase(std::remove_if(m_releaseQueue.begin(), m_releaseQueue.end(),
                                            [&](ITexture* t) {
                                                // Binary search needs sorted input. given qualifies
                                                // because it was filled in the order of the queue,
                                                // which was sorted above for removing duplicates.
                                                return std::binary_search(given.begin(), given.end(), t);
                                            }),
                             m_releaseQueue.end());
    }
    for (ITexture* t : given) {
        // A count of 2 means the maker and one other holder: releasing leaves 1 for that holder.
        // When no other holder is left, the object is deleted directly.
        if (t->getRefCount() > 1)
            t->release();
        else
            delete t;
    }
}

// Runs after delToDelTex(), which first takes out the entries it is about to give up; the other
// way round, a picture still shown by a node would be unlocked. Entries are not made unique, so a
// texture queued twice is unlocked twice.
void COpenglDriver::delDisableTex() {
    GENGINE_ASSERT_GL_THREAD();
    std::vector<ITexture*> queue;
    {
        std::lock_guard<std::mutex> guard(m_queueLock);
        queue.swap(m_releaseQueue);
    }
    for (ITexture* t : queue)
        t->unlock();
}

// Frees the hardware slots and forgets the requests, so indices returned by addDynamicLight() are
// no longer valid.
void COpenglDriver::deleteAllDynamicLights() {
    GENGINE_ASSERT_GL_THREAD();
    for (int i = 0; i < m_hardwareLightCount; ++i)
        glDisable(static_cast<GLenum>(GL_LIGHT0 + i));
    m_requestedLights.clear();
    m_addedLights.clear();
}

int COpenglDriver::addDynamicLight(const SLight& light) {
    m_addedLights.push_back(light);
    RequestedLight requested;
    requested.light = light;
    m_requestedLights.push_back(requested);
    // The index is the position in m_requestedLights, 2 for the third light, and is what
    // turnLightOn() expects. It is returned even if no hardware slot was free.
    const int index = static_cast<int>(m_requestedLights.size()) - 1;
    assignHardwareLight(index);
    return index;
}

// Binds a requested light to the first free GL light and loads its parameters. If none is free,
// the request is left as it is and can be served later by turnLightOn().
void COpenglDriver::assignHardwareLight(int index) {
    GENGINE_ASSERT_GL_THREAD();
    // Light positions are taken in world space.
    setTransform(ETS_WORLD, Matrix4f());
    GLenum lightId = 0;
    bool found = false;
    for (int i = 0; i < m_hardwareLightCount; ++i) {
        const GLenum candidate = static_cast<GLenum>(GL_LIGHT0 + i);
        // GL's own enable flag serves as the record of which slots are taken, so there is no
        // separate list to keep in step.
        if (!glIsEnabled(candidate)) {
            lightId = candidate;
            found = true;
            break;
        }
    }
    if (!found) return;
    RequestedLight& r = m_requestedLights[static_cast<size_t>(index)];
    r.hardwareLight = static_cast<int>(lightId);
    const SLight& l = r.light;
    switch (l.Type) {
    case ELT_SPOT: {
        // The fourth value is unused, as GL reads three for a spot direction.
        const GLfloat direction[4] = {l.Direction.x, l.Direction.y, l.Direction.z, 0.0f};
        // The last component 1 marks a position in space, as opposed to the 0 of a directional
        // light.
        const GLfloat position[4] = {l.Position.x, l.Position.y, l.Position.z, 1.0f};
        glLightfv(lightId, GL_SPOT_DIRECTION, direction);
        glLightfv(lightId, GL_POSITION, position);
        glLightf(lightId, GL_SPOT_EXPONENT, l.Falloff);
        glLightf(lightId, GL_SPOT_CUTOFF, l.OuterCone);
        break;
    }
    case ELT_POINT: {
        const GLfloat position[4] = {l.Position.x, l.Position.y, l.Position.z, 1.0f};
        glLightfv(lightId, GL_POSITION, position);
        // Exponent 0 and cutoff 180 make the light shine evenly in all directions. They must be
        // set explicitly, since the slot may still hold the cone of an earlier spot light.
        glLightf(lightId, GL_SPOT_EXPONENT, 0.0f);
        glLightf(lightId, GL_SPOT_CUTOFF, 180.0f);
        break;
    }
    case ELT_DIRECTIONAL: {
        // With a last component of 0 GL takes the vector as pointing towards the light, hence the
        // signs: light falling along (0, -1, 0) is passed as (0, 1, 0).
        const GLfloat position[4] = {-l.Direction.x, -l.Direction.y, -l.Direction.z, 0.0f};
        glLightfv(lightId, GL_POSITION, position);
        glLightf(lightId, GL_SPOT_EXPONENT, 0.0f);
        glLightf(lightId, GL_SPOT_CUTOFF, 180.0f);
        break;
    }
    default:
        break;
    }
    const GLfloat diffuse[4] = {l.DiffuseColor.r, l.DiffuseColor.g, l.DiffuseColor.b, l.DiffuseColor.a};
    const GLfloat specular[4] = {l.SpecularColor.r, l.SpecularColor.g, l.SpecularColor.b, l.SpecularColor.a};
    const GLfloat ambient[4] = {l.AmbientColor.r, l.AmbientColor.g, l.AmbientColor.b, l.AmbientColor.a};
    glLightfv(lightId, GL_DIFFUSE, diffuse);
    glLightfv(lightId, GL_SPECULAR, specular);
    glLightfv(lightId, GL_AMBIENT, ambient);
    glLightf(lightId, GL_CONSTANT_ATTENUATION, l.ConstantAttenuation);
    glLightf(lightId, GL_LINEAR_ATTENUATION, l.LinearAttenuation);
    glLightf(lightId, GL_QUADRATIC_ATTENUATION, l.QuadraticAttenuation);
    // Enabling also marks the slot as taken for the next search, so it has to happen for every
    // light that was assigned.
    glEnable(lightId);
}

// Switching off frees the hardware light for one that is waiting; switching on looks for a free
// one and leaves a light that already has a slot alone. Indices out of range are ignored.
void COpenglDriver::turnLightOn(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(m_requestedLights.size())) return;
    GENGINE_ASSERT_GL_THREAD();
    RequestedLight& r = m_requestedLights[static_cast<size_t>(index)];
    // Remembered even when no slot is free, so that the light can move up once another is switched
    // off. Set before the search below, it also keeps a light just switched off from being chosen
    // again.
    r.wantedOn = on;
    if (on) {
        if (r.hardwareLight == -1) assignHardwareLight(index);
        return;
    }
    if (r.hardwareLight == -1) return;
    glDisable(static_cast<GLenum>(r.hardwareLight));
    r.hardwareLight = -1;
    // One slot was freed, so one waiting light gets it, the lowest index first. With two hardware
    // lights and three wanted, switching off index 0 on GL_LIGHT0 gives that slot to index 2.
    for (size_t i = 0; i < m_requestedLights.size(); ++i)
        if (m_requestedLights[i].wantedOn && m_requestedLights[i].hardwareLight == -1) {
            assignHardwareLight(static_cast<int>(i));
            break;
        }
}

// Sets the ambient light of the whole scene, which GL adds to the ambient part of the single
// lights.
void COpenglDriver::setAmbientLight(const SColorf& color) {
    GENGINE_ASSERT_GL_THREAD();
    const GLfloat ambient[4] = {color.r, color.g, color.b, color.a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

} // namespace GEngine
