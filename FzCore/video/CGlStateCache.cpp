/*
 * Filters GL state calls: a setter compares the request with the remembered value, returns when
 * they match, and otherwise stores the new value and passes it to GL. Since the store and the GL
 * call go together, the remembered values stay true as long as other code does not change the same
 * state directly. Caps and arrays are kept as small tri-state slots, the rest as a value with a
 * known flag. invalidate() resets both kinds, which makes the next request of any covered state go
 * through.
 */
#include "FzCore/video/CGlStateCache.h"

#include "FzCore/video/GlThread.h"

namespace GEngine {

CGlStateCache& CGlStateCache::current() {
    static CGlStateCache cache;
    return cache;
}

void CGlStateCache::invalidate() {
    // -1 equals neither 0 nor 1, so change() reports a difference for whichever value is asked for
    // next.
    for (int8_t& c : m_caps) c = -1;
    for (int8_t& a : m_arrays) a = -1;
    m_textureKnown = m_blendKnown = m_cullKnown = m_depthKnown = m_matrixKnown = m_colorKnown = false;
    m_vertexPointer.known = m_texCoordPointer.known = m_normalPointer.known = false;
}

// Records the wanted value as well as comparing it, so a caller that gets true must follow up with
// the GL call.
bool CGlStateCache::change(int8_t& state, bool on) {
    const int8_t wanted = on ? 1 : 0;
    if (state == wanted) return false;
    state = wanted;
    return true;
}

// Compares the address and layout, not the data behind it. Refilling an array in place therefore
// makes no new pointer call; client arrays are read by GL when drawing, so the new contents are
// still used.
bool CGlStateCache::Pointer::change(GLint s, GLenum t, GLsizei st, const void* p) {
    if (known && size == s && type == t && stride == st && pointer == p) return false;
    known = true;
    size = s;
    type = t;
    stride = st;
    pointer = p;
    return true;
}

// Returns -1 for a cap without a slot. enable() then skips the comparison, so such a cap is never
// filtered and never indexes m_caps.
int CGlStateCache::capSlot(GLenum cap) {
    switch (cap) {
    case GL_TEXTURE_2D: return CAP_TEXTURE_2D;
    case GL_BLEND: return CAP_BLEND;
    case GL_DEPTH_TEST: return CAP_DEPTH_TEST;
    case GL_CULL_FACE: return CAP_CULL_FACE;
    case GL_LIGHTING: return CAP_LIGHTING;
    case GL_NORMALIZE: return CAP_NORMALIZE;
    default: return -1;
    }
}

int CGlStateCache::arraySlot(GLenum array) {
    switch (array) {
    case GL_VERTEX_ARRAY: return ARRAY_VERTEX;
    case GL_TEXTURE_COORD_ARRAY: return ARRAY_TEXCOORD;
    case GL_NORMAL_ARRAY: return ARRAY_NORMAL;
    case GL_COLOR_ARRAY: return ARRAY_COLOR;
    default: return -1;
    }
}

void CGlStateCache::enable(GLenum cap, bool on) {
    const int slot = capSlot(cap);
    if (slot >= 0 && !change(m_caps[slot], on)) return;
    // Reached only when a GL call will follow; a request that was filtered out does not need the
    // thread.
    GENGINE_ASSERT_GL_THREAD();
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

void CGlStateCache::clientState(GLenum array, bool on) {
    const int slot = arraySlot(array);
    if (slot >= 0 && !change(m_arrays[slot], on)) return;
    GENGINE_ASSERT_GL_THREAD();
    if (on)
        glEnableClientState(array);
    else
        glDisableClientState(array);
}

void CGlStateCache::bindTexture(GLuint name) {
    if (m_textureKnown && m_texture == name) return;
    GENGINE_ASSERT_GL_THREAD();
    m_textureKnown = true;
    m_texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
}

// Only the remembered name changes, no GL call is made. An unknown binding stays unknown, and name
// 0 is ignored because deleting it does nothing in GL.
void CGlStateCache::textureDeleted(GLuint name) {
    if (name != 0 && m_textureKnown && m_texture == name) m_texture = 0;
}

void CGlStateCache::blendFunc(GLenum source, GLenum destination) {
    if (m_blendKnown && m_blendSource == source && m_blendDestination == destination) return;
    GENGINE_ASSERT_GL_THREAD();
    m_blendKnown = true;
    m_blendSource = source;
    m_blendDestination = destination;
    glBlendFunc(source, destination);
}

void CGlStateCache::cullFace(GLenum mode) {
    if (m_cullKnown && m_cull == mode) return;
    GENGINE_ASSERT_GL_THREAD();
    m_cullKnown = true;
    m_cull = mode;
    glCullFace(mode);
}

void CGlStateCache::depthFunc(GLenum func) {
    if (m_depthKnown && m_depth == func) return;
    GENGINE_ASSERT_GL_THREAD();
    m_depthKnown = true;
    m_depth = func;
    glDepthFunc(func);
}

void CGlStateCache::matrixMode(GLenum mode) {
    if (m_matrixKnown && m_matrixMode == mode) return;
    GENGINE_ASSERT_GL_THREAD();
    m_matrixKnown = true;
    m_matrixMode = mode;
    glMatrixMode(mode);
}

void CGlStateCache::color(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    if (m_colorKnown && m_color[0] == r && m_color[1] == g && m_color[2] == b && m_color[3] == a) return;
    GENGINE_ASSERT_GL_THREAD();
    m_colorKnown = true;
    m_color[0] = r;
    m_color[1] = g;
    m_color[2] = b;
    m_color[3] = a;
    glColor4f(r, g, b, a);
}

// Goes through the float overload so both forms share one remembered colour: 255 becomes 1.0 and
// 51 becomes 0.2, and a following float request for the same value is filtered.
void CGlStateCache::color(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void CGlStateCache::vertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    if (!m_vertexPointer.change(size, type, stride, pointer)) return;
    GENGINE_ASSERT_GL_THREAD();
    glVertexPointer(size, type, stride, pointer);
}

void CGlStateCache::texCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    if (!m_texCoordPointer.change(size, type, stride, pointer)) return;
    GENGINE_ASSERT_GL_THREAD();
    glTexCoordPointer(size, type, stride, pointer);
}

void CGlStateCache::normalPointer(GLenum type, GLsizei stride, const void* pointer) {
    // Normals have three components by definition and glNormalPointer takes no size, so a constant
    // 0 fills that field and never causes a difference.
    if (!m_normalPointer.change(0, type, stride, pointer)) return;
    GENGINE_ASSERT_GL_THREAD();
    glNormalPointer(type, stride, pointer);
}

} // namespace GEngine
